#include "app/modules/veli/views/veli_login_view.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "platform/reactive/di.h"
#include "app/routes/veli/veli_routes.h"

RoleLoginScaffold::Config VeliLoginView::config()
{
    RoleLoginScaffold::Config c;
    c.title = QStringLiteral("Veli Girişi");
    c.subtitle = QStringLiteral("Çocuğunuzun gününe bir bakış");
    c.icon = 0xE472;   // users-round: a family
    c.colors = RoleColorScheme::veli();
    c.forgotPasswordRoute = AppRoutes::veliForgotPassword;
    c.imageAsset = QStringLiteral("assets/images/login/login_veli.jpg");
    // The route's binding registers the session's controller, once; the page only looks it
    // up when it signs in and holds no reference of its own.
    c.onLogin = [](QString identifier, QString password) {
        return Di::find<VeliAuthController>().login(std::move(identifier), std::move(password));
    };
    return c;
}

VeliLoginView::VeliLoginView(QWidget *parent) : RoleLoginScaffold(config(), parent) {}
