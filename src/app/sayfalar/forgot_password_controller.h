#pragma once
// The state of the password reset page: the step, the channel, the eye toggle and the reset
// token of the second step (held only here, in memory, for as long as the page lives). The
// view reads these observables; the typed texts stay in its fields.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"

#include <QString>

#include <optional>

class ForgotPasswordController : public PageController {
public:
    explicit ForgotPasswordController(QString role) : _role(std::move(role)) {}

    Rx<int> step{0};                                   // 0 channel, 1 code, 2 new password
    Rx<QString> channel{QStringLiteral("email")};      // "email" or "phone"
    Rx<bool> obscure{true};
    SaveAction islem;                                  // the request of the current step

    QString role() const { return _role; }

    void setChannel(const QString &value);
    void toggleObscure();
    // Back from the code to the channel; refused while a request runs.
    bool backToFirstStep();

    // Each checks what it can without the backend (a toast says what is wrong), then asks the
    // backend once; a second call while one runs does nothing. True when the step was done.
    QCoro::Task<bool> sendCode(QString identifier);
    QCoro::Task<bool> verifyCode(QString code);
    QCoro::Task<bool> resetPassword(QString password, QString repeat);

private:
    QString _role;
    QString _identifier;                  // as sent with the code request
    std::optional<QString> _resetToken;
};
