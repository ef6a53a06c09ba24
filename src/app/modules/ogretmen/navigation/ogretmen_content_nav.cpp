/*
 * Keeps the live content areas in a registry keyed by page number and sends the shell's push, pop
 * and back requests to the right one. An area registers itself in its constructor and leaves in
 * its destructor, and the static calls find it through the page the nav controller holds. When an
 * area's stack changes, its callback runs sync(), which rebuilds the header from the stack and
 * hands it to ShellController if that page is current. Header actions registered per page and the
 * bell factory live in two more function-local statics that header() reads on each build.
 */
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"

#include "app/core/navigation/shell_page_actions.h"

#include "app/core/refresh/refresh_registry.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/shell/header_host.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"
#include "app/routes/core/app_routes.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QHash>
#include <QKeyEvent>
#include <QLayout>

namespace {
// Added to the page's enum value, so each area's navigator has its own id: page value 3 gives
// 5303.
constexpr int kNavigatorIdBase = 5300;
constexpr int kFadeInMs = 280;

// QPointer entries turn null when an area is destroyed, and a page that was never registered
// yields a null pointer too, so one null test covers both cases.
QHash<int, QPointer<OgretmenContentNavigator>> &areas()
{
    static QHash<int, QPointer<OgretmenContentNavigator>> map;
    return map;
}

ShellPageActions &pageActions()
{
    static ShellPageActions registry;
    return registry;
}

OgretmenPageActions::BellFactory &bellFactory()
{
    static OgretmenPageActions::BellFactory f;
    return f;
}

// May be null; the callers in this file test the result before using it.
std::shared_ptr<OgretmenNavController> navController() { return Di::findShared<OgretmenNavController>(); }

// Lets push() return a finished task with an invalid value when there is nothing to open.
QCoro::Task<QVariant> completedWithoutValue() { co_return QVariant(); }

// A missing value and an empty map open the same page.
bool sameArguments(const QVariant &a, const QVariant &b)
{
    const auto blank = [](const QVariant &v) {
        return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QVariantMap && v.toMap().isEmpty());
    };
    // Two blanks are equal and a blank never equals a filled value: QVariant() matches {}, but {}
    // does not match {"sinif_id": 3}.
    if (blank(a) || blank(b)) return blank(a) && blank(b);
    return a == b;
}

QCoro::Task<QVariant> openGlobal(const QString &path, const QVariant &arguments)
{
    return Router::toNamed(path, arguments);
}

PushOptions fadeIn(const QVariant &arguments)
{
    PushOptions po;
    po.arguments = arguments;
    po.transition = Transition::FadeIn;
    po.durationMs = kFadeInMs;
    return po;
}

ShellArea::Options areaOptions(OgretmenPage page)
{
    // Captured by value below, because a lazy area can call its root builder after this function
    // has returned.
    const QString root = OgretmenPages::rootPath(page);
    return {.navigatorName = QStringLiteral("ogretmen.") + OgretmenPages::name(page),
            .navigatorId = kNavigatorIdBase + int(page),
            .root = [root] { return OgretmenContentRoutes::build(root, QVariant()); },
            .rootName = root,
            .lazy = true,
            .escapePops = true,
            .headerHost = true};
}
} // namespace

// ---- OgretmenContentNavigator ------------------------------------------------------------------

OgretmenContentNavigator::OgretmenContentNavigator(OgretmenPage page, QWidget *parent)
    : ShellArea(int(page), areaOptions(page), parent), m_page(page)
{
    setObjectName(QStringLiteral("ogretmenArea_") + OgretmenPages::name(page));
    // Done before the callbacks are set, so lookups by page already find this area when its header
    // is published.
    OgretmenContentNav::_register(this);
    setOnChanged([this] { sync(); });
    // sync() does nothing while another page is current, so stack changes made in the background
    // reach the header here, when the page becomes current again.
    if (auto nav = navController()) {
        m_pageSub = nav->page.listen([this](const OgretmenPage &current) {
            if (current == m_page) sync();
        });
    }
    // The first page was pushed before the area listened: its header is published now.
    sync();
}

OgretmenContentNavigator::~OgretmenContentNavigator()
{
    // Both callbacks capture this. They are detached before the base class is torn down, so no
    // late stack or page change can call sync() on a half-destroyed object.
    m_pageSub.cancel();
    setOnChanged({});
    OgretmenContentNav::_unregister(this);
}

// Walks the stack from the bottom up. With root, A and B open, the crumbs are Öğretmen, the page
// title, A and B; the title is B's label, A pops back to itself when tapped, and B has no tap
// action.
PageHeaderData OgretmenContentNavigator::header() const
{
    // The header can outlive this area, so its callbacks capture the page value instead of this
    // and look the area up again when tapped.
    const OgretmenPage page = m_page;
    const QString title = OgretmenPages::title(page);
    const QString rootPath = OgretmenPages::rootPath(page);
    const QList<RouteInfo> stack = navigator() ? navigator()->routes() : QList<RouteInfo>{};
    PageHeaderData h;
    h.breadcrumbs.append({QStringLiteral("Öğretmen"), [] {
                              if (auto nav = navController()) nav->goHome();
                          }, std::nullopt});
    BreadcrumbSegment pageCrumb{title, {}, std::nullopt};
    if (stack.size() >= 2) pageCrumb.onTap = [] { OgretmenContentNav::popToRoot(); };
    h.breadcrumbs.append(pageCrumb);
    h.title = title;

    // Starts at 1 because the page crumb already stands for the root route.
    for (int i = 1; i < stack.size(); ++i) {
        const RouteInfo &route = stack[i];
        // A root path pushed again, or a path without a row, gets no crumb. If such a route is on
        // top, the title stays the page title.
        if (route.name == rootPath) continue;
        const OgretmenContentRoute *row = OgretmenContentRoutes::find(route.name);
        if (!row) continue;
        BreadcrumbSegment s{row->labelFor(route.arguments), {}, std::nullopt};
        if (i == stack.size() - 1) {
            h.title = s.label;
        } else {
            // The key names this very route, even if the same path is open twice or the stack has
            // changed by the time of the tap.
            const quint64 key = route.key;
            s.onTap = [page, key] {
                if (auto *a = OgretmenContentNav::_areaOf(page)) a->popTo(key);
            };
        }
        h.breadcrumbs.append(s);
    }

    if (stack.size() > 1) {
        h.actions.append(HeaderAction::icon(Lucide::x, QStringLiteral("Geri"), [page] {
            if (auto *a = OgretmenContentNav::_areaOf(page)) a->popTop();
        }));
    }
    // The top route's own actions win; without them the ones registered for the page are shown,
    // also above a pushed route.
    const QString lastName = stack.isEmpty() ? rootPath : stack.last().name;
    const OgretmenContentRoute *lastRow = OgretmenContentRoutes::find(lastName);
    if (lastRow && lastRow->actions)
        h.actions.append(lastRow->actions());
    else
        h.actions.append(OgretmenPageActions::actionsFor(page));
    // The bell leads to the notification centre, so it is left out when that is already on top.
    if (lastName != AppRoutes::bildirimler) {
        h.actions.append(OgretmenPageActions::bell([] {
            if (auto nav = navController()) nav->goBildirimler();
        }));
    }
    return h;
}

void OgretmenContentNavigator::sync()
{
    auto nav = navController();
    if (!nav || nav->page.peek() != m_page) return;
    ShellController::instance().setHeader(header());
}

// Returning true ends the request. Without a controller there is no current page to compare with,
// so the pop is tried anyway.
bool OgretmenContentNavigator::handleBack()
{
    auto nav = navController();
    if (nav && nav->page.peek() != m_page) return true;   // not ours: swallowed, nothing happens
    return popNested();
}

// ---- OgretmenContentNav ------------------------------------------------------------------------

OgretmenContentNavigator *OgretmenContentNav::_areaOf(OgretmenPage page) { return areas().value(int(page)).data(); }

Navigator *OgretmenContentNav::_navigatorOf(OgretmenPage page)
{
    OgretmenContentNavigator *a = _areaOf(page);
    return a ? a->navigator() : nullptr;
}

void OgretmenContentNav::_register(OgretmenContentNavigator *area) { areas().insert(int(area->page()), area); }

// A new area for the same page may register before the old one is destroyed. The old one's
// destructor must then leave the newer entry alone, hence the comparison.
void OgretmenContentNav::_unregister(OgretmenContentNavigator *area)
{
    auto it = areas().find(int(area->page()));
    if (it != areas().end() && (it->data() == area || it->isNull())) areas().erase(it);
}

Navigator *OgretmenContentNav::_activeNavigator()
{
    auto nav = navController();
    if (!nav) return nullptr;
    return _navigatorOf(nav->page.peek());
}

QCoro::Task<QVariant> OgretmenContentNav::push(QWidget *context, const QString &path, const QVariant &arguments)
{
    if (ShellNav::isNarrow(context)) return openGlobal(path, arguments);
    auto nav = navController();
    ShellArea *active = nav ? _areaOf(nav->page.peek()) : nullptr;
    ShellArea *area = ShellNav::targetArea(context, active);
    if (!area) return openGlobal(path, arguments);
    // Areas are lazy: the navigator and its root route must exist before the top route is read.
    area->ensureBuilt();
    const RouteInfo top = area->navigator()->current();
    if (top.name == path && sameArguments(top.arguments, arguments)) return completedWithoutValue();
    const OgretmenContentRoute *row = OgretmenContentRoutes::find(path);
    ShellEntry entry{.route = path, .title = row ? row->labelFor(arguments) : QString(), .arguments = arguments};
    // The builder owns copies of the path and arguments, as the caller's references may be gone
    // when it runs.
    return area->open([path, arguments] { return OgretmenContentRoutes::build(path, arguments); }, std::move(entry),
                      fadeIn(arguments));
}

// On wide windows the context does not choose the area, unlike in push(): the current page's area
// is popped.
bool OgretmenContentNav::pop(QWidget *context)
{
    if (ShellNav::isNarrow(context)) return Router::back();
    auto nav = navController();
    ShellArea *a = nav ? _areaOf(nav->page.peek()) : nullptr;
    return a && a->popTop();
}

bool OgretmenContentNav::canPop()
{
    auto nav = navController();
    ShellArea *a = nav ? _areaOf(nav->page.peek()) : nullptr;
    return a && a->canPop();
}

void OgretmenContentNav::popToRoot()
{
    auto nav = navController();
    if (!nav) return;
    popToRootOf(nav->page.peek());
}

void OgretmenContentNav::popToRootOf(OgretmenPage page)
{
    if (auto *a = _areaOf(page)) a->popToRoot();
}

// ---- OgretmenPageActions -----------------------------------------------------------------------

void OgretmenPageActions::registerActions(const void *owner, OgretmenPage page, const QList<HeaderAction> &actions)
{
    pageActions().registerActions(owner, int(page), actions);
    if (auto *a = OgretmenContentNav::_areaOf(page)) a->sync();
}

void OgretmenPageActions::unregister(const void *owner)
{
    // A negative place means there is no page to refresh. Otherwise it is the int(page) given at
    // registration, cast back to the enum.
    const int place = pageActions().unregister(owner);
    if (place < 0) return;
    if (auto *a = OgretmenContentNav::_areaOf(OgretmenPage(place))) a->sync();
}

QList<HeaderAction> OgretmenPageActions::actionsFor(OgretmenPage page) { return pageActions().actionsFor(int(page)); }

// Takes effect when a header is next built; one already published keeps its bell until the next
// sync().
void OgretmenPageActions::setBell(BellFactory factory) { bellFactory() = std::move(factory); }

HeaderAction OgretmenPageActions::bell(std::function<void()> onTap)
{
    // An empty factory counts as unset, so setBell({}) brings the default icon back.
    if (bellFactory()) return bellFactory()(std::move(onTap));
    return HeaderAction::icon(Lucide::bell, QStringLiteral("Bildirimler"), std::move(onTap));
}
