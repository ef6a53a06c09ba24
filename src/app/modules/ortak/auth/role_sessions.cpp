#include "app/modules/ortak/auth/role_sessions.h"

#include "app/modules/admin/controllers/admin_auth_controller.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/core/theme/app_role.h"
#include "app/core/theme/role_theme_provider.h"
#include "platform/reactive/di.h"

namespace {

template<class T>
BaseAuthController *registeredOf()
{
    return Di::findShared<T>().get();
}

template<class T>
BaseAuthController *ensureOf()
{
    if (auto *c = registeredOf<T>())
        return c;
    return &Di::put(std::make_shared<T>(), {.permanent = true});
}

} // namespace

const QStringList &RoleSessions::roles()
{
    static const QStringList list{QStringLiteral("admin"), QStringLiteral("kres"), QStringLiteral("ogretmen"),
                                  QStringLiteral("veli"), QStringLiteral("sofor")};
    return list;
}

bool RoleSessions::isKnownRole(const QString &role)
{
    return roles().contains(role);
}

std::optional<QString> RoleSessions::homeRouteOf(const QString &role)
{
    if (!isKnownRole(role))
        return std::nullopt;
    return QLatin1Char('/') + role + QStringLiteral("/home");
}

BaseAuthController *RoleSessions::registered(const QString &role)
{
    if (role == QLatin1String("admin"))
        return registeredOf<AdminAuthController>();
    if (role == QLatin1String("kres"))
        return registeredOf<KresAuthController>();
    if (role == QLatin1String("ogretmen"))
        return registeredOf<OgretmenAuthController>();
    if (role == QLatin1String("veli"))
        return registeredOf<VeliAuthController>();
    if (role == QLatin1String("sofor"))
        return registeredOf<SoforAuthController>();
    return nullptr;
}

BaseAuthController *RoleSessions::ensure(const QString &role)
{
    if (role == QLatin1String("admin"))
        return ensureOf<AdminAuthController>();
    if (role == QLatin1String("kres"))
        return ensureOf<KresAuthController>();
    if (role == QLatin1String("ogretmen"))
        return ensureOf<OgretmenAuthController>();
    if (role == QLatin1String("veli"))
        return ensureOf<VeliAuthController>();
    if (role == QLatin1String("sofor"))
        return ensureOf<SoforAuthController>();
    return nullptr;
}

BaseAuthController *RoleSessions::signedIn()
{
    // Several sessions may hold a user (a background check that found another role); the one
    // the application is themed for is the current one.
    BaseAuthController *first = nullptr;
    const auto *provider = RoleThemeProvider::registered();
    for (const QString &role : roles()) {
        auto *c = registered(role);
        if (!c || !c->isAuthed())
            continue;
        if (provider && AppRoles::fromBackendRole(role) == provider->role.peek())
            return c;
        if (!first)
            first = c;
    }
    return first;
}
