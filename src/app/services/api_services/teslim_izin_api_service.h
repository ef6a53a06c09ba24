#pragma once
// Temporary pick-up permissions of a child.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class TeslimIzinApiService {
public:
    TeslimIzinApiService() = delete;

    struct OlusturArgs {
        int cocukId = 0;
        QString adSoyad;
        std::optional<QString> yakinlik;
        std::optional<QString> telefon;
        QString baslangic;   // yyyy-MM-dd
        QString bitis;       // yyyy-MM-dd
        std::optional<QString> aciklama;
    };

    // Callers read "izinler". Only the permissions valid now when `sadeceGecerli` is true.
    static QCoro::Task<ApiResponse> list(int cocukId, bool sadeceGecerli = false);
    static QCoro::Task<ApiResponse> olustur(OlusturArgs args);
    static QCoro::Task<ApiResponse> iptal(int id);
};
