#pragma once
// Children's dues: recorded, deleted, reminded and settled by the nursery; listed, paid by
// bank transfer (receipt upload) or by card online by parents.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class OdemelerApiService {
public:
    OdemelerApiService() = delete;

    struct ListArgs {
        std::optional<int> cocukId;
        std::optional<QString> donem;
        std::optional<QString> since;
    };
    struct KaydetArgs {
        std::optional<int> id;            // absent for a new payment
        int cocukId = 0;
        int kresId = 0;
        QString donem;
        QString vadeTarihi;               // yyyy-MM-dd
        double tutar = 0.0;
        QString tur;
        // The form's total paid on the row; taking a payment sends the amount taken.
        double odenen = 0.0;
        std::optional<QString> odemeTarihi;
        std::optional<QString> aciklama;  // an empty text clears the stored one
        std::optional<bool> bursUygula;   // sent as 1/0 when given
        // "odenmedi", "kismi" or "odendi", following `odenen` against `tutar`.
        std::optional<QString> durum;
    };

    static QCoro::Task<ApiResponse> list(ListArgs args = {});
    static QCoro::Task<ApiResponse> kaydet(KaydetArgs args);
    static QCoro::Task<ApiResponse> sil(int id);
    static QCoro::Task<ApiResponse> topluSil(QList<int> ids);
    static QCoro::Task<ApiResponse> hatirlat(int odemeId);
    // Callers read the counts "odeme", "bildirim" and "sms".
    static QCoro::Task<ApiResponse> topluHatirlat();
    static QCoro::Task<ApiResponse> hatirlatmaAyar();
    static QCoro::Task<ApiResponse> hatirlatmaAyarKaydet(boost::json::object ayarlar);
    static QCoro::Task<ApiResponse> onlineOdemeAyar();
    static QCoro::Task<ApiResponse> onlineOdemeAyarKaydet(boost::json::object ayarlar);
    // `durum` is "onaylandi" or "reddedildi".
    static QCoro::Task<ApiResponse> dekontDurum(QString durum, int odemeId, std::optional<QString> not_ = {});
    static QCoro::Task<ApiResponse> sozlesmelerim(int cocukId);
    static QCoro::Task<ApiResponse> dekontYukle(int odemeId, QString filePath);
    // Callers read "redirect_url" (opened in the browser) and "islem_id".
    static QCoro::Task<ApiResponse> onlineOdemeBaslat(int odemeId);
    static QCoro::Task<ApiResponse> onlineOdemeDurum(QString islemId);
};
