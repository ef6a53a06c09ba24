#include "app/modules/veli/views/veli_login_view.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "platform/reactive/di.h"

RoleLoginScaffold::Config VeliLoginView::config()
{
    RoleLoginScaffold::Config c;
    c.title = QStringLiteral("Veli Girişi");
    c.subtitle = QStringLiteral("Çocuğunuzun gününe bir bakış");
    c.icon = 0xE472;   // users-round: a family
    c.colors = RoleColorScheme::veli();
    c.forgotPasswordRoute = QStringLiteral("/veli/forgot-password");
    c.imageAsset = QStringLiteral("assets/images/login/login_veli.jpg");
    // The controller is registered by the route's binding; the page keeps it for its login.
    if (!Di::isRegistered<VeliAuthController>())
        Di::put(std::make_shared<VeliAuthController>(), {.permanent = true});
    auto controller = Di::findShared<VeliAuthController>();
    c.onLogin = [controller](QString identifier, QString password) {
        return controller->login(std::move(identifier), std::move(password));
    };
    return c;
}

VeliLoginView::VeliLoginView(QWidget *parent) : RoleLoginScaffold(config(), parent) {}
