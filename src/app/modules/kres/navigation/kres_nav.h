#pragma once
// Opening pages in the nursery shell. On wide windows every tab of KresPage has a nested
// navigator of its own and a stack of entries that records what was opened there (title, icon,
// whether the sidebar opened it) for the header and breadcrumb; on narrow windows the same
// calls open full-screen routes and leave the stacks alone.
#include "app/core/navigation/shell_nav.h"
#include "app/core/shell/page_header.h"
#include "app/modules/kres/navigation/kres_page.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"
#include "platform/router/route.h"

#include <QCoroTask>
#include <QHash>
#include <QMap>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>

class Navigator;

// One page opened in a tab.
struct KresNavStackEntry {
    QString routeName;               // as given to KresNav::push (an AppRoutes name)
    QString title;
    std::optional<char32_t> icon;
    quint64 route = 0;               // the pushed route on the tab's navigator (RouteInfo::key)
    bool fromSidebar = false;
    bool operator==(const KresNavStackEntry &) const = default;
};

class KresTabNavigator;

// The per-tab stacks the header and breadcrumb read. Permanent: it survives logout, which only
// empties the stacks. A page's stack shows the entries of that page's tab (an area of the shell
// engine) that changed last: the one tab of the home, or, with a home opened inside another,
// the one being used.
class KresNavStackController : public Controller {
public:
    KresNavStackController();

    static KresNavStackController &instance();

    RxList<KresNavStackEntry> &stackFor(KresPage page);
    // `base`, then one segment per entry (title and icon); all but the last call onTap with
    // that entry's route.
    QList<BreadcrumbSegment> breadcrumbFor(KresPage page, const QList<BreadcrumbSegment> &base,
                                           const std::function<void(quint64 route)> &onTap);
    // Empties every stack (navigators are not popped).
    void clearAll();

    // A tab's entries changed: its page's stack shows them.
    void _show(KresPage page, const QList<ShellEntry> &entries);

protected:
    void onClose() override;

private:
    std::array<std::unique_ptr<RxList<KresNavStackEntry>>, 7> m_stacks;
};

// The header actions of the shell's pages; only the home tab ever holds some (the dashboard's).
// Each registration belongs to its owner (the dashboard that made it): the newest one shows,
// and an owner's unregister removes only its own, so a home opened again over a live one
// keeps its actions when either dashboard goes away.
class KresPageActions {
public:
    static void registerActions(const void *owner, const QList<HeaderAction> &actions);
    static void unregister(const void *owner);
    static QList<HeaderAction> actionsFor(KresPage page);
    static void _resetForTests();
    // Changes with every register and unregister (read inside a reactive region to follow them).
    static Rx<int> &revision();
};

// A tab's nested navigator (an area of the shell engine), with its root page at the bottom.
class KresTabNavigator : public ShellArea {
    Q_OBJECT
public:
    KresTabNavigator(KresPage page, PageBuilder root, QWidget *parent = nullptr);
    ~KresTabNavigator() override;

    KresPage page() const { return m_page; }

    // The tab of the page, or null. With more than one home alive (a home opened again over or
    // inside another), the newest one that is shown, else the newest.
    static KresTabNavigator *tabOf(KresPage page);
    // The navigator of tabOf(page), or null.
    static Navigator *stateOf(KresPage page);
    // The tab that shows `widget`, when that tab is on screen; else null.
    static KresTabNavigator *visibleTabOf(const QWidget *widget);
    // The navigator id registered for each page (the key registry).
    static int navigatorId(KresPage page);
    static constexpr const char *kRootRoute = "__kres_tab_root__";

private:
    KresPage m_page;
    Subscription m_entries;
};

class KresNav {
public:
    struct Options {
        PageBuilder builder;                  // builds the page instead of the route tables
        std::optional<char32_t> icon;
        bool fromSidebar = false;
    };

    // Opens a page; none when a wide window has no nursery shell to open it in. On wide windows
    // it opens in the tab that shows `context` (the active tab when `context` is in none). A
    // route already on top of that tab is not opened again (a completed navigation without a
    // value).
    static std::optional<QCoro::Task<QVariant>> push(QWidget *context, const QString &routeName, const QString &title,
                                                     Options options);
    static std::optional<QCoro::Task<QVariant>> push(QWidget *context, const QString &routeName, const QString &title);
    static void popToRoot(KresPage page);
    static void popToRoute(KresPage page, quint64 route);

    static std::optional<KresPage> _activeTab();
    // The page of a route: the nursery table's, else the application's (its binding run
    // first), else a bare "not found" page.
    static QWidget *_resolveRoute(const QString &routeName);
};
