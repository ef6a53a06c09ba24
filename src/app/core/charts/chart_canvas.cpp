/*
 * Runs the shared animation and pointer tracking of the charts and paints their axis labels. A
 * subclass saves its start values, stores the new data and calls startTransition; progress() then
 * goes from 0 to 1, with a repaint at each change. Pointer events keep the last position until the
 * pointer leaves.
 */
#include "app/core/charts/chart_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

ChartCanvas::ChartCanvas(int durationMs, const QEasingCurve &curve, QWidget *parent) : ThemedWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    m_anim.setStartValue(0.0);
    m_anim.setEndValue(1.0);
    m_anim.setDuration(durationMs);
    m_anim.setEasingCurve(curve);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toDouble();
        update();
    });
}

// Call this after the start values are saved, since it resets the progress they are computed from.
void ChartCanvas::startTransition()
{
    m_anim.stop();
    if (!isVisible() || AppThemeContext(this).prefersReducedMotion()) {
        m_progress = 1;
        update();
        return;
    }
    m_progress = 0;
    m_anim.start();
}

void ChartCanvas::finishAnimation()
{
    // Stopping leaves the progress where it was, so the end value is set by hand.
    m_anim.stop();
    m_progress = 1;
    update();
}

void ChartCanvas::mouseMoveEvent(QMouseEvent *e)
{
    m_hover = e->position();
    update();
    ThemedWidget::mouseMoveEvent(e);
}

void ChartCanvas::mousePressEvent(QMouseEvent *e)
{
    // A press sets the position too, for charts without mouse tracking. Releasing does not clear
    // it; leaveEvent does.
    m_hover = e->position();
    update();
    ThemedWidget::mousePressEvent(e);
}

void ChartCanvas::leaveEvent(QEvent *e)
{
    m_hover.reset();
    update();
    ThemedWidget::leaveEvent(e);
}

void ChartCanvas::paintLeftTitles(QPainter &p, const ChartTitlesData &titles, const QRectF &plot, double minY,
                                  double maxY)
{
    if (!titles.left || maxY <= minY) return;
    // This first call only measures the line height, so a left builder must cope with a default
    // meta.
    const double lineH = titles.left(minY, {}).style.lineHeight();
    const double step = ChartTheme::readableInterval(titles.leftInterval, maxY - minY, plot.height(), lineH + 2);
    // The first multiple of step at or above minY: 3 with step 5 starts at 5. The small tolerance
    // stops rounding from skipping a label at minY itself.
    const double first = std::ceil(minY / step - 1e-9) * step;
    for (double v = first; v <= maxY + 1e-9; v += step) {
        const double y = plot.bottom() - (v - minY) / (maxY - minY) * plot.height();
        ChartAxisMeta meta{minY, maxY, step, plot.bottom() - y, plot.height()};
        const ChartAxisLabel label = titles.left(v, meta);
        // Centred on the value's height. With the plot's left at 36, 36 reserved and padding 6,
        // the box spans 0 to 30.
        const QRectF box(plot.left() - titles.leftReservedSize, y - label.style.lineHeight() / 2,
                         titles.leftReservedSize - label.rightPadding, label.style.lineHeight());
        p.setFont(label.style.font());
        p.setPen(label.style.color);
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, label.text);
    }
}

void ChartCanvas::paintBottomTitle(QPainter &p, const ChartTitlesData &titles, double x, double value,
                                   const QRectF &plot, const ChartAxisMeta &meta)
{
    if (!titles.bottom) return;
    const ChartAxisLabel label = titles.bottom(value, meta);
    if (label.text.isEmpty()) return;
    const QFontMetricsF fm(label.style.font());
    const double w = fm.horizontalAdvance(label.text) + 2;
    const QRectF box(x - w / 2, plot.bottom(), w, titles.bottomReservedSize);
    p.setFont(label.style.font());
    p.setPen(label.style.color);
    p.drawText(box, Qt::AlignCenter, label.text);
}
