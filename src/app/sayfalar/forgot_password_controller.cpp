/*
 * Runs the three requests of a password reset: ask for a code, trade the code for a reset token,
 * then spend the token on a new password. Each one checks its input, marks islem busy, awaits the
 * reply and moves on only after success, so a failed call leaves the user at the same step. What
 * one step learns feeds the next: the identifier goes with the code, and the token goes with the
 * password.
 */
#include "app/sayfalar/forgot_password_controller.h"

#include "app/records/json_parse.h"
#include "app/core/ui/app_toast.h"
#include "app/services/api_services/auth_api_service.h"
#include "platform/router/router.h"

void ForgotPasswordController::setChannel(const QString &value)
{
    // Anything other than phone becomes email, so an unknown value cannot get in here.
    channel = value == QLatin1String("phone") ? QStringLiteral("phone") : QStringLiteral("email");
}

void ForgotPasswordController::toggleObscure()
{
    obscure = !obscure.peek();
}

bool ForgotPasswordController::backToFirstStep()
{
    // A running request would still set step when it ends and undo the way back.
    if (islem.peekBusy())
        return false;
    step = 0;
    return true;
}

QCoro::Task<bool> ForgotPasswordController::sendCode(QString identifier)
{
    // Holds the controller until the coroutine ends. The page may close during the await;
    // isClosed() then stops it before it changes the step or shows a toast.
    auto self = keepAlive();
    if (islem.peekBusy())
        co_return false;
    identifier = identifier.trimmed();
    if (identifier.isEmpty()) {
        AppToast::error((channel.peek() == QLatin1String("phone") ? QStringLiteral("Telefon") : QStringLiteral("E-posta"))
                        + QStringLiteral(" zorunlu"));
        co_return false;
    }
    auto running = islem.begin();
    const QString sentChannel = channel.peek();
    const ApiResponse res = co_await AuthApiService::forgotPasswordRequest(sentChannel, identifier, _role);
    if (isClosed())
        co_return false;
    running.finish();
    if (!res.success) {
        AppToast::error(res.message.isEmpty() ? QStringLiteral("Kod gönderilemedi") : res.message);
        co_return false;
    }
    // Kept only after success; verifyCode sends it along with the code.
    _identifier = identifier;
    AppToast::info(res.message);
    step = 1;
    co_return true;
}

QCoro::Task<bool> ForgotPasswordController::verifyCode(QString code)
{
    auto self = keepAlive();
    if (islem.peekBusy())
        co_return false;
    code = code.trimmed();
    // Trimmed first, so blanks around a pasted code do not count.
    if (code.size() != 6) {
        AppToast::error(QStringLiteral("Kod 6 haneli olmalı"));
        co_return false;
    }
    auto running = islem.begin();
    const ApiResponse res = co_await AuthApiService::forgotPasswordVerify(channel.peek(), code, _identifier, _role);
    if (isClosed())
        co_return false;
    running.finish();
    if (!res.success) {
        AppToast::error(res.message.isEmpty() ? QStringLiteral("Kod doğrulanamadı") : res.message);
        co_return false;
    }
    const boost::json::object data = res.dataMap();
    const auto *token = data.if_contains("reset_token");
    const QString text = token ? JsonParse::textForm(*token) : QString();
    if (text.isEmpty()) {
        AppToast::error(QStringLiteral("Sunucu yanıtı geçersiz"));
        co_return false;
    }
    _resetToken = text;
    step = 2;
    co_return true;
}

QCoro::Task<bool> ForgotPasswordController::resetPassword(QString password, QString repeat)
{
    auto self = keepAlive();
    if (islem.peekBusy())
        co_return false;
    // Exactly as typed: blanks are part of a password.
    if (password.size() < 6) {
        AppToast::error(QStringLiteral("Şifre en az 6 karakter olmalı"));
        co_return false;
    }
    if (repeat != password) {
        AppToast::error(QStringLiteral("Şifreler eşleşmiyor"));
        co_return false;
    }
    auto running = islem.begin();
    const ApiResponse res = co_await AuthApiService::forgotPasswordReset(password, _resetToken.value_or(QString()));
    if (isClosed())
        co_return false;
    running.finish();
    if (!res.success) {
        AppToast::error(res.message.isEmpty() ? QStringLiteral("Şifre güncellenemedi") : res.message);
        co_return false;
    }
    // The token is dropped once the reset has succeeded.
    _resetToken.reset();
    AppToast::info(res.message);
    Router::back();
    co_return true;
}
