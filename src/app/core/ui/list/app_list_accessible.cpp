/*
 * Builds an accessibility tree for a list whose rows are not widgets. Once install() has
 * registered the factory, Qt gets a ListInterface for an AppListView, which hands out its rows
 * through the view's RowCache; a row reaches its parts through the same cache. Row and part
 * objects hold only the view and their indexes and read the rest from the view on each query, so a
 * change of data needs no new object. rowChanged() goes the other way, sending events for
 * interfaces the cache has already made.
 */
#include "app/core/ui/list/app_list_accessible.h"

#include "app/core/ui/list/app_list.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QPointer>

namespace {

class RowItem;

// The rows' interfaces of one view, made on demand and dropped whenever its rows change: an
// interface stands for a row index, and after a change that index may be another record.
class RowCache : public QObject {
public:
    explicit RowCache(AppListView *view);
    // The ids are registered with Qt rather than owned through the QObject tree, so they have to
    // be released here.
    ~RowCache() override { clear(); }
    QAccessibleInterface *row(int row);
    QAccessibleInterface *part(int row, int part);
    // Tells the clients that asked for row `row` (or its parts) that it changed.
    void changed(int row);
    void clear()
    {
        // The member is emptied before the deletions start, so the hash holds no id of an
        // interface that is already gone.
        const auto ids = std::exchange(m_ids, {});
        for (QAccessible::Id id : ids)
            QAccessible::deleteAccessibleInterface(id);
        const auto parts = std::exchange(m_parts, {});
        for (QAccessible::Id id : parts)
            QAccessible::deleteAccessibleInterface(id);
    }
    static RowCache *of(AppListView *view);

private:
    void watch();
    AppListView *m_view;
    // Becomes null when the model is destroyed, so watch() neither disconnects from a dead object
    // nor takes a new model at the same address for the old one.
    QPointer<QAbstractItemModel> m_model;
    // Ids rather than pointers: Qt answers null for an id it no longer knows, where a stored
    // pointer would dangle.
    QHash<int, QAccessible::Id> m_ids;
    // Keyed by (row, part index within the row).
    QHash<QPair<int, int>, QAccessible::Id> m_parts;
};

// A part of a row (a status chip): a radio button when it is checkable, else a button.
class PartItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PartItem(AppListView *view, int row, int part) : m_view(view), m_row(row), m_part(part) {}

    // The order matters: parts() goes through the view, so it is asked only after the view, the
    // model and the row have passed. Negative indexes are not tested; RowItem::child() keeps them
    // out.
    bool isValid() const override { return m_view && m_view->model() && m_row < m_view->rowCount() && m_part < parts().size(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    // Taken from the cache, so a client walking up gets the same row object it came down from.
    QAccessibleInterface *parent() const override { return m_view ? RowCache::of(m_view)->row(m_row) : nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation) const override { return {}; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) return {};
        switch (t) {
        case QAccessible::Name: return part().name;
        case QAccessible::Accelerator: return part().key;
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect r = part().rect;
        // Only the corner is mapped, the size stays: a part at (10, 40) sized 60x20, in a viewport
        // at global (200, 300), is reported at (210, 340), still 60x20.
        return QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        // Tests whether the optional holds a value, not the value itself: a chip with checked ==
        // false is still a radio button, and one with no value is a button.
        return isValid() && part().checked ? QAccessible::RadioButton : QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // One copy serves the whole method, since part() asks the view for the row's parts again
        // on each call.
        const ListRowPart p = part();
        s.disabled = !enabled();
        s.checkable = p.checked.has_value();
        s.checked = p.checked.value_or(false);
        // The visible region is in viewport coordinates, as is the part's rectangle, so a part
        // scrolled out of view counts as offscreen though the list itself is shown.
        s.offscreen = !m_view->isVisible() || !m_view->viewport()->visibleRegion().intersects(p.rect);
        s.invisible = !m_view->isVisible();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast is needed before the pointer turns into void *: the action base lies at another
        // address in the object than the first base.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!isValid() || !enabled()) return {};
        return {pressAction()};
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && isValid() && enabled()) m_view->pressPart(m_row, m_part);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name != pressAction() || !isValid() || part().key.isEmpty()) return {};
        return {part().key};
    }

private:
    QList<ListRowPart> parts() const { return m_view->rowParts(m_row); }
    // Call only after isValid(), since at() requires an index in range.
    ListRowPart part() const { return parts().at(m_part); }
    bool enabled() const { return m_view->model()->index(m_row, 0).flags().testFlag(Qt::ItemIsEnabled); }

    QPointer<AppListView> m_view;
    int m_row;
    int m_part;
};

// One row as a list item, with its parts as children. It stands for an index, not a record, which
// is why the cache drops it when rows move.
class RowItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowItem(AppListView *view, int row) : m_view(view), m_row(row) {}

    bool isValid() const override { return m_view && m_view->model() && m_row < m_view->rowCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface *child(int i) const override
    {
        return isValid() && i >= 0 && i < childCount() ? RowCache::of(m_view)->part(m_row, i) : nullptr;
    }
    int childCount() const override { return isValid() ? int(m_view->rowParts(m_row).size()) : 0; }
    int indexOfChild(const QAccessibleInterface *c) const override
    {
        // Comparing pointers works because child() returns the cached object for an index, not a
        // fresh one each time.
        for (int i = 0; c && i < childCount(); ++i)
            if (child(i) == c) return i;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!isValid()) return nullptr;
        const QPoint local = m_view->viewport()->mapFromGlobal(QPoint(x, y));
        const QList<ListRowPart> parts = m_view->rowParts(m_row);
        for (int i = 0; i < parts.size(); ++i)
            if (parts.at(i).rect.contains(local)) return child(i);
        // The point is on no part; null leaves the row itself as the hit.
        return nullptr;
    }
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation) const override { return {}; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) return {};
        switch (t) {
        case QAccessible::Name: return index().data(Qt::AccessibleTextRole).toString();
        case QAccessible::Description: return index().data(Qt::AccessibleDescriptionRole).toString();
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect r = m_view->rowRect(m_row);
        return QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool enabled = index().flags().testFlag(Qt::ItemIsEnabled);
        s.disabled = !enabled;
        s.focusable = enabled;
        s.selectable = enabled;
        // The current row doubles as the selected one, so active and selected go together; focused
        // also needs the view to have keyboard focus.
        const bool current = m_view->currentRow() == m_row;
        s.active = current;
        s.focused = current && m_view->hasFocus();
        s.selected = current;
        const QRect r = m_view->rowRect(m_row);
        s.offscreen = !m_view->isVisible() || !m_view->viewport()->visibleRegion().intersects(r);
        s.invisible = !m_view->isVisible();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!isValid() || !index().flags().testFlag(Qt::ItemIsEnabled)) return {};
        return {pressAction(), setFocusAction()};
    }
    void doAction(const QString &name) override
    {
        // actionNames() is empty for an invalid or disabled row, so this one test turns away those
        // rows as well as unknown names.
        if (!actionNames().contains(name)) return;
        // Both actions make the row current first, so focus lands on this row and a press
        // activates the row that is current.
        m_view->setCurrentRow(m_row);
        if (name == setFocusAction()) {
            m_view->setFocus(Qt::OtherFocusReason);
            return;
        }
        // As Enter on the row does.
        Q_EMIT m_view->rowActivated(m_row);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return name == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList{};
    }

    int row() const { return m_row; }

private:
    QModelIndex index() const { return m_view->model()->index(m_row, 0); }

    QPointer<AppListView> m_view;
    int m_row;
};

// The list node. Rows take the indexes from 0, and the viewport follows as one extra child while a
// widget lies over the rows: with 5 rows and an open editor, childCount() is 6 and child(5) is the
// viewport.
class ListInterface : public QAccessibleWidget {
public:
    explicit ListInterface(AppListView *view) : QAccessibleWidget(view, QAccessible::List) {}

    int childCount() const override { return rows() + (overlay() ? 1 : 0); }
    QAccessibleInterface *child(int i) const override
    {
        if (i >= 0 && i < rows()) return RowCache::of(view())->row(i);
        if (i == rows() && overlay()) return QAccessible::queryAccessibleInterface(view()->viewport());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *c) const override
    {
        if (!c) return -1;
        // Row interfaces have no object, so a match here can only be the viewport, whose index is
        // the one after the last row.
        if (c->object() && c->object() == view()->viewport()) return overlay() ? rows() : -1;
        for (int i = 0; i < rows(); ++i)
            if (RowCache::of(view())->row(i) == c) return i;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QWidget *vp = view()->viewport();
        const QPoint local = vp->mapFromGlobal(QPoint(x, y));
        // Widgets over the rows are tried first, since indexAt() would report the row underneath
        // them.
        if (QWidget *w = vp->childAt(local); w && w->isVisible()) return QAccessible::queryAccessibleInterface(vp);
        const QModelIndex i = view()->indexAt(local);
        return i.isValid() ? RowCache::of(view())->row(i.row()) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        QWidget *fw = QApplication::focusWidget();
        // An editor inside the viewport holds the real focus, so it goes before the current row.
        if (fw && view()->viewport()->isAncestorOf(fw)) return QAccessible::queryAccessibleInterface(fw);
        if (view()->hasFocus() && view()->currentRow() >= 0) return RowCache::of(view())->row(view()->currentRow());
        return nullptr;
    }

private:
    // Holds because the factory creates this interface only for an AppListView.
    AppListView *view() const { return static_cast<AppListView *>(widget()); }
    int rows() const { return view()->rowCount(); }
    // A widget laid over the rows: an open editor, the footer.
    bool overlay() const
    {
        for (QObject *o : view()->viewport()->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isVisible()) return true;
        return false;
    }
};

RowCache::RowCache(AppListView *view) : QObject(view), m_view(view)
{
    watch();
}

// Finds the view's cache among its children or makes it on first use. Being a child, it is found
// by the next call and dies with the view.
RowCache *RowCache::of(AppListView *view)
{
    // No meta-object of its own: found by its C++ type.
    for (QObject *child : view->children())
        if (auto *cache = dynamic_cast<RowCache *>(child)) return cache;
    return new RowCache(view);
}

// Ties the cache to the view's present model. It runs again on each lookup because the view may
// have been given another model since; with the same model it returns early, so connections never
// pile up.
void RowCache::watch()
{
    QAbstractItemModel *model = m_view->model();
    if (!model || model == m_model) return;
    if (m_model) m_model->disconnect(this);
    m_model = model;
    // These five signals can put another record at an index. A plain data change cannot, so it
    // keeps the interfaces.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { clear(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { clear(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { clear(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { clear(); });
    connect(model, &QAbstractItemModel::rowsMoved, this, [this] { clear(); });
}

QAccessibleInterface *RowCache::row(int row)
{
    watch();
    // A stored id may no longer resolve; then a new interface is made and its id replaces the old
    // one.
    if (auto it = m_ids.constFind(row); it != m_ids.constEnd())
        if (QAccessibleInterface *i = QAccessible::accessibleInterface(*it)) return i;
    auto *item = new RowItem(m_view, row);
    // Registering hands the object to Qt, which deletes it when clear() gives the id back.
    m_ids.insert(row, QAccessible::registerAccessibleInterface(item));
    return item;
}

QAccessibleInterface *RowCache::part(int row, int part)
{
    watch();
    const QPair<int, int> key(row, part);
    if (auto it = m_parts.constFind(key); it != m_parts.constEnd())
        if (QAccessibleInterface *i = QAccessible::accessibleInterface(*it)) return i;
    auto *item = new PartItem(m_view, row, part);
    m_parts.insert(key, QAccessible::registerAccessibleInterface(item));
    return item;
}

// Notifies only about interfaces that already exist: a row no client has asked for is not created
// just to announce it.
void RowCache::changed(int row)
{
    if (QAccessibleInterface *r = m_ids.contains(row) ? QAccessible::accessibleInterface(m_ids.value(row)) : nullptr) {
        QAccessibleEvent e(r, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&e);
    }
    // In a state change event the flags say which states changed, not their new values; the client
    // reads those from state().
    QAccessible::State checked;
    checked.checked = true;
    // The hash has no order by row, so the parts of one row are found by going through all
    // entries.
    for (auto it = m_parts.constBegin(); it != m_parts.constEnd(); ++it) {
        if (it.key().first != row) continue;
        QAccessibleInterface *p = QAccessible::accessibleInterface(it.value());
        if (!p || !p->state().checkable) continue;
        QAccessibleStateChangeEvent e(p, checked);
        QAccessible::updateAccessibility(&e);
    }
}

// Matches subclasses of AppListView too, as the cast looks at the object and the class name is
// ignored. Null lets Qt go on to its other factories.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<AppListView *>(object)) return new ListInterface(view);
    return nullptr;
}

} // namespace

namespace AppListAccessible {

void install()
{
    // A local static is initialised once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed)
}

void rowChanged(AppListView *view, int row)
{
    // With no assistive client active, this returns before any cache is looked up or created.
    if (!QAccessible::isActive() || !view || row < 0 || row >= view->rowCount()) return;
    RowCache::of(view)->changed(row);
}

} // namespace AppListAccessible
