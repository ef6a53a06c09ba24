#include "app/modules/sofor/views/sofor_login_view.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "platform/reactive/di.h"

RoleLoginScaffold::Config SoforLoginView::config()
{
    RoleLoginScaffold::Config c;
    c.title = QStringLiteral("Şoför Girişi");
    c.subtitle = QStringLiteral("Servis sürüş paneline hoş geldiniz");
    c.icon = 0xE1D3;   // bus
    c.colors = RoleColorScheme::sofor();
    c.imageAsset = QStringLiteral("assets/images/login/login_sofor.jpg");
    // The controller is registered by the route's binding; the page keeps it for its login.
    if (!Di::isRegistered<SoforAuthController>())
        Di::put(std::make_shared<SoforAuthController>(), {.permanent = true});
    auto controller = Di::findShared<SoforAuthController>();
    c.onLogin = [controller](QString identifier, QString password) {
        return controller->login(std::move(identifier), std::move(password));
    };
    return c;
}

SoforLoginView::SoforLoginView(QWidget *parent) : RoleLoginScaffold(config(), parent) {}
