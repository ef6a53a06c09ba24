#pragma once
// The lesson programme: one day, one month, and the weekly template.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>
#include <boost/json/array.hpp>

#include <optional>

class DersApiService {
public:
    DersApiService() = delete;

    struct ListArgs {
        std::optional<int> cocukId;   // the parent asks by child
        std::optional<int> sinifId;   // the teacher and the nursery by class (absent: all)
        std::optional<QString> since;
    };
    struct KaydetArgs {
        std::optional<int> id;   // absent adds a lesson
        QString tarih;           // yyyy-MM-dd
        QString baslik;
        std::optional<QString> aciklama;
        std::optional<QString> baslangic;   // HH:mm; empty: cleared (sent as null)
        std::optional<QString> bitis;
        std::optional<int> sinifId;
        int sira = 0;
        bool tumKres = false;   // an edit moved the lesson to the whole nursery: sinif_id sent as null
    };

    // Callers read "dersler".
    static QCoro::Task<ApiResponse> list(QString tarih, ListArgs args = {});
    // `ay` is yyyy-MM. Callers read "dersler".
    static QCoro::Task<ApiResponse> liste(QString ay, std::optional<QString> since = {},
                                          std::optional<int> sinifId = {});
    static QCoro::Task<ApiResponse> kaydet(KaydetArgs args);
    // `gunler`: [{tarih, dersler: [{baslangic, bitis, baslik, aciklama, sira}]}], each day complete.
    static QCoro::Task<ApiResponse> topluKaydet(QString ay, boost::json::array gunler, std::optional<int> sinifId = {});
    static QCoro::Task<ApiResponse> sil(int id);
    // Callers read "aktif" and "sablon".
    static QCoro::Task<ApiResponse> sablonGet(std::optional<int> sinifId = {});
    // Rows {hafta_gunu (1 Monday .. 7 Sunday), baslangic, bitis, baslik, aciklama, sira}.
    static QCoro::Task<ApiResponse> sablonKaydet(bool aktif, boost::json::array sablon, std::optional<int> sinifId = {});
};
