#pragma once
// The institution's contact card, its logo and cover picture.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class IletisimApiService {
public:
    IletisimApiService() = delete;

    struct UpdateArgs {
        QString ad;
        QString telefon;
        QString email;
        QString adres;
        QString il;
        QString ilce;
        QString hakkinda;
        std::optional<double> latitude;
        std::optional<double> longitude;
    };

    // Callers read "kres" (KresIletisim) and "destek" (DestekBilgisi).
    static QCoro::Task<ApiResponse> get(std::optional<QString> since = {});
    static QCoro::Task<ApiResponse> update(UpdateArgs args);
    // `tip` is "logo" or "kapak".
    static QCoro::Task<ApiResponse> uploadLogo(QString filePath, QString tip);
};
