/*
 * Draws a smooth line over a shaded area and moves it from the points and vertical range last
 * shown to new ones. setData stores the current state as the start, then the base class runs
 * progress() up to 1 and repaints. Painting blends start and target through pointNow, while
 * pixelOf and pointAt work on the target positions.
 */
#include "app/core/charts/app_line_chart.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

AppLineChart::AppLineChart(const QList<QPointF> &points, double minY, double maxY, double leftInterval,
                           ChartLabelBuilder bottomLabelBuilder, QWidget *parent)
    : ChartCanvas(320, ComponentCurves::easeOutCubic(), parent), m_points(points), m_from(points), m_minY(minY),
      m_maxY(maxY), m_interval(leftInterval), m_fromMinY(minY), m_fromMaxY(maxY),
      m_bottom(std::move(bottomLabelBuilder))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Çizgi grafik"));
}

// The start is what is on screen now, so a change during an animation does not jump: with the
// maximum halfway from 10 to 20, the next move begins at 15. pointNow and both lerp calls need the
// old members and the old progress, so they run before the assignments and startTransition. A
// point with no predecessor rises from the new minY.
void AppLineChart::setData(const QList<QPointF> &points, double minY, double maxY, double leftInterval)
{
    QList<QPointF> from;
    for (int i = 0; i < points.size(); ++i)
        from << (i < m_points.size() ? pointNow(i) : QPointF(points[i].x(), minY));
    m_fromMinY = lerp(m_fromMinY, m_minY, progress());
    m_fromMaxY = lerp(m_fromMaxY, m_maxY, progress());
    m_from = from;
    m_points = points;
    m_minY = minY;
    m_maxY = maxY;
    m_interval = leftInterval;
    startTransition();
}

QPointF AppLineChart::pointNow(int i) const
{
    const QPointF to = m_points[i];
    const QPointF from = i < m_from.size() ? m_from[i] : to;
    return QPointF(lerp(from.x(), to.x(), progress()), lerp(from.y(), to.y(), progress()));
}

// Taken from the target points, not the animated ones. Callers divide by the width of this range
// unchecked, so zero width is widened: a single point at x = 5 gives 4 to 6.
QPair<double, double> AppLineChart::xRange() const
{
    if (m_points.isEmpty()) return {0, 1};
    double lo = m_points[0].x(), hi = lo;
    for (const QPointF &pt : m_points) {
        lo = std::min(lo, pt.x());
        hi = std::max(hi, pt.x());
    }
    // One point, or all at one x: centre them.
    if (hi - lo <= 0) return {lo - 1, hi + 1};
    return {lo, hi};
}

QRectF AppLineChart::plotRect() const
{
    const double left = 36;
    const double top = 8;
    const double bottom = 24;
    // The outer dots, their outline and the last bottom label keep clear of the edges.
    const double side = 6;
    const double right = 16;
    return QRectF(left + side, top, std::max(1.0, width() - left - side - right), std::max(1.0, height() - top - bottom));
}

// Pixel y grows downwards, so values are subtracted from the bottom: in a range of 0 to 10 on a
// plot 168 high with its bottom at 176, 2.5 lands at 134. An empty vertical range counts as 1 to
// avoid dividing by zero.
QPointF AppLineChart::toPixel(const QPointF &v, const QRectF &plot, double lo, double hi, double minX,
                              double maxX) const
{
    const double spanY = hi - lo > 0 ? hi - lo : 1;
    const double x = plot.left() + (v.x() - minX) / (maxX - minX) * plot.width();
    const double y = plot.bottom() - (v.y() - lo) / spanY * plot.height();
    return QPointF(x, y);
}

QPointF AppLineChart::pixelOf(int i) const
{
    const auto [minX, maxX] = xRange();
    return toPixel(m_points[i], plotRect(), m_minY, m_maxY, minX, maxX);
}

// Only the horizontal distance counts. With <= a tie goes to the later point: for points at 42 and
// 52, a pointer at 47 picks the second.
std::optional<int> AppLineChart::pointAt(const QPointF &pos) const
{
    std::optional<int> best;
    double bestDx = 10.0 + 1e-9;
    for (int i = 0; i < m_points.size(); ++i) {
        const double dx = std::abs(pixelOf(i).x() - pos.x());
        if (dx <= bestDx) {
            bestDx = dx;
            best = i;
        }
    }
    return best;
}

std::optional<int> AppLineChart::touchedPoint() const
{
    if (!hoverPos()) return std::nullopt;
    return pointAt(*hoverPos());
}

// An index out of range shows the text for 0 instead of reading past the list.
QString AppLineChart::tooltipText(int i) const
{
    return ChartTheme::lineTouchTooltipData(this).text(i >= 0 && i < m_points.size() ? m_points[i].y() : 0);
}

void AppLineChart::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    const auto &c = t.colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    const double lo = lerp(m_fromMinY, m_minY, progress());
    const double hi = lerp(m_fromMaxY, m_maxY, progress());
    ChartTheme::paintGrid(p, ChartTheme::gridData(this), plot, lo, hi);
    const ChartTitlesData titles = ChartTheme::titlesData(this, m_bottom, m_interval, {}, 36);
    // The labels end at 36, not at the plot's edge of 42, which leaves the 6 pixels between them
    // free for the first dot.
    QRectF labelsPlot = plot;
    labelsPlot.setLeft(36);
    paintLeftTitles(p, titles, labelsPlot, lo, hi);

    const auto [minX, maxX] = xRange();
    QList<QPointF> px;
    for (int i = 0; i < m_points.size(); ++i) px << toPixel(pointNow(i), plot, lo, hi, minX, maxX);

    // Bottom labels every whole unit of x.
    if (m_bottom && !m_points.isEmpty()) {
        double lastRight = -1e9;
        for (double v = std::ceil(minX); v <= maxX + 1e-9; v += 1) {
            const double x = plot.left() + (v - minX) / (maxX - minX) * plot.width();
            ChartAxisMeta meta{minX, maxX, 1, x - plot.left(), plot.width()};
            const ChartAxisLabel label = m_bottom(v, meta);
            const double w = QFontMetricsF(label.style.font()).horizontalAdvance(label.text);
            // A label is dropped unless it starts more than 2 pixels after the last one drawn.
            // paintBottomTitle calls the builder again, so the builder must give the same text for
            // the same value.
            if (label.text.isEmpty() || x - w / 2 <= lastRight + 2) continue;
            paintBottomTitle(p, titles, x, v, plot, meta);
            lastRight = x + w / 2;
        }
    }
    // The grid and left labels still appear without data; the code below needs a first and a last
    // point.
    if (px.isEmpty()) return;

    const QPainterPath line = ChartTheme::curve(px, 0.3);
    QPainterPath area = line;
    area.lineTo(px.last().x(), plot.bottom());
    area.lineTo(px.first().x(), plot.bottom());
    area.closeSubpath();
    QLinearGradient fill(QPointF(0, plot.top()), QPointF(0, plot.bottom()));
    fill.setColorAt(0, withAlpha(c.primary.shade500, 0.25));
    fill.setColorAt(1, withAlpha(c.secondary.shade500, 0.04));
    p.fillPath(area, fill);

    QPen pen(c.primary.shade500, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    // drawPath also fills with the current brush, so the brush has to be empty for a plain line.
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);

    const std::optional<int> touched = touchedPoint();
    if (touched) {
        // The touch indicator: a line down to the axis.
        const QPointF at = px[*touched];
        p.setPen(QPen(withAlpha(c.primary.shade500, 0.5), 2));
        p.drawLine(at, QPointF(at.x(), plot.bottom()));
    }
    for (int i = 0; i < px.size(); ++i) {
        const double r = touched && *touched == i ? 6 : 3;
        p.setPen(QPen(c.surface, 2));
        p.setBrush(c.primary.shade500);
        p.drawEllipse(px[i], r, r);
    }
    if (touched) {
        const ChartTooltipData tip = ChartTheme::lineTouchTooltipData(this);
        // Painted last so that the box covers the line and dots. It shows the target value even
        // while the point is still moving.
        ChartTheme::paintTooltip(p, tip, tooltipText(*touched), px[*touched], true);
    }
}
