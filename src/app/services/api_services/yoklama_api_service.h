#pragma once
// Attendance and the parents' absence notices.
#include "app/records/ortak/yoklama_model.h"
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <boost/json/array.hpp>

#include <optional>

class YoklamaApiService {
public:
    YoklamaApiService() = delete;

    struct ListArgs {
        std::optional<QDate> tarih;
        std::optional<int> sinifId;
        std::optional<int> cocukId;
        std::optional<QDate> baslangic;
        std::optional<QDate> bitis;
    };
    struct IzinArgs {
        int cocukId = 0;
        QString baslangic;   // yyyy-MM-dd
        QString bitis;       // yyyy-MM-dd
        QString sebep;       // "izin", "hastalik", "tatil" or "diger"
        std::optional<QString> aciklama;
    };

    // Every object of "yoklamalar"; empty when the call failed or the list is missing.
    static QCoro::Task<QList<YoklamaKaydi>> list(ListArgs args = {});
    // The same request with its answer, so that a failed read is told from an empty day.
    static QCoro::Task<ApiResponse> listYanit(ListArgs args = {});
    // Absent when the call failed.
    static QCoro::Task<std::optional<YoklamaIstatistik>> istatistik(QDate baslangic, QDate bitis,
                                                                    std::optional<int> sinifId = {},
                                                                    std::optional<int> cocukId = {});
    // The same request answered as it came.
    static QCoro::Task<ApiResponse> istatistikYaniti(QDate baslangic, QDate bitis, std::optional<int> sinifId = {},
                                                     std::optional<int> cocukId = {});
    // Rows {cocuk_id, durum, aciklama?, gec_dakika?}. Callers read "kayit_sayisi" and
    // "reddedilen_sayisi".
    static QCoro::Task<ApiResponse> topluKaydet(boost::json::array kayitlar, int sinifId, QDate tarih);
    // Callers read "izinler".
    static QCoro::Task<ApiResponse> izinList(int cocukId);
    static QCoro::Task<ApiResponse> izinOlustur(IzinArgs args);
    static QCoro::Task<ApiResponse> izinSil(int id);
    // Callers read "izinler"; `tumu` asks for every notice, not only the waiting ones.
    static QCoro::Task<ApiResponse> izinBekleyenler(bool tumu = false);
    // Marks a notice read.
    static QCoro::Task<ApiResponse> izinDurum(int id);
};
