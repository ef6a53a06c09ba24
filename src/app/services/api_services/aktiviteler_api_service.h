#pragma once
// Activities that need the parents' consent.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QDate>
#include <QString>

#include <optional>

class AktivitelerApiService {
public:
    AktivitelerApiService() = delete;

    struct KaydetArgs {
        std::optional<int> id;   // absent creates, given changes
        QString ad;
        std::optional<QString> aciklama;
        QDate tarih;
        std::optional<QString> saat;
        std::optional<QString> konum;
        std::optional<double> ucret;
        std::optional<QDate> sonOnayTarihi;
        std::optional<int> sinifId;   // absent: the whole nursery
        // A changed activity: the description, time, place, fee, deadline and class not given
        // are sent as null, so the backend clears them instead of keeping the old values.
        bool bosOlanlariTemizle = false;
    };

    // Callers read "aktiviteler".
    static QCoro::Task<ApiResponse> list(std::optional<int> cocukId = {}, std::optional<QString> since = {});
    // Callers read "istatistikler".
    static QCoro::Task<ApiResponse> istatistik(std::optional<int> aktiviteId = {});
    static QCoro::Task<ApiResponse> kaydet(KaydetArgs args);
    static QCoro::Task<ApiResponse> sil(int id);
    // `durum` is "onaylandi", "reddedildi" or "beklemede".
    static QCoro::Task<ApiResponse> kararVer(int aktiviteId, int cocukId, QString durum);
};
