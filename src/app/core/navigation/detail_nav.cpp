/*
 * Opens pages in a nested navigator, or by route name through the router with a fallback. The
 * DetailNav functions look the navigator up on each call and do nothing when it is absent. SafeNav
 * checks a name against a cached set of routes and turns to the fallback page when the name is
 * unknown or opening it throws.
 */
#include "app/core/navigation/detail_nav.h"

#include "platform/log/dev_log.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QSet>

#include <optional>
#include "app/routes/core/app_routes.h"

namespace {
std::optional<QSet<QString>> &knownRoutes()
{
    // An empty optional means the set has not been built, which differs from a set without names.
    static std::optional<QSet<QString>> names;
    return names;
}

bool isKnown(const QString &name)
{
    // Built once, on first use, from the route table.
    if (!knownRoutes()) {
        const QStringList all = Router::routeNames();
        knownRoutes() = QSet<QString>(all.begin(), all.end());
    }
    return knownRoutes()->contains(name);
}

const QString kFallback = AppRoutes::bildirimler;
} // namespace

std::optional<QCoro::Task<QVariant>> DetailNav::push(const QString &routeName, const QVariant &arguments)
{
    Navigator *nav = Router::nested(kNavigatorId);
    // nullopt tells the caller that nothing was pushed, apart from a pushed page that returns an
    // empty value.
    if (!nav) return std::nullopt;
    return nav->toNamed(routeName, arguments);
}

void DetailNav::clearToEmpty()
{
    Navigator *nav = Router::nested(kNavigatorId);
    if (!nav) return;
    const QString empty = QString::fromLatin1(kEmptyRoute);
    nav->until([&empty](const QString &name) { return name == empty; });
}

// The next isKnown() reads the route table again; without this, routes added after the first
// lookup stay unknown.
void SafeNav::resetKnownRoutes() { knownRoutes().reset(); }

QCoro::Task<> SafeNav::toNamed(QString routeName)
{
    if (!routeName.isEmpty() && isKnown(routeName)) {
        bool failed = false;
        try {
            co_await Router::toNamed(routeName);
        } catch (const std::exception &e) {
            DevLog::log(QStringLiteral("SafeNav: ") + routeName + QStringLiteral(" failed: ")
                            + QString::fromUtf8(e.what()),
                        QStringLiteral("navigation"), 900);
            failed = true;
        }
        // C++ does not allow co_await inside a catch block, so the flag carries the failure out
        // here. An exception from the fallback itself reaches the caller.
        if (failed && isKnown(kFallback)) co_await Router::toNamed(kFallback);
        co_return;
    }
    if (isKnown(kFallback)) co_await Router::toNamed(kFallback);
}
