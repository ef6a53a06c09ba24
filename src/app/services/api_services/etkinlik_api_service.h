#pragma once
// The monthly event calendar and the parents' attendance answers.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class EtkinlikApiService {
public:
    EtkinlikApiService() = delete;

    struct KaydetArgs {
        std::optional<int> id;
        QString ad;
        std::optional<QString> aciklama;
        QString tarih;                        // yyyy-MM-dd
        std::optional<QString> bitisTarihi;
        std::optional<QString> saat;          // HH:mm:ss; empty: cleared (sent as null)
        QString tip;   // "etkinlik", "tatil", "ozel_gun", "toplanti", "dogum_gunu"
        std::optional<int> sinifId;
        // The special-day flag; an edit passes the stored one so a save never clears it.
        bool ozelGun = false;
        bool tumKres = false;   // an edit moved the event to the whole nursery: sinif_id sent as null
    };

    // `ay` is yyyy-MM. Callers read "etkinlikler".
    static QCoro::Task<ApiResponse> list(QString ay, std::optional<QString> since = {});
    // `ozel_gun` travels as 0 or 1; a new special day is the kind "ozel_gun".
    static QCoro::Task<ApiResponse> kaydet(KaydetArgs args);
    static QCoro::Task<ApiResponse> sil(int id);
    // `durum` is "geliyor" or "gelmiyor".
    static QCoro::Task<ApiResponse> katilimVer(int etkinlikId, int cocukId, QString durum);
};
