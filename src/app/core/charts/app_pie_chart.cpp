/*
 * Paints a ring divided in proportion to the slice values and keeps a child widget centred in its
 * hole. setSlices records the values drawn now as the start, and valueNow blends them towards the
 * new ones as progress() runs. sliceAngles turns those blended values into angles, which
 * paintEvent uses for both the sections and the gaps between them.
 */
#include "app/core/charts/app_pie_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

AppPieChart::AppPieChart(const QList<AppPieSlice> &slices, QWidget *centre, double ringThickness, QWidget *parent)
    : ChartCanvas(320, ComponentCurves::easeOutCubic(), parent), m_slices(slices), m_centre(centre),
      m_thickness(ringThickness)
{
    // The base class turns tracking on, but nothing drawn here depends on the pointer, so this
    // avoids a repaint on each move without a button held.
    setMouseTracking(false);
    for (const AppPieSlice &s : slices) m_from << s.value;
    if (m_centre) m_centre->setParent(this);
    setAccessibleName(QStringLiteral("Halka grafik"));
}

// valueNow reads the old slices and starts, so the new starts are collected before either is
// replaced. Added slices grow from 0.
void AppPieChart::setSlices(const QList<AppPieSlice> &slices)
{
    QList<double> from;
    for (int i = 0; i < slices.size(); ++i) from << (i < m_slices.size() ? valueNow(i) : 0.0);
    m_from = from;
    m_slices = slices;
    startTransition();
}

// Negative, infinite and NaN values count as 0, so one bad value cannot spoil the total. i must be
// a valid index.
double AppPieChart::valueNow(int i) const
{
    const double to = std::isfinite(m_slices[i].value) ? std::max(0.0, m_slices[i].value) : 0;
    const double from = i < m_from.size() && std::isfinite(m_from[i]) ? std::max(0.0, m_from[i]) : 0;
    return lerp(from, to, progress());
}

QSize AppPieChart::sizeHint() const
{
    const int d = int(std::ceil(2 * (kHoleRadius + m_thickness)));
    return QSize(d, d);
}

// Angles are measured from three o'clock, clockwise, so the top is -90. Values 1 and 3 give {-90,
// 90} and {0, 270}. They follow the animated values; a bad index or a zero total gives {0, 0}.
QPair<double, double> AppPieChart::sliceAngles(int i) const
{
    double total = 0;
    for (int k = 0; k < m_slices.size(); ++k) total += valueNow(k);
    if (total <= 0 || i < 0 || i >= m_slices.size()) return {0, 0};
    double start = -90;
    for (int k = 0; k < i; ++k) start += valueNow(k) / total * 360;
    return {start, valueNow(i) / total * 360};
}

void AppPieChart::resizeEvent(QResizeEvent *e)
{
    ChartCanvas::resizeEvent(e);
    if (m_centre) {
        // The view gets its preferred size, cut to the 76 by 76 square around the hole: a hint of
        // 100 by 20 becomes 76 by 20.
        const QSize s = m_centre->sizeHint().boundedTo(QSize(int(2 * kHoleRadius), int(2 * kHoleRadius)));
        m_centre->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
    }
}

void AppPieChart::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    const QPointF c = QRectF(rect()).center();
    const double inner = kHoleRadius;
    const double outer = kHoleRadius + m_thickness;

    double total = 0;
    int nonEmpty = 0;
    for (int k = 0; k < m_slices.size(); ++k) {
        total += valueNow(k);
        if (valueNow(k) > 0) ++nonEmpty;
    }

    // Drawn on a layer so that the gaps can be cut out of it.
    const qreal dpr = devicePixelRatioF();
    QImage layer(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    // The image is sized in device pixels; with the ratio set, drawing stays in widget units and
    // remains sharp on scaled screens.
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF outerRect(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerRect(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner);
    if (total <= 0) {
        // Nothing to share out: the empty track.
        QPainterPath ring;
        ring.addEllipse(outerRect);
        ring.addEllipse(innerRect);
        // The path's default odd-even fill leaves the inner ellipse empty.
        p.fillPath(ring, withAlpha(t.colors().divider, 0.6));
    } else {
        for (int i = 0; i < m_slices.size(); ++i) {
            const auto [start, sweep] = sliceAngles(i);
            if (sweep <= 0) continue;
            QPainterPath section;
            // Qt measures angles counter-clockwise from three o'clock.
            section.arcMoveTo(outerRect, -start);
            // Out along the outer arc and back along the inner one: start -90 with sweep 90 runs
            // from Qt's 90 to 0, then from 0 back to 90.
            section.arcTo(outerRect, -start, -sweep);
            section.arcTo(innerRect, -(start + sweep), sweep);
            section.closeSubpath();
            p.fillPath(section, m_slices[i].color);
        }
        // A single slice fills the whole ring, and a gap would cut a seam into it.
        if (nonEmpty > 1) {
            // A gap of constant width along every border between neighbouring slices.
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            QPen gap(Qt::black, kGap);
            gap.setCapStyle(Qt::FlatCap);
            p.setPen(gap);
            for (int i = 0; i < m_slices.size(); ++i) {
                if (valueNow(i) <= 0) continue;
                const double a = qDegreesToRadians(sliceAngles(i).first);
                const QPointF dir(std::cos(a), std::sin(a));
                // One pixel beyond each rim, so the cut also clears the antialiased edges.
                p.drawLine(c + dir * (inner - 1), c + dir * (outer + 1));
            }
        }
    }
    p.end();
    QPainter out(this);
    out.drawImage(QPointF(0, 0), layer);
}
