#pragma once
// The five role sessions by their backend role string: which controller, which home route,
// and which one is signed in now.
#include "app/modules/ortak/auth/base_auth_controller.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace RoleSessions {

// "admin", "kres", "ogretmen", "veli", "sofor".
const QStringList &roles();
bool isKnownRole(const QString &role);
// The home route of a role, compared exactly; none for any other text.
std::optional<QString> homeRouteOf(const QString &role);

// The registered auth controller of the role, or null.
BaseAuthController *registered(const QString &role);
// The registered one, or a new one registered permanently; null for an unknown role.
BaseAuthController *ensure(const QString &role);
// The auth controller whose user is set, if any.
BaseAuthController *signedIn();

} // namespace RoleSessions
