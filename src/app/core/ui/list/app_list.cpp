/*
 * Shows model rows in a QListView through one delegate, with heights cached per row for the
 * current width and a footer widget placed below the last row. Layout runs from the delegate's
 * sizeHint() to measuredHeight(), which fills the cache; inserts, removals, resets and data
 * changes adjust that cache before the base class reacts. The mouse handlers keep the pointer
 * position and the pressed row, which paint() reads. placeFooter() widens the scroll range after
 * the base class has set it for the rows alone.
 */
#include "app/core/ui/list/app_list.h"

#include "app/core/ui/list/app_list_accessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

// Asks the view for heights (measured once per row and width) and hands painting to the rows.
class ListRowDelegate : public QStyledItemDelegate {
public:
    explicit ListRowDelegate(AppListView *view) : QStyledItemDelegate(view), m_view(view) {}

    // Row 0 carries the top margin inside its item: a height of 56 with a top margin of 12 gives
    // an item of 68, and paint() and rowRect() cut the 12 off again.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const int top = index.row() == 0 ? m_view->m_margins.top() : 0;
        return QSize(std::max(1, m_view->viewport()->width()), m_view->measuredHeight(index.row()) + top);
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!m_view->m_rows) return;
        const int row = index.row();
        const QMargins &m = m_view->m_margins;
        const QRect rect = option.rect.adjusted(m.left(), row == 0 ? m.top() : 0, -m.right(), 0);
        const AppThemeContext t(m_view);
        const bool enabled = index.flags().testFlag(Qt::ItemIsEnabled);
        const bool hovered = rect.contains(m_view->m_mouse);
        const bool focused = enabled && option.state.testFlag(QStyle::State_HasFocus) && m_view->hasFocus();
        const ListRowPaint state{rect, t, hovered, focused, m_view->m_pressedRow == row, m_view->m_mouse};
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        m_view->m_rows->paintRow(*p, state, row);
        p->restore();
        if (focused && !m_view->m_rows->paintsFocus()) {
            p->save();
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(QPen(t.theme().colorScheme.primary, 2));
            p->setBrush(Qt::NoBrush);
            p->drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 8, 8);
            p->restore();
        }
    }

private:
    AppListView *m_view;
};

AppListView::AppListView(QWidget *parent) : QListView(parent)
{
    AppListAccessible::install();
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(false);
    // With wrapping on, a change of width lays the rows out again (heights depend on width).
    setWordWrap(true);
    setResizeMode(QListView::Adjust);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
    setItemDelegate(new ListRowDelegate(this));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &AppListView::onScrolled);
}

AppListView::~AppListView() = default;

double AppListView::textScale(const AppThemeContext &t)
{
    return t.textScale();
}

// m_rows is set before the model, because the view may ask the delegate for heights as soon as it
// has one.
void AppListView::setRows(ListRows *rows)
{
    m_rows = rows;
    setModel(rows);
    m_heights.clear();
}

void AppListView::setContentMargins(const QMargins &m)
{
    if (m == m_margins) return;
    m_margins = m;
    remeasure();
}

void AppListView::setFooter(QWidget *footer)
{
    if (m_footer == footer) return;
    // Deferred deletion lets a footer be replaced from a handler of its own signal, such as a
    // button's click.
    if (m_footer) m_footer->deleteLater();
    m_footer = footer;
    if (footer) {
        footer->setParent(viewport());
        footer->installEventFilter(this);
        footer->show();
    }
    placeFooter();
}

QRect AppListView::rowRect(int row) const
{
    if (!model() || row < 0 || row >= model()->rowCount()) return {};
    return visualRect(model()->index(row, 0)).adjusted(m_margins.left(), row == 0 ? m_margins.top() : 0, -m_margins.right(), 0);
}

void AppListView::setCurrentRow(int row)
{
    if (!model()) return;
    setCurrentIndex(row < 0 ? QModelIndex() : model()->index(row, 0));
}

QList<ListRowPart> AppListView::rowParts(int row) const
{
    if (!m_rows || row < 0 || row >= rowCount()) return {};
    return m_rows->rowParts(row, rowRect(row), AppThemeContext(this));
}

void AppListView::pressPart(int row, int part)
{
    // Row and part numbers come from outside and may be out of date, so a disabled row or a number
    // out of range is ignored without a signal.
    if (!model() || row < 0 || row >= rowCount() || !model()->index(row, 0).flags().testFlag(Qt::ItemIsEnabled)) return;
    if (part < 0 || part >= rowParts(row).size()) return;
    setCurrentRow(row);
    Q_EMIT partPressed(row, part);
}

void AppListView::remeasure()
{
    m_heights.fill(-1);
    m_measuredWidth = -1;
    scheduleDelayedItemsLayout();
    viewport()->update();
}

// The cache holds for one width and one row count; a change of either drops it whole. With a
// viewport of 400 and side margins of 16 rows are measured at 368, and narrowing the viewport to
// 360 measures them again at 328. Heights are filled in on first request, hence the mutable
// members.
int AppListView::measuredHeight(int row) const
{
    if (!m_rows) return 0;
    const int width = std::max(1, viewport()->width() - m_margins.left() - m_margins.right());
    const int n = m_rows->rowCount();
    if (width != m_measuredWidth || m_heights.size() != n) {
        m_heights = QList<int>(n, -1);
        m_measuredWidth = width;
    }
    if (row < 0 || row >= n) return 0;
    int &h = m_heights[row];
    // The inner call finds the width and row count already settled, so it does not replace
    // m_heights and the reference h stays valid.
    if (h < 0 && m_rows->uniformHeight() && row > 0) h = measuredHeight(0);
    if (h < 0) h = std::max(0, m_rows->rowHeight(row, width, AppThemeContext(this)));
    return h;
}

int AppListView::footerHeight() const
{
    if (!m_footer || m_footer->isHidden()) return 0;
    const int w = viewport()->width() - m_margins.left() - m_margins.right();
    const int hfw = m_footer->hasHeightForWidth() ? m_footer->heightForWidth(w) : -1;
    // A negative height for width means the footer has none, and its size hint is used; the
    // footer's own minimum and maximum heights bound either value.
    return std::clamp(hfw >= 0 ? hfw : m_footer->sizeHint().height(), m_footer->minimumHeight(), m_footer->maximumHeight());
}

void AppListView::updateGeometries()
{
    QListView::updateGeometries();
    placeFooter();
}

// For rows of 900, a footer of 48, a bottom margin of 12 and a viewport of 600, the scroll maximum
// is 360. Without rows the top margin stands in for their extent, since it is otherwise part of
// row 0.
void AppListView::placeFooter()
{
    // The rows' own extent, then the footer and the bottom margin below them.
    const int rows = model() && model()->rowCount() > 0 ? contentsSize().height() : m_margins.top();
    const int extra = footerHeight() + m_margins.bottom();
    QScrollBar *bar = verticalScrollBar();
    const int max = std::max(0, rows + extra - viewport()->height());
    if (bar->maximum() != max || bar->minimum() != 0) bar->setRange(0, max);
    bar->setPageStep(viewport()->height());
    positionFooter();
}

void AppListView::positionFooter()
{
    if (!m_footer || m_footer->isHidden()) return;
    const int rows = model() && model()->rowCount() > 0 ? contentsSize().height() : m_margins.top();
    const QRect r(m_margins.left(), rows - verticalOffset(), viewport()->width() - m_margins.left() - m_margins.right(), footerHeight());
    if (m_footer->geometry() != r) m_footer->setGeometry(r);
}

void AppListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    // The footer is a child of the viewport and not a row, so its place is worked out again from
    // the new offset.
    positionFooter();
}

void AppListView::onScrolled(int value)
{
    // With a maximum of 1000 and a distance of 240, each change to a value above 760 emits. A
    // receiver therefore gets the signal repeatedly while the user scrolls near the end, and must
    // not start a load for each one.
    if (value > verticalScrollBar()->maximum() - m_loadMoreDistance) Q_EMIT endReached();
}

void AppListView::resizeEvent(QResizeEvent *e)
{
    QListView::resizeEvent(e);
    placeFooter();
}

void AppListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // Opening unmeasured slots keeps the cache as long as the model: 10 heights with rows 3 to 4
    // inserted become 12, two of them -1. Otherwise measuredHeight() would see a different count
    // and measure all rows again.
    if (!parent.isValid() && m_heights.size() >= start) m_heights.insert(start, end - start + 1, -1);
    QListView::rowsInserted(parent, start, end);
}

void AppListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    if (!parent.isValid() && end < m_heights.size()) m_heights.remove(start, end - start + 1);
    // Removal shifts the rows below it, so a remembered press there would name another record.
    if (m_pressedRow >= start) m_pressedRow = -1;
    QListView::rowsAboutToBeRemoved(parent, start, end);
}

// Only a row that had been measured is measured again here, and a layout is scheduled only if its
// height differs; a change of text at the same height costs just a repaint.
void AppListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    bool resized = false;
    for (int row = topLeft.row(); row <= bottomRight.row() && row < m_heights.size(); ++row) {
        const int before = m_heights[row];
        m_heights[row] = -1;
        if (before >= 0 && measuredHeight(row) != before) resized = true;
    }
    // A row of a new height moves every row below it.
    if (resized) scheduleDelayedItemsLayout();
    QListView::dataChanged(topLeft, bottomRight, roles);
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        AppListAccessible::rowChanged(this, row);
}

void AppListView::doItemsLayout()
{
    if (m_deferLayout) {
        scheduleDelayedItemsLayout();
        return;
    }
    QListView::doItemsLayout();
}

void AppListView::reset()
{
    m_heights.clear();
    // After a reset the old row numbers no longer stand for the same records.
    m_pressedRow = -1;
    QListView::reset();
}

// If the base class lands on a disabled row, the search goes on the same way and then turns round.
// Up from row 1 to a header at row 0 finds nothing above, turns back and returns row 1. With no
// enabled row either way the cursor stays where it is.
QModelIndex AppListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    QModelIndex next = QListView::moveCursor(action, modifiers);
    if (!model() || !next.isValid() || next.flags().testFlag(Qt::ItemIsEnabled)) return next;
    // Headers cannot hold the cursor: go on in the direction of the move, else back.
    const bool back = action == MoveUp || action == MovePageUp || action == MoveEnd || action == MovePrevious
        || action == MoveLeft;
    const int n = model()->rowCount();
    for (int step : {back ? -1 : 1, back ? 1 : -1}) {
        for (int row = next.row() + step; row >= 0 && row < n; row += step) {
            const QModelIndex i = model()->index(row, 0);
            if (i.flags().testFlag(Qt::ItemIsEnabled)) return i;
        }
    }
    return currentIndex();
}

void AppListView::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        const QModelIndex i = currentIndex();
        if (i.isValid() && i.flags().testFlag(Qt::ItemIsEnabled)) {
            Q_EMIT rowActivated(i.row());
            e->accept();
            return;
        }
        // With no usable current row the key is left for the parent widget.
        e->ignore();
        return;
    }
    QListView::keyPressEvent(e);
}

void AppListView::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    m_mouse = pos;
    m_pressedRow = -1;
    const QModelIndex i = indexAt(pos);
    // hitsRow() leaves out headers and inactive places, so pressing them arms nothing for the
    // release.
    if (e->button() == Qt::LeftButton && i.isValid() && m_rows && m_rows->hitsRow(i.row(), rowRect(i.row()), pos, AppThemeContext(this))) {
        m_pressedRow = i.row();
        viewport()->update(visualRect(i));
    }
    QListView::mousePressEvent(e);
}

void AppListView::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    const int pressed = m_pressedRow;
    m_pressedRow = -1;
    QListView::mouseReleaseEvent(e);
    if (pressed < 0 || e->button() != Qt::LeftButton) return;
    viewport()->update(rowRect(pressed).adjusted(-m_margins.left(), -m_margins.top(), m_margins.right(), 0));
    const QModelIndex i = indexAt(pos);
    // Press and release must hit the same row, so dragging to another one cancels. The signal
    // comes last, when the press state is already cleared, so a handler may change the rows.
    if (i.isValid() && i.row() == pressed && m_rows && m_rows->hitsRow(pressed, rowRect(pressed), pos, AppThemeContext(this)))
        Q_EMIT rowActivated(pressed);
}

void AppListView::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    // The old row is looked up before m_mouse is overwritten, or its highlight would not be
    // repainted.
    const QModelIndex before = indexAt(m_mouse), now = indexAt(pos);
    m_mouse = pos;
    const bool active = now.isValid() && m_rows && m_rows->hitsRow(now.row(), rowRect(now.row()), pos, AppThemeContext(this));
    if (active) viewport()->setCursor(Qt::PointingHandCursor);
    else viewport()->unsetCursor();
    // Rows may light up the place under the pointer, so the rows under it are redrawn.
    if (before.isValid()) viewport()->update(visualRect(before));
    if (now.isValid() && now != before) viewport()->update(visualRect(now));
    QListView::mouseMoveEvent(e);
}

void AppListView::leaveEvent(QEvent *e)
{
    const QModelIndex before = indexAt(m_mouse);
    // A point outside the viewport makes paint() find no row hovered.
    m_mouse = QPoint(-1, -1);
    if (before.isValid()) viewport()->update(visualRect(before));
    viewport()->unsetCursor();
    QListView::leaveEvent(e);
}

bool AppListView::event(QEvent *e)
{
    // Under the application's style sheet every change of parent restyles the list, and the item
    // view lays every row out for it at once, at the width the list has then (a list built for
    // a page joins it so, at a width it is never shown at). A list not shown lays them out when
    // it is, at its width there.
    if (e->type() == QEvent::StyleChange && !isVisible()) {
        // While this is set, doItemsLayout() only schedules a layout, even when the base class
        // calls it directly.
        m_deferLayout = true;
        const bool done = QListView::event(e);
        m_deferLayout = false;
        return done;
    }
    if (e->type() == AppThemeContext::themeChangeEvent()) {
        // A change of colours alone keeps the measured heights and just repaints.
        if (AppThemeContext::lastChangeAffectsGeometry()) remeasure();
        else viewport()->update();
    }
    return QListView::event(e);
}

bool AppListView::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_footer) {
        switch (e->type()) {
        // These two report the footer's own show or hide even while the list is hidden, in step
        // with the isHidden() tests in the footer code.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::LayoutRequest:
            placeFooter();
            break;
        default:
            break;
        }
    }
    return QListView::eventFilter(watched, e);
}
