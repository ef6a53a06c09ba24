/*
 * Turns each call into one GET or POST and hands back ApiBase's task as it is, so judging the
 * answer and keeping a token from it are left to the caller. None of these methods is a coroutine:
 * the body is built before the return and passed by value, so the task does not refer to their
 * parameters.
 */
#include "app/services/api_services/auth_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> AuthApiService::login(QString email, QString password, QString role)
{
    return ApiBase::post(QStringLiteral("auth/login"),
                         Keys().put("email", email).put("password", password).put("role", role));
}

QCoro::Task<ApiResponse> AuthApiService::me()
{
    return ApiBase::get(QStringLiteral("auth/me"));
}

QCoro::Task<ApiResponse> AuthApiService::forgotPasswordRequest(QString channel, QString identifier, QString role)
{
    return ApiBase::post(QStringLiteral("auth/forgot_password_request"),
                         Keys().put("role", role).put("channel", channel).put("identifier", identifier));
}

QCoro::Task<ApiResponse> AuthApiService::forgotPasswordVerify(QString channel, QString code, QString identifier,
                                                              QString role)
{
    return ApiBase::post(QStringLiteral("auth/forgot_password_verify"),
                         Keys()
                             .put("role", role)
                             .put("channel", channel)
                             .put("identifier", identifier)
                             .put("code", code));
}

// Unlike the two steps before it, this body carries no identifier or role, so the caller must have
// `resetToken` at hand.
QCoro::Task<ApiResponse> AuthApiService::forgotPasswordReset(QString newPassword, QString resetToken)
{
    return ApiBase::post(QStringLiteral("auth/forgot_password_reset"),
                         Keys().put("reset_token", resetToken).put("new_password", newPassword));
}
