/*
 * Opens pages in one of two ways: on a narrow screen through the app's router, otherwise in the
 * navigator nested in the page's tab. `AdminTabNav` keeps one `Tab` per page; an
 * `AdminTabNavigator` attaches itself when built and detaches when destroyed, and in between its
 * entries are copied into the tab's crumbs. Header actions take their own path: an
 * `AdminHeaderActions` object registers them once its page sits in a header host and withdraws
 * them when it is destroyed.
 */
#include "app/modules/admin/navigation/admin_nav.h"

#include "app/core/navigation/shell_page_actions.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/shell/header_host.h"
#include "app/modules/admin/bindings/admin_home_binding.h"
#include "app/modules/admin/navigation/admin_nav_controller.h"
#include "app/modules/admin/navigation/admin_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QEvent>

namespace {
constexpr int kNavigatorIdBase = 5600;

// A finished task with a null result, for a push that opens nothing, so callers can await it
// either way.
QCoro::Task<QVariant> completedNull() { co_return QVariant(); }

// One crumb per entry in the same order; the route keeps its number suffix, which `popToCrumb`
// needs to find the entry again.
QList<AdminCrumb> crumbsOfEntries(const QList<ShellEntry> &entries)
{
    QList<AdminCrumb> out;
    for (const ShellEntry &e : entries) out.append(AdminCrumb{e.route, e.title});
    return out;
}

ShellPageActions &pageActions()
{
    static ShellPageActions registry;
    return registry;
}

bool narrow(const QWidget *context)
{
    // Without a context the router's root decides; if there is none either, the screen counts as
    // wide.
    const QWidget *where = context ? context : Router::root();
    return where && ResponsiveContext::isMobile(where);
}
} // namespace

// Outlives the navigators that come and go in it; `area` turns null by itself when its widget is
// destroyed.
struct AdminTabNav::Tab {
    RxList<AdminCrumb> crumbs;
    QPointer<AdminTabNavigator> area;
    Subscription entries;
};

// ---- AdminTabNav -------------------------------------------------------------------------------

AdminTabNav::AdminTabNav()
{
    // Slots are found by the page's number, so a page absent from `AdminPages::all()` would have
    // no `Tab` behind the pointers that the other methods dereference.
    for (AdminPage page : AdminPages::all()) m_tabs[size_t(page)] = std::make_unique<Tab>();
}

AdminTabNav &AdminTabNav::instance()
{
    static AdminTabNav nav;
    return nav;
}

// Null while no navigator is attached to the page, so callers must check the result.
Navigator *AdminTabNav::navKeyOf(AdminPage page) const
{
    AdminTabNavigator *area = m_tabs[size_t(page)]->area.data();
    return area ? area->navigator() : nullptr;
}

RxList<AdminCrumb> &AdminTabNav::crumbsOf(AdminPage page) { return m_tabs[size_t(page)]->crumbs; }

bool AdminTabNav::canPop(AdminPage page) const
{
    Navigator *nav = navKeyOf(page);
    return nav && nav->canPop();
}

bool AdminTabNav::maybePop(AdminPage page)
{
    Navigator *nav = navKeyOf(page);
    if (!nav || !nav->canPop()) return false;
    nav->back();
    return true;
}

void AdminTabNav::popToRoot(AdminPage page)
{
    if (Navigator *nav = navKeyOf(page)) nav->until({});
}

void AdminTabNav::popToCrumb(AdminPage page, int index)
{
    Navigator *nav = navKeyOf(page);
    if (!nav) return;
    const QList<AdminCrumb> &crumbs = crumbsOf(page).peek();
    // An index outside the trail goes back to the root, as `popToRoot` does.
    if (index < 0 || index >= crumbs.size()) {
        nav->until({});
        return;
    }
    // Copied because going back changes the very list that `crumbs` refers to.
    const QString target = crumbs.at(index).route;
    nav->until([target](const QString &name) { return name == target; });
}

QCoro::Task<QVariant> AdminTabNav::push(AdminPage page, PageBuilder builder, const QString &route, const QString &label)
{
    AdminTabNavigator *area = m_tabs[size_t(page)]->area.data();
    if (!area) return completedNull();
    // The area is lazy, so its content has to exist before a page is opened over it.
    area->ensureBuilt();
    const QList<AdminCrumb> &crumbs = crumbsOf(page).peek();
    if (!crumbs.isEmpty()) {
        const QString top = crumbs.last().route;
        const qsizetype hash = top.indexOf(QLatin1Char('#'));
        // Compared without the suffix: with "detay#7" on top, a push of "detay" is ignored, which
        // absorbs a double tap. A different label or builder does not matter, so two pages to be
        // stacked directly need different routes.
        if ((hash < 0 ? top : top.left(hash)) == route) return completedNull();
    }
    // One counter serves every tab, so the same route opened twice gets distinct names such as
    // "detay#7" and "detay#9", and `popToCrumb` stops at the right one.
    ++m_counter;
    const QString name = route + QLatin1Char('#') + QString::number(m_counter);
    PushOptions po;
    po.transition = Transition::FadeIn;
    return area->open(std::move(builder), ShellEntry{.route = name, .title = label}, po);
}

void AdminTabNav::clearAll()
{
    for (auto &tab : m_tabs) {
        if (tab->area) tab->area->clearEntries();
        // Cleared here as well because a tab without a navigator has no entries to report.
        tab->crumbs.clear();
    }
}

void AdminTabNav::_attach(AdminPage page, AdminTabNavigator *area)
{
    Tab &tab = *m_tabs[size_t(page)];
    tab.area = area;
    // Takes over the entries already there; the listener below follows later changes. It may hold
    // a reference to `tab` because each `Tab` is allocated on its own and stays with the
    // singleton.
    tab.crumbs.assign(crumbsOfEntries(area->entries().peek()));
    tab.entries = area->entries().listen([&tab](const QList<ShellEntry> &entries) {
        tab.crumbs.assign(crumbsOfEntries(entries));
    });
}

void AdminTabNav::_detach(AdminPage page, AdminTabNavigator *area)
{
    Tab &tab = *m_tabs[size_t(page)];
    // If a new navigator for the page attached before the old one was destroyed, the old one's
    // late call must not disconnect it.
    if (tab.area != area && !tab.area.isNull()) return;
    tab.entries.cancel();
    tab.area = nullptr;
}

// ---- AdminNav ----------------------------------------------------------------------------------

AdminNavController &AdminNav::_ensureNav()
{
    // Run before the lookup, which needs the controller to be registered.
    AdminHomeBinding::navigation();
    return Di::find<AdminNavController>();
}

QCoro::Task<QVariant> AdminNav::push(QWidget *context, AdminPage page, PageBuilder builder, const QString &route,
                                     const QString &label)
{
    // On this path the route goes out without a number and the label is not used, as no breadcrumb
    // is kept.
    if (narrow(context)) {
        PushOptions po;
        po.transition = Transition::RightToLeftWithFade;
        return Router::to(std::move(builder), route, po);
    }
    return AdminTabNav::instance().push(page, std::move(builder), route, label);
}

void AdminNav::openPage(QWidget *context, AdminPage page)
{
    if (narrow(context)) {
        // A narrow screen puts the page's root on the router's stack, while a wide one only
        // switches to its tab. Nothing waits for the opened page's result.
        auto navigation = Router::to([page] { return AdminRoutes::buildRoot(page); },
                                     QStringLiteral("admin.") + AdminPages::name(page));
        Q_UNUSED(navigation)
        return;
    }
    _ensureNav().goTo(page);
}

// ---- AdminPageActions --------------------------------------------------------------------------

Rx<int> &AdminPageActions::revision() { return pageActions().revision(); }

void AdminPageActions::registerActions(const void *owner, AdminPage page, const QList<HeaderAction> &actions)
{
    pageActions().registerActions(owner, int(page), actions);
}

void AdminPageActions::unregister(const void *owner) { pageActions().unregister(owner); }

QList<HeaderAction> AdminPageActions::actionsFor(AdminPage page) { return pageActions().actionsFor(int(page)); }

// ---- AdminHeaderActions ------------------------------------------------------------------------

AdminHeaderActions::AdminHeaderActions(QWidget *page, AdminPage place, QList<HeaderAction> actions)
    : QObject(page), m_page(page), m_place(place), m_actions(std::move(actions))
{
    page->installEventFilter(this);
}

AdminHeaderActions::~AdminHeaderActions()
{
    if (m_registered) AdminPageActions::unregister(this);
}

void AdminHeaderActions::attach(QWidget *page, AdminPage place, QList<HeaderAction> actions)
{
    // A child of the page, so it is deleted with it and needs no other owner. If the page is not
    // in a header host yet, the event filter tries again.
    auto *a = new AdminHeaderActions(page, place, std::move(actions));
    a->tryRegister();
}

void AdminHeaderActions::tryRegister()
{
    // `m_registered` keeps later show events from registering the same actions twice.
    if (m_registered || !m_page || !HeaderHost::isPresent(m_page)) return;
    AdminPageActions::registerActions(this, m_place, m_actions);
    m_registered = true;
}

bool AdminHeaderActions::eventFilter(QObject *watched, QEvent *e)
{
    // These are the moments when a page may have come under a header host. The event itself is
    // passed on to the base class.
    if (watched == m_page && (e->type() == QEvent::ParentChange || e->type() == QEvent::Show)) tryRegister();
    return QObject::eventFilter(watched, e);
}

// ---- AdminTabNavigator -------------------------------------------------------------------------

AdminTabNavigator::AdminTabNavigator(AdminPage page, PageBuilder root, QWidget *parent)
    : ShellArea(int(page),
                {.navigatorName = QStringLiteral("admin.") + AdminPages::name(page),
                 .navigatorId = navigatorId(page),
                 .root = std::move(root),
                 .rootName = QString::fromLatin1(AdminTabNav::kRootRoute),
                 .lazy = true,
                 .escapePops = true,
                 .headerHost = true},
                parent),
      m_page(page)
{
    setObjectName(QStringLiteral("adminTab_") + AdminPages::name(page));
    // Safe only in the constructor body, when the base class and its entries exist, because
    // `_attach` reads them at once.
    AdminTabNav::instance()._attach(m_page, this);
}

// Runs before the base class is destroyed, so the subscription ends while the entries still exist.
AdminTabNavigator::~AdminTabNavigator() { AdminTabNav::instance()._detach(m_page, this); }

// The page with value 2 gets 5600 + 2 = 5602, so the ids differ as long as the page values do.
int AdminTabNavigator::navigatorId(AdminPage page) { return kNavigatorIdBase + int(page); }
