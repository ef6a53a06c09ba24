#pragma once
// The persons allowed to collect a child for good.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class TeslimYetkiliApiService {
public:
    TeslimYetkiliApiService() = delete;

    struct KaydetArgs {
        std::optional<int> id;   // absent adds a person, given updates it
        int cocukId = 0;
        QString adSoyad;
        std::optional<QString> yakinlik;
        std::optional<QString> telefon;
    };

    // Callers read "yetkililer".
    static QCoro::Task<ApiResponse> list(int cocukId);
    static QCoro::Task<ApiResponse> kaydet(KaydetArgs args);
    static QCoro::Task<ApiResponse> sil(int id);
};
