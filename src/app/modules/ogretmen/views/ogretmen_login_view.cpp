#include "app/modules/ogretmen/views/ogretmen_login_view.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "platform/reactive/di.h"
#include "app/routes/ogretmen/ogretmen_routes.h"

RoleLoginScaffold::Config OgretmenLoginView::config()
{
    RoleLoginScaffold::Config c;
    c.title = QStringLiteral("Öğretmen Girişi");
    c.subtitle = QStringLiteral("Sınıfınıza ve çocuklara ulaşın");
    c.icon = 0xE347;   // cake
    c.colors = RoleColorScheme::ogretmen();
    c.forgotPasswordRoute = AppRoutes::ogretmenForgotPassword;
    c.imageAsset = QStringLiteral("assets/images/login/login_ogretmen.jpg");
    // The route's binding registers the session's controller, once; the page only looks it
    // up when it signs in and holds no reference of its own.
    c.onLogin = [](QString identifier, QString password) {
        return Di::find<OgretmenAuthController>().login(std::move(identifier), std::move(password));
    };
    return c;
}

OgretmenLoginView::OgretmenLoginView(QWidget *parent) : RoleLoginScaffold(config(), parent) {}
