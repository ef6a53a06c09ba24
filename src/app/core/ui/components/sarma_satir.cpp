/*
 * Flows child widgets into wrapping rows, with one routine that both measures for heightForWidth()
 * and moves the children on a resize, so the promised height and the drawn rows follow the same
 * rule.
 */
#include "app/core/ui/components/sarma_satir.h"

#include <algorithm>

SarmaSatir::SarmaSatir(int gap, QWidget *parent) : QWidget(parent), m_gap(gap)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void SarmaSatir::add(QWidget *w)
{
    w->setParent(this);
    m_items.append(w);
    updateGeometry();
}

QSize SarmaSatir::sizeHint() const
{
    int w = 0;
    for (QWidget *i : m_items) w += i->sizeHint().width() + m_gap;
    return {std::max(0, w - m_gap), heightForWidth(std::max(1, w))};
}

QSize SarmaSatir::minimumSizeHint() const { return {120, heightForWidth(120)}; }

void SarmaSatir::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    place(width(), true);
}

int SarmaSatir::place(int width, bool apply) const
{
    int x = 0, y = 0, rowH = 0;
    for (QWidget *w : m_items) {
        const QSize s = w->sizeHint();
        // With a gap of 6, two 50-wide items in 100 wrap, as 56 + 50 is 106; x > 0 keeps an
        // overwide item from leaving an empty row above it.
        if (x > 0 && x + s.width() > width) {
            x = 0;
            y += rowH + m_gap;
            rowH = 0;
        }
        if (apply) w->setGeometry(x, y, std::min(s.width(), width), s.height());
        x += s.width() + m_gap;
        rowH = std::max(rowH, s.height());
    }
    return m_items.isEmpty() ? 0 : y + rowH;
}
