#pragma once
// The password reset of the nursery, teacher and parent roles, in three steps on one page:
// a 6-digit code by e-mail or text message, the code's check, and the new password. The reset
// token of the second step is held only in this page's memory.
#include "app/core/theme/role_color_scheme.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class AuthLinkButton;
class AuthPrimaryButton;
class AuthTextField;
class PhoneFormField;
class QLineEdit;
class QStackedWidget;
class AppText;

class ForgotPasswordView : public QWidget {
    Q_OBJECT
public:
    ForgotPasswordView(QString role, QString heading, RoleColorScheme colors, QWidget *parent = nullptr);
    ~ForgotPasswordView() override;

    QString role() const { return _role; }
    QString heading() const { return _heading; }
    int step() const { return _step; }
    QString channel() const { return _channel; }
    bool isBusy() const { return _busy; }
    bool isObscured() const { return _obscure; }

    // The controls, for the tests that drive the page.
    QWidget *channelButton(const QString &channel) const;
    QLineEdit *identifierEdit() const;
    QLineEdit *codeEdit() const { return _code; }
    AuthTextField *newPasswordField() const { return _newPassword; }
    AuthTextField *repeatField() const { return _repeat; }
    AuthPrimaryButton *mainButton() const;
    AuthLinkButton *resendLink() const { return _resend; }
    QString stepTitle() const;
    QString stepSubtitle() const;

    static QString _titleForStep(int step);
    static QString _subtitleForStep(int step, const QString &channel);

    void setChannel(const QString &channel);
    QCoro::Task<> _sendCode();
    QCoro::Task<> _verifyCode();
    QCoro::Task<> _resetPassword();
    void backToFirstStep();
    void toggleObscure();

private:
    QWidget *_stepIdentifier();
    QWidget *_stepCode();
    QWidget *_stepNewPassword();
    void setStep(int step);
    void setBusy(bool busy);
    void refreshHeader();

    QString _role;
    QString _heading;
    RoleColorScheme _colors;
    int _step = 0;
    QString _channel = QStringLiteral("email");
    std::optional<QString> _resetToken;
    bool _busy = false;
    bool _obscure = true;

    QWidget *_indicator = nullptr;
    AppText *_title = nullptr;
    AppText *_subtitle = nullptr;
    QStackedWidget *_steps = nullptr;
    QWidget *_emailButton = nullptr;
    QWidget *_phoneButton = nullptr;
    AuthTextField *_email = nullptr;
    PhoneFormField *_phone = nullptr;
    QLineEdit *_code = nullptr;
    AuthTextField *_newPassword = nullptr;
    AuthTextField *_repeat = nullptr;
    AuthPrimaryButton *_sendButton = nullptr;
    AuthPrimaryButton *_verifyButton = nullptr;
    AuthPrimaryButton *_resetButton = nullptr;
    AuthLinkButton *_resend = nullptr;
};
