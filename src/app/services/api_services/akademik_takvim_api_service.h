#pragma once
// The academic calendar of a school year.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class AkademikTakvimApiService {
public:
    AkademikTakvimApiService() = delete;

    struct KaydetArgs {
        std::optional<int> id;
        QString donemYili;   // "2024-2025"
        QString baslik;
        std::optional<QString> aciklama;
        QString baslangic;   // yyyy-MM-dd
        std::optional<QString> bitis;
        QString tip;   // "tatil", "donem", "sinif_yok", "gezi", "etkinlik", "sinav", "toplanti", "baska"
        std::optional<bool> tumGun;   // always sent, 1 only when true
        std::optional<QString> baslangicSaati;   // empty: cleared (sent as null)
        std::optional<QString> bitisSaati;
        std::optional<int> sinifId;   // absent: the whole nursery
    };

    // Callers read "olaylar".
    static QCoro::Task<ApiResponse> list(QString donemYili, std::optional<QString> since = {});
    static QCoro::Task<ApiResponse> kaydet(KaydetArgs args);
    static QCoro::Task<ApiResponse> sil(int id);
};
