/*
 * Keeps a navigator and a breadcrumb trail for each shell page and routes every move of the parent
 * shell to them. VeliTabNavigator attaches itself to VeliTabNav when made and detaches when
 * destroyed; in between, its entries feed the trail, so pushes and pops change the navigator and
 * the crumbs follow. VeliNav chooses between that nested navigator and the router over the whole
 * shell. VeliPageActions holds the home page's header actions apart from both.
 */
#include "app/modules/veli/navigation/veli_nav.h"

#include "app/core/responsive/breakpoints.h"
#include "app/modules/veli/bindings/veli_home_binding.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kNavigatorIdBase = 5300;

// Lets a push that does nothing still be awaited: the caller gets a null result.
QCoro::Task<QVariant> completedNull() { co_return QVariant(); }

QList<VeliCrumb> crumbsOfEntries(const QList<ShellEntry> &entries)
{
    QList<VeliCrumb> out;
    for (const ShellEntry &e : entries) out.append(VeliCrumb{e.route, e.title});
    return out;
}
} // namespace

// A tab's state outlives its area: the QPointer turns null when the widget is gone, while the
// trail stays usable for those who watch it.
struct VeliTabNav::Tab {
    RxList<VeliCrumb> crumbs;
    QPointer<VeliTabNavigator> area;
    Subscription entries;
};

// ---- VeliTabNav --------------------------------------------------------------------------------

VeliTabNav::VeliTabNav()
{
    // All tabs are made up front, so indexing by page finds a tab even before any area has
    // attached.
    for (VeliPage page : VeliPages::all()) m_tabs[size_t(page)] = std::make_unique<Tab>();
}

VeliTabNav &VeliTabNav::instance()
{
    static VeliTabNav nav;
    return nav;
}

Navigator *VeliTabNav::navigatorOf(VeliPage page) const
{
    VeliTabNavigator *area = m_tabs[size_t(page)]->area.data();
    return area ? area->navigator() : nullptr;
}

RxList<VeliCrumb> &VeliTabNav::crumbsOf(VeliPage page) { return m_tabs[size_t(page)]->crumbs; }

bool VeliTabNav::canPop(VeliPage page) const
{
    Navigator *nav = navigatorOf(page);
    return nav && nav->canPop();
}

// True only when a sub-page was there to leave; false lets the caller handle "back" in another
// way.
bool VeliTabNav::maybePop(VeliPage page)
{
    Navigator *nav = navigatorOf(page);
    if (!nav || !nav->canPop()) return false;
    nav->back();
    return true;
}

void VeliTabNav::popToRoot(VeliPage page)
{
    if (Navigator *nav = navigatorOf(page)) nav->until({});
}

void VeliTabNav::popToCrumb(VeliPage page, int index)
{
    Navigator *nav = navigatorOf(page);
    if (!nav) return;
    const QList<VeliCrumb> &crumbs = crumbsOf(page).peek();
    if (index < 0 || index >= crumbs.size()) {
        nav->until({});
        return;
    }
    // Copied before popping, because the pops change the very trail that `crumbs` refers to.
    const QString target = crumbs.at(index).route;
    nav->until([target](const QString &name) { return name == target; });
}

QCoro::Task<QVariant> VeliTabNav::push(VeliPage page, PageBuilder builder, const QString &route, const QString &title)
{
    VeliTabNavigator *area = m_tabs[size_t(page)]->area.data();
    if (!area) return completedNull();
    // The area is lazy, so a push into a page not yet shown has to build its navigator first.
    area->ensureBuilt();
    const QList<VeliCrumb> &crumbs = crumbsOf(page).peek();
    if (!crumbs.isEmpty()) {
        const QString top = crumbs.last().route;
        const qsizetype hash = top.indexOf(QLatin1Char('#'));
        // The push number is cut off before comparing: with "cocuk/12#3" on top, pushing
        // "cocuk/12" again does nothing. Only the top is checked, so a route further down the
        // trail can be pushed once more.
        if ((hash < 0 ? top : top.left(hash)) == route) return completedNull();
    }
    ++m_seq;
    // The number makes each name unique, so popToCrumb() stops at the chosen crumb even if the
    // same route stands in the trail twice.
    const QString name = route + QLatin1Char('#') + QString::number(m_seq);
    PushOptions po;
    po.transition = Transition::None;
    po.durationMs = 0;
    return area->open(std::move(builder), ShellEntry{.route = name, .title = title}, po);
}

void VeliTabNav::clearAll()
{
    for (auto &tab : m_tabs) {
        if (tab->area) tab->area->clearEntries();
        // Needed as well for tabs with no area, whose trail has no entries to follow.
        tab->crumbs.clear();
    }
}

void VeliTabNav::_attach(VeliPage page, VeliTabNavigator *area)
{
    Tab &tab = *m_tabs[size_t(page)];
    tab.area = area;
    tab.crumbs.assign(crumbsOfEntries(area->entries().peek()));
    // Capturing the tab by reference holds because it is a heap object owned for the whole run.
    tab.entries = area->entries().listen([&tab](const QList<ShellEntry> &entries) {
        tab.crumbs.assign(crumbsOfEntries(entries));
    });
}

void VeliTabNav::_detach(VeliPage page, VeliTabNavigator *area)
{
    Tab &tab = *m_tabs[size_t(page)];
    // If a new area has already attached for this page, the old one going away must not cut off
    // its successor.
    if (tab.area != area && !tab.area.isNull()) return;
    tab.entries.cancel();
    tab.area = nullptr;
}

// ---- VeliNav -----------------------------------------------------------------------------------

VeliNavController &VeliNav::_ensureNav()
{
    // Runs before the lookup, so that the controller is there to be found.
    VeliHomeBinding::navigation();
    return Di::find<VeliNavController>();
}

void VeliNav::open(QWidget *, const QString &route)
{
    if (const auto page = VeliPages::ofRoute(route)) {
        _ensureNav().goTo(*page);
        return;
    }
    auto navigation = Router::toNamed(route);
    Q_UNUSED(navigation)
}

QCoro::Task<QVariant> VeliNav::push(QWidget *context, PageBuilder builder, const QString &route, const QString &title)
{
    const QWidget *where = context ? context : Router::root();
    // With neither a context nor a root widget the width is unknown, and the wide way is taken.
    if (where && ResponsiveContext::isMobile(where)) {
        PushOptions po;
        po.transition = Transition::RightToLeftWithFade;
        return Router::to(std::move(builder), route, po);
    }
    return VeliTabNav::instance().push(_ensureNav().page.peek(), std::move(builder), route, title);
}

// ---- VeliPageActions ---------------------------------------------------------------------------

namespace {
std::optional<QList<HeaderAction>> &homeActions()
{
    static std::optional<QList<HeaderAction>> list;
    return list;
}
} // namespace

Rx<int> &VeliPageActions::revision()
{
    static Rx<int> r{0};
    return r;
}

void VeliPageActions::registerActions(const QList<HeaderAction> &actions)
{
    homeActions() = actions;
    // peek() reads the count without making a surrounding reactive region depend on it.
    revision() = revision().peek() + 1;
}

void VeliPageActions::unregister()
{
    homeActions().reset();
    revision() = revision().peek() + 1;
}

QList<HeaderAction> VeliPageActions::actionsFor(VeliPage page)
{
    if (page != VeliPage::home || !homeActions()) return {};
    return *homeActions();
}

// ---- VeliTabNavigator --------------------------------------------------------------------------

VeliTabNavigator::VeliTabNavigator(VeliPage page, PageBuilder root, QWidget *parent)
    : ShellArea(int(page),
                {.navigatorName = QStringLiteral("veliTabNavigator_") + VeliPages::name(page),
                 .navigatorId = navigatorId(page),
                 .root = std::move(root),
                 .rootName = QString::fromLatin1(VeliTabNav::kRootRoute),
                 .lazy = true},
                parent),
      m_page(page)
{
    setObjectName(QStringLiteral("veliTab_") + VeliPages::name(page));
    // The base area is complete by now, so its entries can be read and listened to.
    VeliTabNav::instance()._attach(m_page, this);
}

VeliTabNavigator::~VeliTabNavigator() { VeliTabNav::instance()._detach(m_page, this); }

// One id per page: home gets 5300 and ayarlar, the last of the 36 pages, 5335.
int VeliTabNavigator::navigatorId(VeliPage page) { return kNavigatorIdBase + int(page); }
