#include "app/core/ui/kit/app_aspect_grid.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

AppAspectGrid::AppAspectGrid(ShapeFn shape, QList<QWidget *> items, int gap, QWidget *parent)
    : QWidget(parent), m_shape(std::move(shape)), m_items(std::move(items)), m_gap(gap)
{
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (QWidget *w : m_items) w->setParent(this);
}

AppAspectGrid::Shape AppAspectGrid::shape() const
{
    Shape s = m_shape ? m_shape(AppBreakpoints::of(this)) : Shape{};
    s.columns = std::max(1, s.columns);
    if (s.aspect <= 0) s.aspect = 1;
    return s;
}

int AppAspectGrid::rowHeight(int width, const Shape &s) const
{
    const double cell = double(width - m_gap * (s.columns - 1)) / s.columns;
    int h = int(std::ceil(std::max(0.0, cell) / s.aspect));
    // A cell is never lower than its content needs (large type in a narrow cell).
    for (QWidget *w : m_items) h = std::max(h, w->minimumSizeHint().height());
    return h;
}

int AppAspectGrid::heightForWidth(int w) const
{
    if (m_items.isEmpty()) return 0;
    const Shape s = shape();
    const int rows = int((m_items.size() + s.columns - 1) / s.columns);
    return rows * rowHeight(w, s) + (rows - 1) * m_gap;
}

QSize AppAspectGrid::sizeHint() const
{
    const int w = std::max(width(), 320);
    return {w, heightForWidth(w)};
}

QSize AppAspectGrid::minimumSizeHint() const { return {0, heightForWidth(std::max(width(), 1))}; }


void AppAspectGrid::arrange()
{
    const Shape s = shape();
    if (s.columns != m_lastColumns) {
        m_lastColumns = s.columns;
        updateGeometry();
    }
    const int rowH = rowHeight(width(), s);
    const double cell = double(width() - m_gap * (s.columns - 1)) / s.columns;
    for (int i = 0; i < m_items.size(); ++i) {
        const int row = i / s.columns, col = i % s.columns;
        const int x = int(std::round(col * (cell + m_gap)));
        const int x2 = int(std::round(col * (cell + m_gap) + cell));
        m_items[i]->setGeometry(x, row * (rowH + m_gap), x2 - x, rowH);
    }
    // Layouts above (the scroll area's among them) do not all ask for height-for-width: the
    // height the cells need is also the minimum.
    const int needed = heightForWidth(width());
    if (minimumHeight() != needed) setMinimumHeight(needed);
}

void AppAspectGrid::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    arrange();
}

void AppAspectGrid::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    arrange();
}

bool AppAspectGrid::event(QEvent *e)
{
    // A cell's content that grew (a value arrived, the text scale changed) may need a taller row.
    if (e->type() == QEvent::LayoutRequest) arrange();
    return QWidget::event(e);
}
