/*
 * Arranges items in wrapping rows at the sizes they ask for. One routine, place(), both measures
 * the height for a width and sets the items' geometry, so the height promised to the parent
 * matches the rows that are later laid out. The layout owns its items and deletes them when
 * destroyed.
 */
#include "app/core/ui/kit/app_wrap_layout.h"

#include "app/core/ui/kit/app_gap.h"

#include <QWidget>

#include <algorithm>

AppWrapLayout::AppWrapLayout(QWidget *parent, int hSpacing, int vSpacing)
    : QLayout(parent), m_h(hSpacing < 0 ? AppGap::xxsXs() : hSpacing), m_v(vSpacing < 0 ? AppGap::xxsXs() : vSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

AppWrapLayout::~AppWrapLayout()
{
    while (QLayoutItem *item = takeAt(0)) delete item;
}

void AppWrapLayout::setCentred(bool centred)
{
    m_centred = centred;
    invalidate();
}

void AppWrapLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *AppWrapLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size()) return nullptr;
    return m_items.takeAt(index);
}

void AppWrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

QSize AppWrapLayout::minimumSize() const
{
    // The widest and the tallest item count, not their sum, because items can stack one per row.
    QSize size;
    for (const QLayoutItem *item : m_items) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int AppWrapLayout::place(const QRect &rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect r = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    // Rows first, so a centred row knows its width before its items are placed.
    struct Row {
        QList<QLayoutItem *> items;
        int width = 0;
        int height = 0;
    };
    QList<Row> rows{Row{}};
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        // With width 100, gap 8 and items of 40, 40 and 30, the first two need 88; the third would
        // make 126 and opens a new row. An item wider than the whole width still gets a row, since
        // an empty row takes it untested.
        if (!rows.last().items.isEmpty() && rows.last().width + m_h + hint.width() > r.width()) rows.append(Row{});
        Row &row = rows.last();
        row.width += (row.items.isEmpty() ? 0 : m_h) + hint.width();
        row.height = std::max(row.height, hint.height());
        row.items.append(item);
    }
    int y = r.y();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        // A row wider than the space starts at the left edge instead of at a negative offset.
        int x = r.x() + (m_centred ? std::max(0, (r.width() - row.width) / 2) : 0);
        for (QLayoutItem *item : row.items) {
            const QSize hint = item->sizeHint();
            if (apply) item->setGeometry(QRect(QPoint(x, y), hint));
            x += hint.width() + m_h;
        }
        y += row.height + (i + 1 < rows.size() ? m_v : 0);
    }
    return y - rect.y() + m.bottom();
}
