#pragma once
// The one login page of all five roles. A role's login page gives it its texts, icon, colours,
// photo, optional links and the role session's login; the page owns the two fields and their
// checks, the remembered login name, the busy state, the links and the way back, in a
// two-panel layout from 600 logical pixels of width and a single column below.
#include "app/core/theme/role_color_scheme.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AuthCheckBox;
class AuthLinkButton;
class AuthPrimaryButton;
class AuthTextField;
class QLineEdit;
class ResponsiveSwitcher;

// Returns one page when the root navigator has one to return to; otherwise replaces the whole
// stack with the landing page. The back action of the login pages (and of the nursery sign-up).
void backToRoleSelection();

class RoleLoginScaffold : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString title;
        QString subtitle;
        char32_t icon = 0;
        RoleColorScheme colors;
        std::function<QCoro::Task<>(QString identifier, QString password)> onLogin;
        std::optional<QString> registerRoute;
        std::optional<QString> forgotPasswordRoute;
        QString imageAsset;
    };

    explicit RoleLoginScaffold(Config config, QWidget *parent = nullptr);
    ~RoleLoginScaffold() override;

    const Config &config() const { return _config; }

    // The page's state, also for the tests that drive it.
    bool isBusy() const { return _busy; }
    bool rememberMe() const { return _remember; }
    bool isObscured() const { return _obscure; }
    void setRememberMe(std::optional<bool> value);
    AuthTextField *identifierField() const { return _identifier; }
    AuthTextField *passwordField() const { return _password; }
    AuthPrimaryButton *loginButton() const { return _loginButton; }
    AuthCheckBox *rememberBox() const { return _rememberBox; }
    AuthLinkButton *forgotLink() const { return _forgot; }
    AuthLinkButton *registerLink() const { return _register; }
    QWidget *form() const { return _form; }
    // True while the two-panel layout is shown.
    bool isDesktopLayout() const;

    // The three preference keys of a page title.
    static QString flagPrefKey(const QString &title) { return QStringLiteral("login_remember_flag_") + title; }
    static QString userPrefKey(const QString &title) { return QStringLiteral("login_remember_user_") + title; }
    static QString passPrefKey(const QString &title) { return QStringLiteral("login_remember_pass_") + title; }

    // The submission: the button and the password field's done key start it.
    QCoro::Task<> submit();

Q_SIGNALS:
    void busyChanged(bool busy);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    bool event(QEvent *e) override;

private:
    void buildForm();
    QWidget *buildDesktop(QWidget *parent);
    QWidget *buildMobile(QWidget *parent);
    void takeBackForm();
    void loadRemembered();
    bool validate();
    void persistRemember(const QString &identifier);
    void setBusy(bool busy);
    void toggleObscure();
    void applyColors();

    Config _config;
    bool _busy = false;
    bool _remember = true;
    bool _obscure = true;

    QWidget *_form = nullptr;
    AuthTextField *_identifier = nullptr;
    AuthTextField *_password = nullptr;
    AuthCheckBox *_rememberBox = nullptr;
    AuthLinkButton *_forgot = nullptr;
    AuthLinkButton *_register = nullptr;
    AuthPrimaryButton *_loginButton = nullptr;
    ResponsiveSwitcher *_layout = nullptr;
};
