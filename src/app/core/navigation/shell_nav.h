#pragma once
// The one engine behind every role shell. A role declares its shell as a table of routes (route
// name, place in the shell, title, icon, page, binding); each place of the shell (a tab or a
// sidebar section) owns a ShellArea: a nested navigator whose pages stay alive while the user
// is elsewhere, with the entries (title, icon, arguments) that the header's breadcrumb shows.
// A ShellKeeper keeps the pages of the area shown and of the few shown last before it; older
// areas give their pages up and build them again when shown.
// ShellNav holds what every shell does the same way: closing the page a widget is on, choosing
// the area a page opens in, the refresh and usage report when the current place changes.
#include "app/core/refresh/refresh_registry.h"
#include "app/core/shell/page_header.h"
#include "platform/reactive/async.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"
#include "platform/router/route.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class Navigator;
struct ShellEntry;

// One row of a role's shell table: a route, or the root of a place that has no route of its
// own (a tab whose first page is reached only by choosing the tab).
struct ShellRoute {
    using Builder = std::function<QWidget *(const QVariant &arguments)>;
    enum class Kind { route, placeOnly };

    QString route;                            // an AppRoutes name
    int place = -1;                           // the place whose root it is; -1 when only opened inside one
    QString title;                            // breadcrumb and header label
    std::optional<char32_t> icon;
    Builder page;                             // empty until the feature that builds it supplies it
    std::function<void()> binding;            // registers the page's controllers before it is built
    // A label taken from the route's arguments (a child's name); used when non-empty.
    std::function<std::optional<QString>(const QVariant &arguments)> titleFromArgs;
    // Header actions while the route is on top of its area.
    std::function<QList<HeaderAction>()> actions;
    Kind kind = Kind::route;

    // The root of `place` without a route: no name opens it, only the place does.
    static ShellRoute placeRoot(int place, const QString &title, std::optional<char32_t> icon = std::nullopt,
                                Builder page = {});

    QString labelFor(const QVariant &arguments) const;
};

// A role's table. Lookup is by exact, case-sensitive name; place-only rows have no name and are
// found only through their place.
class ShellTable {
public:
    using NotFound = std::function<QWidget *(const QString &route)>;

    ShellTable() = default;
    explicit ShellTable(const QList<ShellRoute> &rows, NotFound notFound = {});

    // The route names, in table order (place-only rows have none).
    const QStringList &routes() const { return m_order; }
    // The routed row of a name, or null (never a place-only row).
    const ShellRoute *find(const QString &route) const;
    // The root of `place`: the route whose place it is, else the place-only row; or null.
    const ShellRoute *rootOf(int place) const;
    // Supply a row's page (and binding) or its header actions; false for a name without a row.
    bool setPage(const QString &route, ShellRoute::Builder page, std::function<void()> binding = {});
    bool setActions(const QString &route, std::function<QList<HeaderAction>()> actions);
    // The same for the root of a place; false for a place without a root.
    bool setPlacePage(int place, ShellRoute::Builder page, std::function<void()> binding = {});
    bool setPlaceActions(int place, std::function<QList<HeaderAction>()> actions);
    // The page of a route for these arguments, after its binding; the "not found" page for a
    // name without a row or a row without a page.
    QWidget *build(const QString &route, const QVariant &arguments) const;
    // The root page of a place, after its binding; the "not found" page when it has none.
    QWidget *buildRoot(int place, const QVariant &arguments = {}) const;
    // The header actions of the page on top of a place: the row of the newest entry when it
    // names one, else the place's root. None when that row has no actions column.
    std::optional<QList<HeaderAction>> actionsOnTop(int place, const QList<ShellEntry> &entries) const;

private:
    ShellRoute *rootRow(int place);
    QWidget *buildRow(const ShellRoute *row, const QString &name, const QVariant &arguments) const;

    QStringList m_order;
    QHash<QString, ShellRoute> m_rows;
    QHash<int, ShellRoute> m_places;
    NotFound m_notFound;
};

// One page opened inside an area, above the area's root.
struct ShellEntry {
    QString route;                            // the name it was opened under
    QString title;
    std::optional<char32_t> icon;
    QVariant arguments;
    quint64 key = 0;                          // its route on the area's navigator (RouteInfo::key)
    bool fromSidebar = false;
    bool operator==(const ShellEntry &) const = default;
};

// The nested navigator of one place, with the entries of the pages opened above its root.
class ShellArea : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString navigatorName;                // object name of the nested navigator
        int navigatorId = -1;                 // Router::nested id; -1 for none
        PageBuilder root;                     // the place's first page
        QString rootName;                     // the route name of that first page
        bool lazy = false;                    // build the navigator on ensureBuilt(), not now
        bool escapePops = false;              // Escape that no page took goes back one page
        bool headerHost = false;              // pages inside publish no header: the shell does
    };

    ShellArea(int place, Options options, QWidget *parent = nullptr);
    ~ShellArea() override;

    int place() const { return m_place; }
    Navigator *navigator() const { return m_navigator; }
    bool isBuilt() const { return m_navigator != nullptr; }
    void ensureBuilt();
    // Builds now when the shell is on screen, else at the area's first show: a shell still being
    // built gets its first page once it stands in its window, so the page is styled once.
    void buildForShow();

    // Gives up the navigator with every page on it, and the entries; the next ensureBuilt()
    // builds the first page again. The pages' controllers stay with the shell, so a page built
    // again shows what they hold. Nothing happens, and false, while the area is on screen or
    // holds input.
    bool release();
    // Whether a page of the area holds input that releasing would lose: a field still showing
    // text the user typed, or a widget marked with markHoldsInput.
    bool holdsInput() const;
    // A page says that `widget` holds unsaved input (or no longer does) that its fields do not
    // show as typed text: a draft kept elsewhere, a form half filled with pickers.
    static void markHoldsInput(QWidget *widget, bool holds);

    // The pages above the root, oldest first. An entry leaves once the turn in which its route
    // left the navigator is over (the navigator must not be re-entered while it changes).
    RxList<ShellEntry> &entries() { return m_entries; }
    // Opens a page on top of the area with its entry; completes with the value it closes with.
    QCoro::Task<QVariant> open(PageBuilder page, ShellEntry entry, PushOptions options);
    bool canPop() const;
    bool popTop();
    void popToRoot();
    void popTo(quint64 key);
    // Empties the entries without touching the navigator (logout).
    void clearEntries() { m_entries.clear(); }

    // Called after every change of the navigator's stack, the first page included.
    void setOnChanged(std::function<void()> fn) { m_onChanged = std::move(fn); }

    // The area that shows `widget`, or null.
    static ShellArea *enclosing(const QWidget *widget);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    class Observer;
    void routeLeft(quint64 key);
    void changed();

    int m_place;
    Options m_options;
    Navigator *m_navigator = nullptr;
    QPointer<QWidget> m_holder;               // what the layout holds: the navigator or its header host
    std::unique_ptr<Observer> m_observer;
    RxList<ShellEntry> m_entries;
    std::function<void()> m_onChanged;
    bool m_buildOnShow = false;
};

// Which areas of a shell keep their pages: the one shown and the `recentKept` shown last before
// it. Once the turn is over, older areas are released, except those holding input (they stay
// and do not count).
class ShellKeeper : public QObject {
public:
    explicit ShellKeeper(QObject *parent = nullptr);

    // Areas kept besides the shown one (a setting; benchmarks and tests change it).
    static int recentKept;

    // `area` is shown now (or about to be): built again when it was released, and first in
    // the order.
    void show(ShellArea *area);
    // The built areas, the one shown last first.
    QList<ShellArea *> order() const;

private:
    void trim();

    QList<QPointer<ShellArea>> m_order;
    bool m_trimQueued = false;
};

class ShellNav {
public:
    // Whether `context` (or, without one, the root navigator's window) is a narrow window, where
    // shell pages open as routes over the whole window.
    static bool isNarrow(const QWidget *context);
    // The area a page opened from `context` goes into: the visible area that shows `context`,
    // else `active`.
    static ShellArea *targetArea(const QWidget *context, ShellArea *active);
    // Closes the page `widget` is on, with `result`, wherever it is shown: inside a shell's area
    // or on the root navigator. False when that page is not on top or is the first page.
    static bool closePage(const QWidget *widget, const QVariant &result = {});
    // A bare page that says a route has no page.
    static QWidget *notFoundPage(const QString &route);
    // The breadcrumb of an area: `base`, then one segment per entry (title and icon); all but
    // the last call onTap with that entry's key.
    static QList<BreadcrumbSegment> breadcrumb(const QList<BreadcrumbSegment> &base, const QList<ShellEntry> &entries,
                                               const std::function<void(quint64 key)> &onTap);

    // Once the place just chosen is on screen, the gated refresh of every page shown in it
    // (the place's registered page excepted: it had its own).
    static void refreshShownAfterSwitch(const RefreshKey &key);

    // The current place of a shell: it becomes the refresh registry's active key now and after
    // every change, when the place also gets its gated refresh and `report` is called (usage).
    template <typename Place>
    static void trackPlace(Controller &owner, Rx<Place> &place, std::function<void(Place)> report)
    {
        RefreshRegistry::aktifAnahtar = RefreshKey(place.peek());
        owner.own(place.listen([report = std::move(report)](const Place &p) {
            RefreshRegistry::aktifAnahtar = RefreshKey(p);
            spawnDetached(RefreshRegistry::tazele(RefreshKey(p)), QStringLiteral("shell.nav"));
            refreshShownAfterSwitch(RefreshKey(p));
            if (report) report(p);
        }));
    }
};
