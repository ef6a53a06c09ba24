/*
 * Picks a focus colour from the theme and strokes it along a control's outline; the rectangle
 * overload of paint() builds a path for the other, which draws.
 */
#include "app/core/ui/focus_ring.h"

#include "app/core/theme/app_theme_context.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace FocusRing {

QColor color(const AppThemeContext &t)
{
    const QColor surface = t.colors().surface;
    const QColor page = t.theme().scaffoldBackground.isValid() ? t.theme().scaffoldBackground : surface;
    const QColor start = t.theme().colorScheme.primary;
    const QColor deep = t.colors().textPrimary;
    // Tries mixes in tenths from primary (0.0) to the text colour (1.0); the first to pass against
    // both backgrounds wins.
    for (int step = 0; step <= 10; ++step) {
        const QColor c = lerpColor(start, deep, step / 10.0);
        if (contrastRatio(c, surface) >= kMinContrast && contrastRatio(c, page) >= kMinContrast) return c;
    }
    return deep;
}

QColor onFill(const AppThemeContext &t, const QColor &fill)
{
    const QColor a = t.colors().surface;
    const QColor b = t.colors().textPrimary;
    return contrastRatio(a, fill) >= contrastRatio(b, fill) ? a : b;
}

void paint(QPainter &p, const QPainterPath &edge, const AppThemeContext &t, std::optional<QColor> fill)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // On a fill, a band in the colour that reads on it first, left showing inside the ring.
    if (fill) {
        // The 6-wide pen straddles the edge and the clip keeps its inner 3; the ring then covers
        // 1, leaving 2 visible.
        p.setClipPath(edge);
        p.setPen(QPen(onFill(t, *fill), 6));
        p.drawPath(edge);
        p.setClipping(false);
    }
    p.setPen(QPen(color(t), 2));
    p.drawPath(edge);
    p.restore();
}

void paint(QPainter &p, const QRectF &r, double radius, const AppThemeContext &t, std::optional<QColor> fill)
{
    QPainterPath edge;
    // The inset of 1 puts the 2-wide pen's outer side on r, and the smaller radius keeps the
    // corners concentric.
    const double inner = std::max(0.0, radius - 1);
    edge.addRoundedRect(r.adjusted(1, 1, -1, -1), inner, inner);
    paint(p, edge, t, fill);
}

} // namespace FocusRing
