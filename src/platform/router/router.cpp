/*
 * Keeps one shared table of named pages and answers which route is current, while pushing and
 * popping is handed to a Navigator looked up by id. Navigation calls find their target through
 * navigator() and forward to it, or log and yield an invalid result when there is none. The
 * current route comes from two pieces of state: the last reported change, and a stack of routes
 * being built that hides it while not empty. A beginBuild() therefore needs a matching endBuild().
 */
#include "platform/router/router.h"

#include "platform/log/dev_log.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/pending_result.h"
#include "platform/router/navigator.h"
#include "platform/router/not_found_page.h"

#include <QUrlQuery>

Router::Router()
{
    // Dialogs and sheets are reported as route changes that leave the page route as it is.
    auto relay = [this](ModalKind kind, bool isBack) {
        // Works on a copy and leaves _routing alone, so lastRouting() still gives the page
        // underneath while a dialog is open, and nothing has to be restored when it closes.
        Routing r = _routing;
        r.isBack = isBack;
        r.removed.clear();
        r.isDialog = kind == ModalKind::Dialog;
        r.isBottomSheet = kind == ModalKind::BottomSheet;
        Q_EMIT routingChanged(r);
    };
    connect(&DialogHost::instance(), &DialogHost::opened, this, [relay](ModalKind kind) { relay(kind, false); });
    connect(&DialogHost::instance(), &DialogHost::closed, this, [relay](ModalKind kind) { relay(kind, true); });
}

Router &Router::instance()
{
    static Router *router = new Router;
    return *router;
}

void Router::setRoutes(const QList<RouteDef> &routes)
{
    instance()._routes.clear();
    addRoutes(routes);
}

void Router::addRoutes(const QList<RouteDef> &routes)
{
    auto &table = instance()._routes;
    for (const RouteDef &route : routes) {
        if (table.contains(route.name))
            DevLog::log(QStringLiteral("route %1 defined twice; the later entry wins").arg(route.name),
                        QStringLiteral("router"), 900);
        table.insert(route.name, route);
    }
}

std::optional<RouteDef> Router::find(const QString &path)
{
    const auto &table = instance()._routes;
    // Exact lookup that does not strip a query: with "/x" in the table, "/x?id=3" finds nothing
    // here, while hasRoute() cuts the name with pathOf() first.
    const auto it = table.constFind(path);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

bool Router::hasRoute(const QString &name) { return instance()._routes.contains(pathOf(name)); }

QStringList Router::routeNames() { return instance()._routes.keys(); }

void Router::setUnknownRoute(const RouteDef &route) { instance()._unknown = route; }

RouteDef Router::unknownRoute()
{
    // A configured route without a page builder counts as not configured, so callers get a route
    // that can be built.
    if (instance()._unknown && instance()._unknown->page)
        return *instance()._unknown;
    RouteDef def;
    def.name = QStringLiteral("/not-found");
    // Runs when the page is built, not when this definition is made, so currentRoute() can name
    // the route under construction.
    def.page = [] { return new NotFoundPage(Router::currentRoute()); };
    def.transition = Transition::FadeIn;
    return def;
}

void Router::setInitialRoute(const QString &name) { instance()._initialRoute = name; }

QString Router::initialRoute() { return instance()._initialRoute; }

void Router::setDefaultTransition(Transition transition, int durationMs)
{
    // Default means "use the router's default", so storing it here would refer to itself; None
    // takes its place. A negative duration becomes 0.
    instance()._defaultTransition = transition == Transition::Default ? Transition::None : transition;
    instance()._defaultDurationMs = std::max(0, durationMs);
}

Transition Router::defaultTransition() { return instance()._defaultTransition; }

int Router::defaultDurationMs() { return instance()._defaultDurationMs; }

QString Router::pathOf(const QString &name)
{
    const qsizetype q = name.indexOf(QLatin1Char('?'));
    return q < 0 ? name : name.left(q);
}

QMap<QString, QString> Router::parametersOf(const QString &name)
{
    QMap<QString, QString> params;
    const qsizetype q = name.indexOf(QLatin1Char('?'));
    if (q < 0)
        return params;
    // Percent escapes are decoded, and a repeated key keeps its last value: "/x?a=1&a=2%203" gives
    // {a: "2 3"}. A bare "/x?" gives an empty map.
    const QUrlQuery query(name.mid(q + 1));
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
        params.insert(key, value);
    return params;
}

void Router::setRoot(Navigator *navigator) { instance()._root = navigator; }

Navigator *Router::root() { return instance()._root; }

Navigator *Router::nested(int id) { return instance()._nested.value(id); }

Navigator *Router::navigator(std::optional<int> id) { return id ? nested(*id) : root(); }

void Router::registerNested(int id, Navigator *navigator) { instance()._nested.insert(id, navigator); }

void Router::unregisterNested(int id, Navigator *navigator)
{
    auto &nested = instance()._nested;
    // Another navigator may have taken the id in the meantime; the comparison keeps a late
    // unregister from removing the newer entry.
    if (nested.value(id) == navigator)
        nested.remove(id);
}

namespace {
QCoro::Task<QVariant> nothing(QString what, std::optional<int> id)
{
    DevLog::log(id ? QStringLiteral("%1: no navigator with id %2").arg(what).arg(*id)
                   : QStringLiteral("%1: no root navigator yet").arg(what),
                QStringLiteral("router"), 900);
    co_return QVariant();
}
} // namespace

QCoro::Task<QVariant> Router::toNamed(QString name, QVariant arguments, std::optional<int> id)
{
    Navigator *nav = navigator(id);
    return nav ? nav->toNamed(name, arguments) : nothing(name, id);
}

QCoro::Task<QVariant> Router::offNamed(QString name, QVariant arguments, std::optional<int> id)
{
    Navigator *nav = navigator(id);
    return nav ? nav->offNamed(name, arguments) : nothing(name, id);
}

QCoro::Task<QVariant> Router::offAllNamed(QString name, QVariant arguments, std::optional<int> id)
{
    Navigator *nav = navigator(id);
    return nav ? nav->offAllNamed(name, arguments) : nothing(name, id);
}

QCoro::Task<QVariant> Router::to(PageBuilder builder, QString name, PushOptions options, std::optional<int> id)
{
    Navigator *nav = navigator(id);
    return nav ? nav->to(std::move(builder), name, std::move(options)) : nothing(name, id);
}

bool Router::back(const QVariant &result, std::optional<int> id)
{
    if (Navigator *nav = navigator(id))
        return nav->back(result);
    // No root navigator (yet): a dialog may still be open over the window.
    return !id && DialogHost::closeTop(result);
}

void Router::until(const std::function<bool(const QString &)> &predicate, std::optional<int> id)
{
    if (Navigator *nav = navigator(id))
        nav->until(predicate);
}

bool Router::canPop(std::optional<int> id)
{
    Navigator *nav = navigator(id);
    return nav && nav->canPop();
}

Routing Router::routing()
{
    const Router &r = instance();
    if (r._building.isEmpty())
        return r._routing;
    // The innermost build wins. With "/a" last reported and "/b" being built, current is "/b" and
    // previous is "/a", as if the change had been reported already.
    const RouteInfo &building = r._building.last().first;
    Routing now = r._routing;
    now.previous = r._routing.current;
    now.current = building.name;
    now.arguments = building.arguments;
    now.isBack = false;
    now.isDialog = false;
    now.isBottomSheet = false;
    return now;
}

Routing Router::lastRouting() { return instance()._routing; }

QString Router::currentRoute() { return routing().current; }

QString Router::previousRoute() { return routing().previous; }

QVariant Router::arguments() { return routing().arguments; }

QMap<QString, QString> Router::parameters() { return parametersOf(currentRoute()); }

bool Router::isDialogOpen()
{
    Navigator *nav = root();
    return DialogHost::isDialogOpen(nav);
}

bool Router::isBottomSheetOpen()
{
    Navigator *nav = root();
    return DialogHost::isBottomSheetOpen(nav);
}

void Router::report(const Routing &routing)
{
    Router &r = instance();
    // Stored before the signal, so a slot that asks lastRouting() sees the new value.
    r._routing = routing;
    Q_EMIT r.routingChanged(routing);
}

void Router::beginBuild(const RouteInfo &route, quint64 scope) { instance()._building.append({route, scope}); }

void Router::endBuild()
{
    auto &building = instance()._building;
    // Removes the newest entry, so nested builds must end in reverse order. An extra call on an
    // empty stack does nothing.
    if (!building.isEmpty())
        building.removeLast();
}

quint64 Router::buildingScope()
{
    const auto &building = instance()._building;
    // Searches from the innermost build outwards and skips 0, which means no scope: with scopes 7,
    // 0 the answer is 7, although routing() reports the route of the last entry.
    for (auto it = building.crbegin(); it != building.crend(); ++it) {
        if (it->second != 0)
            return it->second;
    }
    return 0;
}
