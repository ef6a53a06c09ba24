/*
 * Opens nursery pages in the right place and mirrors what each tab holds into a reactive stack per
 * page. KresNav::push picks full-screen or tab opening from the window width. In a tab, ShellArea
 * changes its entries, the listener set up by KresTabNavigator passes them to
 * KresNavStackController::_show, and the header and breadcrumb read the result. The list of live
 * tabs decides which navigator serves a page when several exist, so construction and destruction
 * order matters: a dying tab must leave that list before its page is handed to another.
 */
#include "app/modules/kres/navigation/kres_nav.h"

#include "app/core/navigation/shell_page_actions.h"

#include "app/core/responsive/breakpoints.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QLabel>

#include <algorithm>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Ids are this base plus the page's index: home gets 5100 and bildirimler, at index 6, gets 5106.
constexpr int kNavigatorIdBase = 5100;

// The enum value doubles as the slot in m_stacks, so values must run from 0 without gaps and the
// array's size of 7 must grow with the enum.
int indexOf(KresPage page) { return int(page); }

// Gives callers of push something to await when the route was already on top and nothing was
// opened.
QCoro::Task<QVariant> completedWithoutValue() { co_return QVariant(); }
} // namespace

// ---- KresNavStackController --------------------------------------------------------------------

KresNavStackController::KresNavStackController()
{
    // Every slot is filled here because stackFor dereferences it without a null check.
    for (KresPage page : KresPages::all()) m_stacks[indexOf(page)] = std::make_unique<RxList<KresNavStackEntry>>();
}

KresNavStackController &KresNavStackController::instance()
{
    return Di::findOrPut<KresNavStackController>(Di::PutOptions{.permanent = true});
}

RxList<KresNavStackEntry> &KresNavStackController::stackFor(KresPage page) { return *m_stacks[indexOf(page)]; }

QList<BreadcrumbSegment> KresNavStackController::breadcrumbFor(KresPage page, const QList<BreadcrumbSegment> &base,
                                                               const std::function<void(quint64)> &onTap)
{
    QList<ShellEntry> entries;
    // The field names cross over: routeName goes into route, and the numeric route goes into key.
    // _show does the reverse.
    for (const KresNavStackEntry &e : stackFor(page)())
        entries.append(ShellEntry{.route = e.routeName, .title = e.title, .icon = e.icon, .key = e.route});
    return ShellNav::breadcrumb(base, entries, onTap);
}

void KresNavStackController::clearAll()
{
    // The tab's entries go along with the stacks, because _show copies the whole list: entries
    // left in the tab would come back with its next change. The second loop also covers pages that
    // have no live tab.
    for (KresPage page : KresPages::all())
        if (KresTabNavigator *tab = KresTabNavigator::tabOf(page)) tab->clearEntries();
    for (auto &s : m_stacks) s->clear();
}

void KresNavStackController::_show(KresPage page, const QList<ShellEntry> &entries)
{
    if (isClosed()) return;
    QList<KresNavStackEntry> stack;
    for (const ShellEntry &e : entries) stack.append(KresNavStackEntry{e.route, e.title, e.icon, e.key, e.fromSidebar});
    // Assigning only on a difference spares the stack's listeners. The comparison covers all five
    // fields, so the same route name opened under another key still counts as a change.
    if (stack != stackFor(page).peek()) stackFor(page).assign(std::move(stack));
}

void KresNavStackController::onClose()
{
    for (auto &s : m_stacks) s->clear();
}

// ---- KresPageActions ---------------------------------------------------------------------------

namespace {
ShellPageActions &registry()
{
    static ShellPageActions r;
    return r;
}
} // namespace

Rx<int> &KresPageActions::revision() { return registry().revision(); }

void KresPageActions::registerActions(const void *owner, const QList<HeaderAction> &actions)
{
    registry().registerActions(owner, int(KresPage::home), actions);
}

void KresPageActions::unregister(const void *owner) { registry().unregister(owner); }

QList<HeaderAction> KresPageActions::actionsFor(KresPage page) { return registry().actionsFor(int(page)); }

void KresPageActions::_resetForTests() { registry().clear(); }

// ---- KresTabNavigator --------------------------------------------------------------------------

namespace {
// Every tab navigator alive, oldest first.
QList<QPointer<KresTabNavigator>> &liveTabs()
{
    // QPointer turns null when its widget is destroyed, so readers of the list test each item
    // before use.
    static QList<QPointer<KresTabNavigator>> list;
    return list;
}
} // namespace

KresTabNavigator::KresTabNavigator(KresPage page, PageBuilder root, QWidget *parent)
    : ShellArea(int(page),
                {.navigatorName = QStringLiteral("kresTabNavigator_") + KresPages::name(page),
                 .navigatorId = navigatorId(page),
                 .root = std::move(root),
                 .rootName = QString::fromLatin1(kRootRoute),
                 .lazy = true},
                parent),
      m_page(page)
{
    setObjectName(QStringLiteral("kresTab_") + KresPages::name(page));
    liveTabs().append(this);
    // Creates the controller up front, since the listener below only looks it up and would
    // otherwise drop the changes.
    KresNavStackController::instance();
    // The listener captures the page by value and finds the controller at each change, so it holds
    // no pointer to this tab and does nothing once the controller is gone.
    m_entries = entries().listen([page](const QList<ShellEntry> &list) {
        if (auto stacks = Di::findShared<KresNavStackController>()) stacks->_show(page, list);
    });
}

KresTabNavigator::~KresTabNavigator()
{
    // Cancelled first, so nothing that happens to the entries during teardown reaches the page's
    // stack.
    m_entries.cancel();
    // The tab takes itself out before tabOf runs below, which could otherwise return the object
    // being destroyed.
    liveTabs().removeIf([this](const QPointer<KresTabNavigator> &t) { return t.isNull() || t.data() == this; });
    // Gives up the page's id, so that the Router::nested check below is not answered by this
    // navigator.
    if (navigator()) navigator()->setId(-1);
    // The id, and the page's stack, go back to the newest tab of this page that is still alive.
    if (KresTabNavigator *older = tabOf(m_page)) {
        // tabOf prefers a visible tab to a newer hidden one. The id moves only when no navigator
        // holds it, so a tab that already took it over keeps it.
        if (!Router::nested(navigatorId(m_page)) && older->navigator()) older->navigator()->setId(navigatorId(m_page));
        if (auto stacks = Di::findShared<KresNavStackController>()) stacks->_show(m_page, older->entries().peek());
    }
}

int KresTabNavigator::navigatorId(KresPage page) { return kNavigatorIdBase + indexOf(page); }

KresTabNavigator *KresTabNavigator::tabOf(KresPage page)
{
    KresTabNavigator *newest = nullptr;
    // Walks from newest to oldest. With an older home on screen and a newer one hidden, the older
    // is returned; with both hidden, the newer is.
    for (auto it = liveTabs().crbegin(); it != liveTabs().crend(); ++it) {
        KresTabNavigator *t = it->data();
        if (!t || t->m_page != page) continue;
        if (!newest) newest = t;
        if (t->isVisible()) return t;
    }
    return newest;
}

Navigator *KresTabNavigator::stateOf(KresPage page)
{
    KresTabNavigator *tab = tabOf(page);
    return tab ? tab->navigator() : nullptr;
}

KresTabNavigator *KresTabNavigator::visibleTabOf(const QWidget *widget)
{
    // The search starts at the widget itself and the nearest tab decides: if that one is hidden
    // the answer is null, even when an outer tab is visible. A null widget gives null too.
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

QWidget *KresNav::_resolveRoute(const QString &routeName) { return KresRoutes::build(routeName); }

std::optional<QCoro::Task<QVariant>> KresNav::push(QWidget *context, const QString &routeName, const QString &title,
                                                   Options options)
{
    // A page of the nursery table is built from its row; other names go to the application's table.
    if (!options.builder && KresRoutes::hasPage(routeName))
        options.builder = [routeName] { return KresRoutes::build(routeName); };
    if (ShellNav::isNarrow(context)) {
        // No builder by now means the nursery table has no page for this name, so the
        // application's router opens it by name.
        if (!options.builder) return Router::toNamed(routeName);
        PushOptions po;
        po.transition = Transition::RightToLeftWithFade;
        return Router::to(options.builder, routeName, po);
    }
    // A page asked for from a tab on screen opens there, never in a hidden one.
    KresTabNavigator *tab = KresTabNavigator::visibleTabOf(context);
    if (!tab) {
        // The context lies in no visible tab, so the shell's current page chooses one. Without a
        // registered KresNavController there is no current page and the caller gets nullopt.
        const std::optional<KresPage> active = _activeTab();
        if (!active) return std::nullopt;
        tab = KresTabNavigator::tabOf(*active);
    }
    if (!tab) return std::nullopt;
    const QList<ShellEntry> &entries = tab->entries().peek();
    // Only the top entry is compared. With a, b open, pushing b does nothing, while pushing a
    // opens it a second time on top.
    if (!entries.isEmpty() && entries.last().route == routeName) return completedWithoutValue();

    PageBuilder builder = options.builder;
    if (!builder) builder = [routeName] { return _resolveRoute(routeName); };
    PushOptions po;
    // Inside a tab the page is swapped at once, unlike the slide and fade used for full-screen
    // routes.
    po.transition = Transition::None;
    po.durationMs = 0;
    return tab->open(std::move(builder),
                     ShellEntry{.route = routeName, .title = title, .icon = options.icon, .fromSidebar = options.fromSidebar},
                     po);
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
    // The root route bears the name passed as rootName in the constructor, so popping stops there
    // and the root page stays.
    nav->until([&root](const QString &name) { return name == root; });
}

void KresNav::popToRoute(KresPage page, quint64 route)
{
    // The route is an entry's key, the same number breadcrumbFor hands to onTap, so a tapped
    // segment can be passed straight in.
    if (Navigator *nav = KresTabNavigator::stateOf(page)) nav->untilRoute(route);
}
