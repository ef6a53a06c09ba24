#pragma once
// Sign-in, the signed-in user and the three-step password reset.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

class AuthApiService {
public:
    AuthApiService() = delete;

    // `role` is the login page's role text: "admin", "kres", "ogretmen", "veli" or "sofor".
    static QCoro::Task<ApiResponse> login(QString email, QString password, QString role);
    static QCoro::Task<ApiResponse> me();
    // `channel` is "email" or "phone"; `identifier` the address or number.
    static QCoro::Task<ApiResponse> forgotPasswordRequest(QString channel, QString identifier, QString role);
    static QCoro::Task<ApiResponse> forgotPasswordVerify(QString channel, QString code, QString identifier,
                                                         QString role);
    static QCoro::Task<ApiResponse> forgotPasswordReset(QString newPassword, QString resetToken);
};
