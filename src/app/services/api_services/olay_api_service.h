#pragma once
// Incidents about a child, and the nursery's incident log.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class OlayApiService {
public:
    OlayApiService() = delete;

    struct KaydetArgs {
        std::optional<int> id;
        int cocukId = 0;
        QString baslik;
        QString tarih;     // yyyy-MM-dd
        QString saat;      // HH:mm
        QString tip;       // "kaza", "yaralanma", "hastalik", "davranis", "diger"
        QString siddet;    // "dusuk", "orta", "yuksek"
        std::optional<QString> aciklama;
        std::optional<QString> mudahale;
        std::optional<QString> yer;
        std::optional<bool> veliBilgilendirildi;   // always sent, 1 only when true
    };

    // Callers read "kayitlar".
    static QCoro::Task<ApiResponse> list(int cocukId);
    // The nursery's log; only the incidents awaiting acknowledgement when `bekleyen` is true.
    static QCoro::Task<ApiResponse> kresListe(bool bekleyen = false);
    static QCoro::Task<ApiResponse> kaydet(KaydetArgs args);
    static QCoro::Task<ApiResponse> sil(int id);
    // Callers read "veli_onay_tarihi".
    static QCoro::Task<ApiResponse> onayla(int id);
};
