#include "app/modules/admin/views/admin_login_view.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/admin/controllers/admin_auth_controller.h"
#include "platform/reactive/di.h"

RoleLoginScaffold::Config AdminLoginView::config()
{
    RoleLoginScaffold::Config c;
    c.title = QStringLiteral("Platform Yöneticisi");
    c.subtitle = QStringLiteral("Zivezov Idar platform paneli");
    c.icon = 0xE1FE;   // shield-check: the administrators' own icon
    c.colors = RoleColorScheme::admin();
    c.imageAsset = QStringLiteral("assets/images/login/login_admin.jpg");
    // The route's binding registers the session's controller, once; the page only looks it
    // up when it signs in and holds no reference of its own.
    c.onLogin = [](QString identifier, QString password) {
        return Di::find<AdminAuthController>().login(std::move(identifier), std::move(password));
    };
    return c;
}

AdminLoginView::AdminLoginView(QWidget *parent) : RoleLoginScaffold(config(), parent) {}
