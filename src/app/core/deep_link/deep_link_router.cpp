/*
 * Turns a link into page navigation. bootstrap feeds the source's first link to dispatch and then
 * registers a listener that feeds it every later one. dispatch resolves the link against the
 * allow-list, asks the auth bridge about session and role, and passes path and arguments to Router
 * or DetailNav. The single instance keeps the source, the bridge, the context provider and at most
 * one held link. The source must be set before bootstrap runs, which otherwise does nothing.
 */
#include "app/core/deep_link/deep_link_router.h"

#include "app/core/deep_link/deep_link_source.h"
#include "app/core/navigation/detail_nav.h"
#include "app/core/responsive/breakpoints.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/async.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QTimer>
#include <QUrlQuery>
#include <QWidget>
#include "app/routes/core/app_routes.h"

namespace {

const QString kLog = QStringLiteral("deeplink");

// A link without a query gives a QVariant holding an empty map, not an invalid QVariant.
QVariant argumentsOf(const QMap<QString, QString> &map)
{
    QVariantMap out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

} // namespace

DeepLinkRouter &DeepLinkRouter::instance()
{
    static DeepLinkRouter router;
    return router;
}

void DeepLinkRouter::setSource(std::shared_ptr<DeepLinkSource> source)
{
    _source = std::move(source);
}

void DeepLinkRouter::setAuthBridge(std::shared_ptr<AuthBridge> bridge)
{
    _bridge = std::move(bridge);
}

void DeepLinkRouter::setContextProvider(ContextProvider provider)
{
    _context = std::move(provider);
}

// An installed provider has the last word: when it answers null there is no fallback to the root,
// and dispatch holds the link.
QWidget *DeepLinkRouter::navigatorContext() const
{
    if (_context)
        return _context();
    return Router::root();
}

// Built on the first call and shared afterwards. Entries are compared as whole strings, so a page
// below a listed one needs an entry of its own.
const QStringList &DeepLinkRouter::allowList()
{
    static const QStringList list{
        AppRoutes::bildirimler,
        AppRoutes::veliGunlukAkis,
        AppRoutes::veliGunSonu,
        AppRoutes::veliFotoVideo,
        AppRoutes::veliDuyurularBulten,
        AppRoutes::veliMesajlar,
        AppRoutes::veliOdemeler,
        AppRoutes::veliGorusmelerim,
        AppRoutes::veliEtkinlikTakvimi,
        AppRoutes::veliSaglikIslemleri,
        AppRoutes::veliServis,
        AppRoutes::veliAktiviteIzinleri,
        AppRoutes::ogretmenAkis,
        AppRoutes::ogretmenMesajlar,
        AppRoutes::kresMesajlar,
    };
    return list;
}

bool DeepLinkRouter::_isSensitive(const QString &path)
{
    // The closing slash of each prefix matters: without it a path such as "/veliler" would count
    // as a page of the role "veli".
    return path.startsWith(QLatin1String("/veli/")) || path.startsWith(QLatin1String("/kres/"))
        || path.startsWith(QLatin1String("/ogretmen/")) || path.startsWith(QLatin1String("/admin/"));
}

std::optional<QString> DeepLinkRouter::roleOfPath(const QString &path)
{
    if (!_isSensitive(path))
        return std::nullopt;
    // Field 0 is the empty text before the first slash, so "/veli/gun-sonu" gives "veli" from
    // field 1.
    return path.section(QLatin1Char('/'), 1, 1);
}

std::optional<DeepLinkRoute> DeepLinkRouter::_defaultResolver(const QUrl &link)
{
    // The path's segments, scheme, host and port aside; empty segments are kept, so a trailing
    // slash makes a path that is not on the list.
    const QString raw = link.path(QUrl::FullyDecoded);
    QStringList segments = raw.split(QLatin1Char('/'));
    if (!segments.isEmpty() && segments.first().isEmpty())
        segments.removeFirst();
    DeepLinkRoute route;
    route.path = QLatin1Char('/') + segments.join(QLatin1Char('/'));
    if (!allowList().contains(route.path))
        return std::nullopt;
    const QUrlQuery query(link);
    // When a key is repeated in the query, the last value replaces the earlier ones.
    for (const auto &item : query.queryItems(QUrl::FullyDecoded))
        route.arguments.insert(item.first, item.second);
    route.openInDetail = segments.size() > 1;
    route.requiresAuth = _isSensitive(route.path);
    return route;
}

void DeepLinkRouter::scheduleHeld()
{
    // After the current turn (the first frame at start-up), the held link is tried once.
    QTimer::singleShot(0, [] {
        auto &self = instance();
        if (!self._held || !self.navigatorContext())
            return;
        // The slot is emptied before dispatch runs, because dispatch may fill it again. Two links
        // held in the same turn queue two timers but share the slot: the later link wins, and the
        // second timer finds nothing.
        const QUrl link = *std::exchange(self._held, std::nullopt);
        spawnDetached(self.dispatch(link), kLog);
    });
}

QCoro::Task<> DeepLinkRouter::bootstrap()
{
    try {
        if (_source) {
            const auto initial = co_await _source->initialLink();
            if (initial)
                co_await dispatch(*initial);
            // Registered only after the initial link has been dispatched, so the link that started
            // the program goes first.
            _source->listen([](const QUrl &link) { spawnDetached(instance().dispatch(link), kLog); });
        }
    } catch (const std::exception &e) {
        DevLog::log(QStringLiteral("bootstrap ended: ") + QString::fromUtf8(e.what()), kLog, 900);
    }
}

// The link is taken by value so that the coroutine frame owns its copy; callers pass locals and
// references that may not outlive the task.
QCoro::Task<> DeepLinkRouter::dispatch(QUrl link)
{
    if (!navigatorContext()) {
        _held = link;
        scheduleHeld();
        co_return;
    }
    const auto route = _defaultResolver(link);
    if (!route) {
        DevLog::log(QStringLiteral("link ignored: not an allowed page"), kLog);
        co_return;
    }
    // True only when a bridge is set, which is why the role check below uses _bridge without
    // testing it again.
    const bool signedIn = _bridge && _bridge->isAuthenticated();
    const QString loginRoute = _bridge ? _bridge->loginRoute() : AppRoutes::roleSelection;
    // Every allowed page needs a session, the shared notification centre included.
    if (!signedIn) {
        Router::toNamed(loginRoute);
        co_return;
    }
    if (route->requiresAuth) {
        // Only a page of the signed-in user's own role opens.
        const auto role = _bridge->signedInRole();
        // The role must equal the path's first segment exactly, case included. roleOfPath has a
        // value here, since requiresAuth comes from the same _isSensitive test.
        if (!role || roleOfPath(route->path) != *role) {
            DevLog::log(QStringLiteral("link ignored: not a page of the signed-in role"), kLog);
            co_return;
        }
    }
    QWidget *context = navigatorContext();
    if (!context || !context->isVisible())
        co_return;
    // DetailNav is used only on a layout that is not mobile, and only for paths of two or more
    // segments.
    if (ResponsiveContext::isMobile(context) || !route->openInDetail)
        Router::toNamed(route->path, argumentsOf(route->arguments));
    else
        DetailNav::push(route->path, argumentsOf(route->arguments));
}

// A timer that scheduleHeld has already queued then finds no held link and returns.
void DeepLinkRouter::_resetForTests()
{
    _source.reset();
    _bridge.reset();
    _held.reset();
    _context = nullptr;
}
