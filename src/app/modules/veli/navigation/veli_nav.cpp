#include "app/modules/veli/navigation/veli_nav.h"

#include "app/core/responsive/breakpoints.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kNavigatorIdBase = 5300;

QCoro::Task<QVariant> completedNull() { co_return QVariant(); }

// Keeps a tab's trail in step with its navigator.
class TabRouteObserver : public RouteObserver {
public:
    explicit TabRouteObserver(VeliPage page) : m_page(page) {}
    void didPop(const RouteInfo &route, const RouteInfo &) override { left(route); }
    void didRemove(const RouteInfo &route, const RouteInfo &) override { left(route); }

private:
    void left(const RouteInfo &route)
    {
        if (!route.name.isEmpty()) VeliTabNav::instance()._routeLeft(m_page, route.name);
    }
    VeliPage m_page;
};
} // namespace

struct VeliTabNav::Tab {
    explicit Tab(VeliPage p) : observer(p) {}
    RxList<VeliCrumb> crumbs;
    TabRouteObserver observer;
    QPointer<Navigator> navigator;
};

// ---- VeliTabNav --------------------------------------------------------------------------------

VeliTabNav::VeliTabNav()
{
    for (VeliPage page : VeliPages::all()) m_tabs[size_t(page)] = std::make_unique<Tab>(page);
}

VeliTabNav &VeliTabNav::instance()
{
    static VeliTabNav nav;
    return nav;
}

Navigator *VeliTabNav::navigatorOf(VeliPage page) const { return m_tabs[size_t(page)]->navigator.data(); }
RxList<VeliCrumb> &VeliTabNav::crumbsOf(VeliPage page) { return m_tabs[size_t(page)]->crumbs; }
RouteObserver *VeliTabNav::observerOf(VeliPage page) { return &m_tabs[size_t(page)]->observer; }

bool VeliTabNav::canPop(VeliPage page) const
{
    Navigator *nav = navigatorOf(page);
    return nav && nav->canPop();
}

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
    const QString target = crumbs.at(index).route;
    nav->until([target](const QString &name) { return name == target; });
}

QCoro::Task<QVariant> VeliTabNav::push(VeliPage page, PageBuilder builder, const QString &route, const QString &title)
{
    Navigator *nav = navigatorOf(page);
    if (!nav) return completedNull();
    auto &crumbs = crumbsOf(page);
    if (!crumbs.peek().isEmpty()) {
        const QString top = crumbs.peek().last().route;
        const qsizetype hash = top.indexOf(QLatin1Char('#'));
        if ((hash < 0 ? top : top.left(hash)) == route) return completedNull();
    }
    ++m_seq;
    const QString name = route + QLatin1Char('#') + QString::number(m_seq);
    crumbs.append(VeliCrumb{name, title});
    PushOptions po;
    po.transition = Transition::None;
    po.durationMs = 0;
    return nav->to(std::move(builder), name, po);
}

void VeliTabNav::clearAll()
{
    for (auto &tab : m_tabs) tab->crumbs.clear();
}

void VeliTabNav::_attach(VeliPage page, Navigator *navigator)
{
    Tab &tab = *m_tabs[size_t(page)];
    tab.navigator = navigator;
    navigator->addObserver(&tab.observer);
}

void VeliTabNav::_detach(VeliPage page, Navigator *navigator)
{
    Tab &tab = *m_tabs[size_t(page)];
    if (navigator) navigator->removeObserver(&tab.observer);
    if (tab.navigator == navigator) tab.navigator = nullptr;
}

void VeliTabNav::_routeLeft(VeliPage page, const QString &name)
{
    // The navigator is still changing its stack: edit the trail once this turn is over.
    QTimer::singleShot(0, [this, page, name] {
        auto &crumbs = crumbsOf(page);
        const bool present = std::any_of(crumbs.peek().begin(), crumbs.peek().end(),
                                         [&name](const VeliCrumb &c) { return c.route == name; });
        if (present) crumbs.removeIf([&name](const VeliCrumb &c) { return c.route == name; });
    });
}

// ---- VeliNav -----------------------------------------------------------------------------------

VeliNavController &VeliNav::_ensureNav()
{
    if (auto nav = Di::findShared<VeliNavController>()) return *nav;
    return Di::put(std::make_shared<VeliNavController>(VeliPage::home));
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
    if (where && ResponsiveContext::isMobile(where)) {
        PushOptions po;
        po.transition = Transition::RightToLeftWithFade;
        return Router::to(std::move(builder), route, po);
    }
    return VeliTabNav::instance().push(_ensureNav().page.peek(), std::move(builder), route, title);
}

// ---- VeliPageRegistry --------------------------------------------------------------------------

QHash<int, PageBuilder> &VeliPageRegistry::roots()
{
    static QHash<int, PageBuilder> map;
    return map;
}

void VeliPageRegistry::setTabRoot(VeliPage page, PageBuilder builder) { roots().insert(int(page), std::move(builder)); }
PageBuilder VeliPageRegistry::tabRoot(VeliPage page) { return roots().value(int(page)); }
void VeliPageRegistry::_resetForTests() { roots().clear(); }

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
    : QWidget(parent), m_page(page), m_root(std::move(root))
{
    setObjectName(QStringLiteral("veliTab_") + VeliPages::name(page));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

VeliTabNavigator::~VeliTabNavigator()
{
    if (m_navigator) {
        VeliTabNav::instance()._detach(m_page, m_navigator);
        m_navigator->setId(-1);
    }
}

void VeliTabNavigator::ensureBuilt()
{
    if (m_navigator) return;
    m_navigator = new Navigator(this);
    m_navigator->setObjectName(QStringLiteral("veliTabNavigator_") + VeliPages::name(m_page));
    // The pages of a tab keep their controllers as long as the shell does.
    m_navigator->setScopeMode(Navigator::ScopeMode::Enclosing);
    m_navigator->setId(navigatorId(m_page));
    layout()->addWidget(m_navigator);
    VeliTabNav::instance()._attach(m_page, m_navigator);
    PushOptions options;
    options.transition = Transition::None;
    options.durationMs = 0;
    auto navigation = m_navigator->to(m_root, QString::fromLatin1(VeliTabNav::kRootRoute), options);
    Q_UNUSED(navigation)
}

int VeliTabNavigator::navigatorId(VeliPage page) { return kNavigatorIdBase + int(page); }
