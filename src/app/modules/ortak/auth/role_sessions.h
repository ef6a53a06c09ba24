#pragma once
// The five role sessions by their backend role string: which controller, which home route,
// and which one is signed in now.
#include "app/modules/ortak/auth/base_auth_controller.h"

#include "platform/reactive/di.h"

#include <QString>
#include <QStringList>

#include <functional>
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

// How the session of one role is found and made. Each role module adds its own when its
// library loads (RoleSessions::Entry<T> at namespace scope), so this layer names no role's class.
struct Accessors {
    std::function<BaseAuthController *()> registered;
    std::function<BaseAuthController *()> ensure;
};
void add(const QString &role, Accessors accessors);

template<class T>
struct Entry {
    explicit Entry(const QString &role)
    {
        add(role, Accessors{
                      .registered = [] { return static_cast<BaseAuthController *>(Di::findShared<T>().get()); },
                      .ensure = []() -> BaseAuthController * {
                          if (auto c = Di::findShared<T>())
                              return c.get();
                          return &Di::put(std::make_shared<T>(), {.permanent = true});
                      },
                  });
    }
};

} // namespace RoleSessions
