#include "app/modules/kres/views/kres_login_view.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "platform/reactive/di.h"
#include "app/routes/kres/kres_routes.h"

RoleLoginScaffold::Config KresLoginView::config()
{
    RoleLoginScaffold::Config c;
    c.title = QStringLiteral("Kreş Girişi");
    c.subtitle = QStringLiteral("Kreş yönetim panelinize hoş geldiniz");
    c.icon = 0xE3E6;   // school
    c.colors = RoleColorScheme::kres();
    c.registerRoute = AppRoutes::kresRegister;
    c.forgotPasswordRoute = AppRoutes::kresForgotPassword;
    c.imageAsset = QStringLiteral("assets/images/login/login_kres.jpg");
    // The route's binding registers the session's controller, once; the page only looks it
    // up when it signs in and holds no reference of its own.
    c.onLogin = [](QString identifier, QString password) {
        return Di::find<KresAuthController>().login(std::move(identifier), std::move(password));
    };
    return c;
}

KresLoginView::KresLoginView(QWidget *parent) : RoleLoginScaffold(config(), parent) {}
