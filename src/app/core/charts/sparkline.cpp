/*
 * Draws a list of numbers as a small smoothed trend line and slides from the old list to the new
 * one. setValues() stores the start and the target of the slide; pixels() blends the two by
 * progress() and scales the blend to the widget. Both paintEvent() and linePath() go through
 * pixels(), so a path asked for mid-slide matches the drawn line.
 */
#include "app/core/charts/sparkline.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

Sparkline::Sparkline(const QList<double> &values, const QColor &color, QWidget *parent)
    : ChartCanvas(150, QEasingCurve(QEasingCurve::Linear), parent), m_values(values), m_from(values), m_color(color)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(false);
    setAccessibleName(QStringLiteral("Eğilim çizgisi"));
}

void Sparkline::setValues(const QList<double> &values)
{
    // Start from the blend on screen rather than the old target, so a change mid-slide doesn't
    // jump. Added points start at the last old value: after a finished [1, 2], setting [5, 6, 7]
    // starts the third at 2.
    QList<double> from;
    for (int i = 0; i < values.size(); ++i) {
        if (i < m_values.size() && i < m_from.size()) from << lerp(m_from[i], m_values[i], progress());
        else from << (m_values.isEmpty() ? values[i] : m_values.last());
    }
    m_from = from;
    m_values = values;
    startTransition();
}

std::optional<QPair<double, double>> Sparkline::rangeOf(const QList<double> &values)
{
    if (values.size() < 2) return std::nullopt;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const double pad = (*hi - *lo) * 0.15;
    return QPair<double, double>(*lo - pad, *hi + pad);
}

std::optional<QPair<double, double>> Sparkline::verticalRange() const { return rangeOf(m_values); }

QList<QPointF> Sparkline::pixels() const
{
    QList<QPointF> pts;
    if (m_values.size() < 2) return pts;
    QList<double> now;
    for (int i = 0; i < m_values.size(); ++i)
        now << (i < m_from.size() ? lerp(m_from[i], m_values[i], progress()) : m_values[i]);
    // At least two values are certain here, so the range exists. For 0 and 10 the pad is 1.5 and
    // the range −1.5 to 11.5; at height 32 that puts 10 at y ≈ 4.5 and 0 at y ≈ 27.5.
    const auto range = rangeOf(now);
    const double lo = range->first, hi = range->second;
    const double inset = 1;   // half the line's width
    const double h = height() - 2 * inset;
    const double w = std::max(1, width());
    for (int i = 0; i < now.size(); ++i) {
        const double x = w * i / (now.size() - 1);
        // All values equal: a flat line through the middle.
        const double y = hi > lo ? inset + (hi - now[i]) / (hi - lo) * h : height() / 2.0;
        pts << QPointF(x, y);
    }
    return pts;
}

QPainterPath Sparkline::linePath() const { return ChartTheme::curve(pixels(), 0.4); }

void Sparkline::paintEvent(QPaintEvent *)
{
    const QList<QPointF> pts = pixels();
    if (pts.size() < 2) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath line = ChartTheme::curve(pts, 0.4);
    QPainterPath area = line;
    area.lineTo(pts.last().x(), height());
    area.lineTo(pts.first().x(), height());
    area.closeSubpath();
    QLinearGradient g(QPointF(0, 0), QPointF(0, height()));
    g.setColorAt(0, withAlpha(m_color, 0.25));
    g.setColorAt(1, withAlpha(m_color, 0.0));
    p.fillPath(area, g);
    QPen pen(m_color, 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawPath(line);
}
