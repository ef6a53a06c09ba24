/*
 * Maps a backend role string to a pair of functions that find or create that role's auth
 * controller, and answers lookups over the map. Entries come in through add() and are read by
 * registered() and ensure(). signedIn() walks roles() through registered(), so asking who is
 * signed in creates no controller. The list of names is separate from the map, so a known role
 * still gives null until its entry is added.
 */
#include "app/modules/ortak/auth/role_sessions.h"

#include "app/core/theme/app_role.h"
#include "app/core/theme/role_theme_provider.h"
#include "platform/reactive/di.h"

namespace {

// Built on the first call, so entries added by namespace-scope objects find the map ready whatever
// the initialisation order.
QHash<QString, RoleSessions::Accessors> &accessors()
{
    static QHash<QString, RoleSessions::Accessors> map;
    return map;
}

} // namespace

void RoleSessions::add(const QString &role, Accessors entry)
{
    accessors().insert(role, std::move(entry));
}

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
    // "veli" gives "/veli/home".
    return QLatin1Char('/') + role + QStringLiteral("/home");
}

BaseAuthController *RoleSessions::registered(const QString &role)
{
    const auto it = accessors().constFind(role);
    return it != accessors().cend() && it->registered ? it->registered() : nullptr;
}

BaseAuthController *RoleSessions::ensure(const QString &role)
{
    const auto it = accessors().constFind(role);
    return it != accessors().cend() && it->ensure ? it->ensure() : nullptr;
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
    // Reached when no signed-in role matches the theme or no provider is registered: the earliest
    // signed-in role in roles() order, or null.
    return first;
}
