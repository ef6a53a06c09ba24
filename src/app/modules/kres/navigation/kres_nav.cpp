#include "app/modules/kres/navigation/kres_nav.h"

#include "app/core/responsive/breakpoints.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QLabel>

#include <algorithm>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kNavigatorIdBase = 5100;

int indexOf(KresPage page) { return int(page); }

QCoro::Task<QVariant> completedWithoutValue() { co_return QVariant(); }
} // namespace

// ---- KresStackObserver -------------------------------------------------------------------------

void KresStackObserver::didPop(const RouteInfo &route, const RouteInfo &)
{
    if (m_controller) m_controller->_removeRoute(m_page, route.key);
}

void KresStackObserver::didRemove(const RouteInfo &route, const RouteInfo &)
{
    if (m_controller) m_controller->_removeRoute(m_page, route.key);
}

// ---- KresNavStackController --------------------------------------------------------------------

KresNavStackController::KresNavStackController()
{
    for (KresPage page : KresPages::all()) {
        m_stacks[indexOf(page)] = std::make_unique<RxList<KresNavStackEntry>>();
        m_observers[indexOf(page)] = std::make_shared<KresStackObserver>(page, this);
    }
}

KresNavStackController::~KresNavStackController()
{
    // A navigator may still hold an observer: it must not call back into a dead controller.
    for (auto &o : m_observers)
        if (o) o->m_controller = nullptr;
}

KresNavStackController &KresNavStackController::instance()
{
    return Di::findOrPut<KresNavStackController>(Di::PutOptions{.permanent = true});
}

void KresNavStackController::pushEntry(KresPage page, KresNavStackEntry entry)
{
    stackFor(page).append(std::move(entry));
}

RxList<KresNavStackEntry> &KresNavStackController::stackFor(KresPage page) { return *m_stacks[indexOf(page)]; }

std::shared_ptr<KresStackObserver> KresNavStackController::observerFor(KresPage page)
{
    return m_observers[indexOf(page)];
}

QList<BreadcrumbSegment> KresNavStackController::breadcrumbFor(KresPage page, const QList<BreadcrumbSegment> &base,
                                                               const std::function<void(quint64)> &onTap)
{
    QList<BreadcrumbSegment> out = base;
    const QList<KresNavStackEntry> entries = stackFor(page)();
    for (int i = 0; i < entries.size(); ++i) {
        const KresNavStackEntry &e = entries[i];
        BreadcrumbSegment s;
        s.label = e.title;
        s.icon = e.icon;
        if (i + 1 < entries.size() && onTap) {
            const quint64 route = e.route;
            s.onTap = [onTap, route] { onTap(route); };
        }
        out.append(s);
    }
    return out;
}

void KresNavStackController::clearAll()
{
    for (auto &s : m_stacks) s->clear();
}

void KresNavStackController::_removeRoute(KresPage page, quint64 route)
{
    // The navigator is still changing its history: edit the stack once this turn is over.
    QObject *ctx = context();
    if (!ctx) return;
    std::weak_ptr<Controller> weak = weak_from_this();
    QTimer::singleShot(0, ctx, [this, weak, page, route] {
        if (weak.expired() || isClosed()) return;
        auto &stack = stackFor(page);
        const bool present = std::any_of(stack.peek().begin(), stack.peek().end(),
                                         [route](const KresNavStackEntry &e) { return e.route == route; });
        if (present) stack.removeIf([route](const KresNavStackEntry &e) { return e.route == route; });
    });
}

void KresNavStackController::_setLastRoute(KresPage page, quint64 route)
{
    auto &stack = stackFor(page);
    if (stack.peek().isEmpty()) return;
    stack.update([route](QList<KresNavStackEntry> &list) { list.last().route = route; });
}

void KresNavStackController::onClose()
{
    for (auto &o : m_observers)
        if (o) o->m_controller = nullptr;
    for (auto &s : m_stacks) s->clear();
}

// ---- KresPageActions ---------------------------------------------------------------------------

namespace {
struct Registration {
    const void *owner;
    QList<HeaderAction> actions;
};
QList<Registration> &registrations()
{
    static QList<Registration> list;
    return list;
}
} // namespace

Rx<int> &KresPageActions::revision()
{
    static Rx<int> r{0};
    return r;
}

void KresPageActions::registerActions(const void *owner, const QList<HeaderAction> &actions)
{
    registrations().removeIf([owner](const Registration &r) { return r.owner == owner; });
    registrations().append({owner, actions});
    revision() = revision().peek() + 1;
}

void KresPageActions::unregister(const void *owner)
{
    if (registrations().removeIf([owner](const Registration &r) { return r.owner == owner; }) == 0) return;
    revision() = revision().peek() + 1;
}

QList<HeaderAction> KresPageActions::actionsFor(KresPage page)
{
    if (page != KresPage::home || registrations().isEmpty()) return {};
    return registrations().last().actions;
}

void KresPageActions::_resetForTests()
{
    registrations().clear();
    revision() = revision().peek() + 1;
}

// ---- KresTabNavigator --------------------------------------------------------------------------

namespace {
// Every tab navigator alive, oldest first.
QList<QPointer<KresTabNavigator>> &liveTabs()
{
    static QList<QPointer<KresTabNavigator>> list;
    return list;
}
} // namespace

KresTabNavigator::KresTabNavigator(KresPage page, PageBuilder root, QWidget *parent)
    : QWidget(parent), m_page(page)
{
    liveTabs().append(this);
    setObjectName(QStringLiteral("kresTab_") + KresPages::name(page));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(this);
    m_navigator->setObjectName(QStringLiteral("kresTabNavigator_") + KresPages::name(page));
    // The pages of a tab keep their controllers as long as the home does.
    m_navigator->setScopeMode(Navigator::ScopeMode::Enclosing);
    m_navigator->setId(navigatorId(page));
    m_observer = KresNavStackController::instance().observerFor(page);
    m_navigator->addObserver(m_observer.get());
    l->addWidget(m_navigator);
    PushOptions options;
    options.transition = Transition::None;
    options.durationMs = 0;
    auto navigation = m_navigator->to(std::move(root), QString::fromLatin1(kRootRoute), options);
    Q_UNUSED(navigation)
}

KresTabNavigator::~KresTabNavigator()
{
    liveTabs().removeIf([this](const QPointer<KresTabNavigator> &t) { return t.isNull() || t.data() == this; });
    m_navigator->removeObserver(m_observer.get());
    m_navigator->setId(-1);
    // The id goes back to the newest tab of this page that is still alive.
    for (auto it = liveTabs().crbegin(); it != liveTabs().crend(); ++it) {
        if (*it && (*it)->m_page == m_page) {
            if (!Router::nested(navigatorId(m_page))) (*it)->m_navigator->setId(navigatorId(m_page));
            break;
        }
    }
}

int KresTabNavigator::navigatorId(KresPage page) { return kNavigatorIdBase + indexOf(page); }

Navigator *KresTabNavigator::stateOf(KresPage page)
{
    KresTabNavigator *newest = nullptr;
    for (auto it = liveTabs().crbegin(); it != liveTabs().crend(); ++it) {
        KresTabNavigator *t = it->data();
        if (!t || t->m_page != page) continue;
        if (!newest) newest = t;
        if (t->isVisible()) return t->m_navigator;
    }
    return newest ? newest->m_navigator : Router::nested(navigatorId(page));
}

KresTabNavigator *KresTabNavigator::visibleTabOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *t = qobject_cast<const KresTabNavigator *>(w)) {
            if (!t->isVisible()) return nullptr;
            return const_cast<KresTabNavigator *>(t);
        }
    }
    return nullptr;
}

// ---- KresNav -----------------------------------------------------------------------------------

std::optional<KresPage> KresNav::_activeTab()
{
    if (auto nav = Di::findShared<KresNavController>()) return nav->current.peek();
    return std::nullopt;
}

QWidget *KresNav::_resolveRoute(const QString &routeName)
{
    if (const auto def = Router::find(routeName)) {
        if (def->binding) def->binding();
        return def->page();
    }
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("kresRouteNotFound"));
    auto *l = new QVBoxLayout(page);
    auto *text = new QLabel(QStringLiteral("Sayfa bulunamadı: ") + routeName, page);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    l->addWidget(text);
    return page;
}

std::optional<QCoro::Task<QVariant>> KresNav::push(QWidget *context, const QString &routeName, const QString &title,
                                                   Options options)
{
    const QWidget *where = context ? context : Router::root();
    const bool narrow = where && ResponsiveContext::isMobile(where);
    if (narrow) {
        if (!options.builder) return Router::toNamed(routeName);
        PushOptions po;
        po.transition = Transition::RightToLeftWithFade;
        return Router::to(options.builder, routeName, po);
    }
    std::optional<KresPage> tab;
    Navigator *nav = nullptr;
    if (KresTabNavigator *shown = KresTabNavigator::visibleTabOf(context)) {
        // The page was asked for from a tab on screen: it opens there, not in a hidden one.
        tab = shown->page();
        nav = shown->navigator();
    } else {
        tab = _activeTab();
        if (!tab) return std::nullopt;
        nav = KresTabNavigator::stateOf(*tab);
    }
    if (!nav) return std::nullopt;
    auto &stacks = KresNavStackController::instance();
    const QList<KresNavStackEntry> &stack = stacks.stackFor(*tab).peek();
    if (!stack.isEmpty() && stack.last().routeName == routeName) return completedWithoutValue();

    PageBuilder builder = options.builder;
    if (!builder) builder = [routeName] { return _resolveRoute(routeName); };
    stacks.pushEntry(*tab, KresNavStackEntry{routeName, title, options.icon, 0, options.fromSidebar});
    PushOptions po;
    po.transition = Transition::None;
    po.durationMs = 0;
    auto navigation = nav->to(std::move(builder), routeName, po);
    stacks._setLastRoute(*tab, nav->current().key);
    return navigation;
}

std::optional<QCoro::Task<QVariant>> KresNav::push(QWidget *context, const QString &routeName, const QString &title)
{
    return push(context, routeName, title, Options{});
}

void KresNav::popToRoot(KresPage page)
{
    Navigator *nav = KresTabNavigator::stateOf(page);
    if (!nav) return;
    const QString root = QString::fromLatin1(KresTabNavigator::kRootRoute);
    nav->until([&root](const QString &name) { return name == root; });
}

void KresNav::popToRoute(KresPage page, quint64 route)
{
    if (Navigator *nav = KresTabNavigator::stateOf(page)) nav->untilRoute(route);
}

// ---- KresPageRegistry --------------------------------------------------------------------------

QHash<int, PageBuilder> &KresPageRegistry::tabs()
{
    static QHash<int, PageBuilder> map;
    return map;
}

QHash<QString, PageBuilder> &KresPageRegistry::inlines()
{
    static QHash<QString, PageBuilder> map;
    return map;
}

void KresPageRegistry::setTabRoot(KresPage page, PageBuilder builder) { tabs().insert(indexOf(page), std::move(builder)); }
PageBuilder KresPageRegistry::tabRoot(KresPage page) { return tabs().value(indexOf(page)); }
void KresPageRegistry::setInlinePage(const QString &routeName, PageBuilder builder)
{
    inlines().insert(routeName, std::move(builder));
}
PageBuilder KresPageRegistry::inlinePage(const QString &routeName) { return inlines().value(routeName); }
void KresPageRegistry::_resetForTests()
{
    tabs().clear();
    inlines().clear();
}
