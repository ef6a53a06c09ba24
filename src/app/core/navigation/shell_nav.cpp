/*
 * Turns a table of routes into pages and keeps those pages on nested navigators, one per place of
 * a shell. ShellTable finds a row, runs its binding and calls its builder; ShellArea pushes pages
 * on its navigator and keeps a list of entries in step with it through an observer; ShellKeeper
 * releases the areas shown longest ago. An area can therefore exist without a navigator, and code
 * that needs one goes through ensureBuilt() or checks for null. Entries of closed pages are
 * removed one event loop turn later than their routes.
 */
#include "app/core/navigation/shell_nav.h"

#include "app/core/navigation/route_hooks.h"
#include "app/core/page/controller_scope.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/shell/header_host.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// ---- ShellRoute / ShellTable -------------------------------------------------------------------

QString ShellRoute::labelFor(const QVariant &arguments) const
{
    if (titleFromArgs) {
        const std::optional<QString> fromArgs = titleFromArgs(arguments);
        // An empty label from the arguments counts as none, so the fixed title remains.
        if (fromArgs && !fromArgs->isEmpty()) return *fromArgs;
    }
    return title;
}

ShellRoute ShellRoute::placeRoot(int place, const QString &title, std::optional<char32_t> icon, Builder page)
{
    ShellRoute r;
    r.place = place;
    r.title = title;
    r.icon = icon;
    r.page = std::move(page);
    r.kind = Kind::placeOnly;
    return r;
}

ShellTable::ShellTable(const QList<ShellRoute> &rows, NotFound notFound) : m_notFound(std::move(notFound))
{
    for (const ShellRoute &row : rows) {
        if (row.kind == ShellRoute::Kind::placeOnly) {
            // Keyed by its place only, so that no name (the empty one included) reaches it.
            ShellRoute r = row;
            r.route.clear();
            m_places.insert(r.place, std::move(r));
            continue;
        }
        // A route name listed twice keeps its first position in the order but takes the contents
        // of its last row.
        if (!m_rows.contains(row.route)) m_order.append(row.route);
        m_rows.insert(row.route, row);
    }
}

const ShellRoute *ShellTable::find(const QString &route) const
{
    auto it = m_rows.constFind(route);
    return it == m_rows.constEnd() ? nullptr : &it.value();
}

const ShellRoute *ShellTable::rootOf(int place) const
{
    // Routes that open only inside a place carry -1, so a negative place must not be looked up: it
    // would match the first of them.
    if (place < 0) return nullptr;
    // When several routes name the same place, the first in table order is its root.
    for (const QString &name : m_order) {
        const ShellRoute *row = find(name);
        if (row && row->place == place) return row;
    }
    auto it = m_places.constFind(place);
    return it == m_places.constEnd() ? nullptr : &it.value();
}

ShellRoute *ShellTable::rootRow(int place) { return const_cast<ShellRoute *>(std::as_const(*this).rootOf(place)); }

bool ShellTable::setPage(const QString &route, ShellRoute::Builder page, std::function<void()> binding)
{
    auto it = m_rows.find(route);
    if (it == m_rows.end()) return false;
    it->page = std::move(page);
    // The binding is replaced together with the page, so a call that leaves it out clears one
    // supplied earlier.
    it->binding = std::move(binding);
    return true;
}

bool ShellTable::setActions(const QString &route, std::function<QList<HeaderAction>()> actions)
{
    auto it = m_rows.find(route);
    if (it == m_rows.end()) return false;
    it->actions = std::move(actions);
    return true;
}

bool ShellTable::setPlacePage(int place, ShellRoute::Builder page, std::function<void()> binding)
{
    ShellRoute *row = rootRow(place);
    if (!row) return false;
    row->page = std::move(page);
    row->binding = std::move(binding);
    return true;
}

bool ShellTable::setPlaceActions(int place, std::function<QList<HeaderAction>()> actions)
{
    ShellRoute *row = rootRow(place);
    if (!row) return false;
    row->actions = std::move(actions);
    return true;
}

QWidget *ShellTable::build(const QString &route, const QVariant &arguments) const
{
    return buildRow(find(route), route, arguments);
}

QWidget *ShellTable::buildRoot(int place, const QVariant &arguments) const
{
    const ShellRoute *row = rootOf(place);
    // The name serves only the not-found page: the route if there is one, else the row's title,
    // else the place number, such as "3".
    return buildRow(row, row && !row->route.isEmpty() ? row->route : (row ? row->title : QString::number(place)),
                    arguments);
}

std::optional<QList<HeaderAction>> ShellTable::actionsOnTop(int place, const QList<ShellEntry> &entries) const
{
    // The root's actions apply only while no page is open above it; an entry whose route has no
    // row gives none.
    const ShellRoute *row = entries.isEmpty() ? rootOf(place) : find(entries.last().route);
    if (!row || !row->actions) return std::nullopt;
    return row->actions();
}

QWidget *ShellTable::buildRow(const ShellRoute *row, const QString &route, const QVariant &arguments) const
{
    const auto notFound = [this, &route] { return m_notFound ? m_notFound(route) : ShellNav::notFoundPage(route); };
    // Checked before the binding runs, so a row without a page registers no controllers.
    if (!row || !row->page) return notFound();
    // Copies: a binding may supply further pages and so change the table.
    const auto binding = row->binding;
    // Taken before the binding runs: a page that the binding sets for this same row is used from
    // the next build on.
    const auto page = row->page;
    if (binding) binding();
    QWidget *built = page(arguments);
    return built ? built : notFound();
}

// ---- ShellArea ---------------------------------------------------------------------------------

class ShellArea::Observer : public RouteObserver {
public:
    explicit Observer(ShellArea *area) : m_area(area) {}
    // A push only reports the change, since open() adds the entry itself; the other three events
    // also drop the entry of the route that went.
    void didPush(const RouteInfo &, const RouteInfo &) override { m_area->changed(); }
    void didPop(const RouteInfo &route, const RouteInfo &) override { left(route); }
    void didReplace(const RouteInfo &, const RouteInfo &oldRoute) override { left(oldRoute); }
    void didRemove(const RouteInfo &route, const RouteInfo &) override { left(route); }

private:
    void left(const RouteInfo &route)
    {
        if (route.isValid()) m_area->routeLeft(route.key);
        m_area->changed();
    }
    ShellArea *m_area;
};

ShellArea::ShellArea(int place, Options options, QWidget *parent)
    : QWidget(parent), m_place(place), m_options(std::move(options)), m_observer(std::make_unique<Observer>(this))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (!m_options.lazy) ensureBuilt();
}

ShellArea::~ShellArea()
{
    if (!m_navigator) return;
    // The navigator is a child widget, deleted by the QWidget destructor after this class's
    // members are gone. Without this it would still point to a destroyed observer.
    m_navigator->removeObserver(m_observer.get());
    if (m_options.navigatorId >= 0) m_navigator->setId(-1);
}

void ShellArea::ensureBuilt()
{
    if (m_navigator) return;
    m_buildOnShow = false;
    m_navigator = new Navigator(this);
    m_navigator->setObjectName(m_options.navigatorName);
    // The pages of a place keep their controllers as long as the shell does.
    m_navigator->setScopeMode(Navigator::ScopeMode::Enclosing);
    if (m_options.navigatorId >= 0) m_navigator->setId(m_options.navigatorId);
    // Attached before the first page is pushed, so that this push is reported too. An area built
    // in its constructor has no change callback yet at that point.
    m_navigator->addObserver(m_observer.get());
    if (m_options.headerHost)
        m_holder = new HeaderHost(m_navigator, this);
    else
        m_holder = m_navigator;
    layout()->addWidget(m_holder);
    // Built from the area's show: the layout would show the holder only on the next turn.
    if (isVisible()) m_holder->show();
    PushOptions po;
    po.transition = Transition::None;
    po.durationMs = 0;
    auto navigation = m_navigator->to(m_options.root, m_options.rootName, po);
    Q_UNUSED(navigation)
}

void ShellArea::buildForShow()
{
    if (m_navigator) return;
    // The window is asked as well, because the area about to be shown may itself still be hidden
    // in a shell that is on screen.
    if (isVisible() || window()->isVisible())
        ensureBuilt();
    else
        m_buildOnShow = true;
}

void ShellArea::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_buildOnShow) ensureBuilt();
}

bool ShellArea::release()
{
    if (!m_navigator || isVisible() || holdsInput()) return false;
    // Cleared first, so that whatever the teardown calls already sees an area that is not built.
    Navigator *nav = std::exchange(m_navigator, nullptr);
    QWidget *holder = m_holder ? m_holder.data() : nav;
    m_holder = nullptr;
    // Detached before the pages go, so their end is not reported route by route; the entries are
    // cleared in one step below.
    nav->removeObserver(m_observer.get());
    // The old navigator lives until the event loop deletes it, and the area may be built again
    // before that under the same id.
    if (m_options.navigatorId >= 0) nav->setId(-1);
    layout()->removeWidget(holder);
    holder->hide();
    // Its controllers end now, so that the place built again gets fresh ones.
    ControllerScope::endUnder(holder);
    // From the event loop: a page's own code may be what is running now.
    holder->deleteLater();
    m_entries.clear();
    return true;
}

namespace {
constexpr const char *kHoldsInput = "shellHoldsInput";

// Only editable fields with modified, non-empty text count. QLineEdit clears its modified flag in
// setText(), so a line filled in by code is not taken for typing, and neither is one the user
// emptied again.
bool typedText(const QWidget *w)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly() && e->isModified() && !e->text().isEmpty();
    if (const auto *e = qobject_cast<const QTextEdit *>(w))
        return !e->isReadOnly() && e->document()->isModified() && !e->document()->isEmpty();
    if (const auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return !e->isReadOnly() && e->document()->isModified() && !e->document()->isEmpty();
    return false;
}
} // namespace

bool ShellArea::holdsInput() const
{
    if (!m_navigator) return false;
    // This searches all descendants of the navigator, not just the page on top.
    const QList<QWidget *> widgets = m_navigator->findChildren<QWidget *>();
    return std::any_of(widgets.begin(), widgets.end(),
                       [](const QWidget *w) { return w->property(kHoldsInput).toBool() || typedText(w); });
}

void ShellArea::markHoldsInput(QWidget *widget, bool holds)
{
    if (widget) widget->setProperty(kHoldsInput, holds);
}

QCoro::Task<QVariant> ShellArea::open(PageBuilder page, ShellEntry entry, PushOptions options)
{
    ensureBuilt();
    const QString name = entry.route;
    // Appended before the push, with its key not yet set, so that a change callback run by the
    // push already finds the new entry.
    m_entries.append(std::move(entry));
    auto navigation = m_navigator->to(std::move(page), name, std::move(options));
    // The route exists once `to` returned: the entry learns which one it is.
    const quint64 key = m_navigator->current().key;
    m_entries.update([key](QList<ShellEntry> &list) {
        if (!list.isEmpty()) list.last().key = key;
    });
    return navigation;
}

bool ShellArea::canPop() const { return m_navigator && m_navigator->canPop(); }

bool ShellArea::popTop()
{
    if (!canPop()) return false;
    return m_navigator->back();
}

void ShellArea::popToRoot()
{
    // The predicate accepts no route, so no name stops the popping early.
    if (m_navigator) m_navigator->until([](const QString &) { return false; });
}

void ShellArea::popTo(quint64 key)
{
    if (m_navigator) m_navigator->untilRoute(key);
}

void ShellArea::routeLeft(quint64 key)
{
    QPointer<ShellArea> self(this);
    QTimer::singleShot(0, this, [self, key] {
        if (!self) return;
        auto &entries = self->m_entries;
        // Compared by key, not by name, because the same route may be open twice. A route without
        // an entry, such as the root, leaves the list untouched.
        const bool present = std::any_of(entries.peek().begin(), entries.peek().end(),
                                         [key](const ShellEntry &e) { return e.key == key; });
        if (present) entries.removeIf([key](const ShellEntry &e) { return e.key == key; });
    });
}

void ShellArea::changed()
{
    if (m_onChanged) m_onChanged();
}

ShellArea *ShellArea::enclosing(const QWidget *widget)
{
    // Begins with the widget itself, so an area is its own enclosing area.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *a = qobject_cast<const ShellArea *>(w)) return const_cast<ShellArea *>(a);
    return nullptr;
}

bool ShellArea::event(QEvent *e)
{
    // The window's Escape shortcut (it closes dialogs) would take the key first: claim it while
    // this area has a page to go back from.
    if (m_options.escapePops && e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier && canPop()) {
            // Once the override is accepted, Qt delivers Escape as an ordinary key press; if no
            // page takes it, it reaches keyPressEvent() below.
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void ShellArea::keyPressEvent(QKeyEvent *e)
{
    if (m_options.escapePops && e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // On the first page nothing is popped, yet the key is still accepted and goes no further
        // up.
        popTop();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---- ShellKeeper ------------------------------------------------------------------------------

int ShellKeeper::recentKept = 2;

ShellKeeper::ShellKeeper(QObject *parent) : QObject(parent) {}

void ShellKeeper::show(ShellArea *area)
{
    if (!area) return;
    area->buildForShow();
    // Removing the area before it is put in front keeps it in the list once; areas already
    // destroyed are dropped in the same pass.
    m_order.removeIf([area](const QPointer<ShellArea> &a) { return a.isNull() || a.data() == area; });
    m_order.prepend(area);
    if (m_trimQueued) return;
    // Several calls in one turn share a single trim, which then works on the final order.
    m_trimQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_trimQueued = false;
        trim();
    });
}

QList<ShellArea *> ShellKeeper::order() const
{
    QList<ShellArea *> out;
    for (const QPointer<ShellArea> &a : m_order)
        if (a && a->isBuilt()) out.append(a.data());
    return out;
}

void ShellKeeper::trim()
{
    // With recentKept at 2 and the order A, B, C, D, E, where A is shown and D holds input: B and
    // C raise the count to 2, D refuses release and stays uncounted, and E is released.
    int kept = 0;
    QList<QPointer<ShellArea>> still;
    for (int i = 0; i < m_order.size(); ++i) {
        ShellArea *a = m_order[i].data();
        if (!a) continue;
        if (!a->isBuilt()) {
            // The shown area of a shell not on screen yet: built at its show.
            if (i == 0) still.append(a);
            // An area that is not built has nothing to release; show() lists it again when it is
            // next chosen.
            continue;
        }
        const bool shown = i == 0 || a->isVisible();
        // The release comes last in the condition because it does the work: it must run only for a
        // hidden area beyond the kept ones, and a refusal falls through to keeping it.
        if (!shown && kept >= recentKept && a->release()) continue;
        // Kept; one holding input past the kept ones does not count.
        if (!shown && kept < recentKept) ++kept;
        still.append(a);
    }
    m_order = std::move(still);
}

// ---- ShellNav ----------------------------------------------------------------------------------

void ShellNav::refreshShownAfterSwitch(const RefreshKey &key)
{
    // A turn later: the switch shows the place's area (and builds it the first time) first.
    QTimer::singleShot(0, qApp, [key] { PageRefresh::gorunenleriTazele(false, RefreshRegistry::sayfa(key)); });
}

bool ShellNav::isNarrow(const QWidget *context)
{
    const QWidget *where = context ? context : Router::root();
    return where && ResponsiveContext::isMobile(where);
}

ShellArea *ShellNav::targetArea(const QWidget *context, ShellArea *active)
{
    ShellArea *area = ShellArea::enclosing(context);
    // A page in a place the user has left may still ask to open another; its hidden area is passed
    // over for the active one.
    if (area && area->isVisible()) return area;
    return active;
}

bool ShellNav::closePage(const QWidget *widget, const QVariant &result)
{
    if (!widget) return false;
    Navigator *nav = RouteHooks::nearestNavigator(widget);
    // The first page of a navigator cannot be popped, so a widget on it gets false.
    if (!nav || !nav->canPop()) return false;
    // Only the page on top: a late answer of a page below must not close the one above it.
    const QWidget *top = nav->currentPage();
    if (!top || (top != widget && !top->isAncestorOf(widget))) return false;
    return nav->back(result);
}

QList<BreadcrumbSegment> ShellNav::breadcrumb(const QList<BreadcrumbSegment> &base, const QList<ShellEntry> &entries,
                                             const std::function<void(quint64)> &onTap)
{
    QList<BreadcrumbSegment> out = base;
    for (int i = 0; i < entries.size(); ++i) {
        const ShellEntry &e = entries[i];
        BreadcrumbSegment s;
        s.label = e.title;
        s.icon = e.icon;
        // With one base segment and the entries X and Y, the result has three segments, and of the
        // two entries only X can be tapped.
        if (i + 1 < entries.size() && onTap) {
            // The callback carries the key by value, so it still names the same page after the
            // entries change.
            const quint64 key = e.key;
            s.onTap = [onTap, key] { onTap(key); };
        }
        out.append(s);
    }
    return out;
}

QWidget *ShellNav::notFoundPage(const QString &route)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("shellRouteNotFound"));
    auto *l = new QVBoxLayout(page);
    auto *text = new QLabel(QStringLiteral("Sayfa bulunamadı: ") + route, page);
    // Without this QLabel guesses the format and would render a route name that looks like markup.
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    l->addWidget(text);
    return page;
}
