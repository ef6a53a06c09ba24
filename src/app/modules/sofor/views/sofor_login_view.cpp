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
    // The route's binding registers the session's controller, once; the page only looks it
    // up when it signs in and holds no reference of its own.
    c.onLogin = [](QString identifier, QString password) {
        return Di::find<SoforAuthController>().login(std::move(identifier), std::move(password));
    };
    return c;
}

SoforLoginView::SoforLoginView(QWidget *parent) : RoleLoginScaffold(config(), parent) {}
