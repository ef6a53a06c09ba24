#include "app/modules/kres/views/kres_login_view.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "platform/reactive/di.h"

RoleLoginScaffold::Config KresLoginView::config()
{
    RoleLoginScaffold::Config c;
    c.title = QStringLiteral("Kreş Girişi");
    c.subtitle = QStringLiteral("Kreş yönetim panelinize hoş geldiniz");
    c.icon = 0xE3E6;   // school
    c.colors = RoleColorScheme::kres();
    c.registerRoute = QStringLiteral("/kres/register");
    c.forgotPasswordRoute = QStringLiteral("/kres/forgot-password");
    c.imageAsset = QStringLiteral("assets/images/login/login_kres.jpg");
    // The controller is registered by the route's binding; the page keeps it for its login.
    if (!Di::isRegistered<KresAuthController>())
        Di::put(std::make_shared<KresAuthController>(), {.permanent = true});
    auto controller = Di::findShared<KresAuthController>();
    c.onLogin = [controller](QString identifier, QString password) {
        return controller->login(std::move(identifier), std::move(password));
    };
    return c;
}

KresLoginView::KresLoginView(QWidget *parent) : RoleLoginScaffold(config(), parent) {}
