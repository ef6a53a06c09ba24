#pragma once
// The password reset of the nursery, teacher and parent roles, in three steps on one page:
// a 6-digit code by e-mail or text message, the code's check, and the new password. The state
// lives in ForgotPasswordController (registered by the route's binding); the view follows it.
#include "app/core/theme/role_color_scheme.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class AuthLinkButton;
class AuthPrimaryButton;
class AuthTextField;
class PhoneFormField;
class QLineEdit;
class QStackedWidget;
class AppText;
class ForgotPasswordController;

class ForgotPasswordView : public QWidget {
    Q_OBJECT
public:
    ForgotPasswordView(QString role, QString heading, RoleColorScheme colors, QWidget *parent = nullptr);
    ~ForgotPasswordView() override;

    QString role() const;
    QString heading() const { return _heading; }
    int step() const;
    QString channel() const;
    bool isBusy() const;
    bool isObscured() const;
    ForgotPasswordController &controller() const { return *_controller; }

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

private:
    QWidget *_stepIdentifier();
    QWidget *_stepCode();
    QWidget *_stepNewPassword();
    void chooseChannel(const QString &channel);
    void showStep(int step);
    void showChannel();
    void showBusy(bool busy);
    void refreshHeader();

    // Shared: a click queued before the page leaves still finds a (closed) controller.
    std::shared_ptr<ForgotPasswordController> _controller;
    std::vector<Subscription> _follow;
    QString _heading;
    RoleColorScheme _colors;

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
