/*
 * Splits a route at the progress index into a travelled and a remaining line, and paints such
 * lines. The builder returns geographic points with their style; the caller projects the points to
 * pixels and hands both to paintPolyline(). Dashed lines are fitted segment by segment, while a
 * solid line's gradient runs over its whole length.
 */
#include "app/core/maps/route_polylines.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"

#include <QLineF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

QList<MapPolyline> buildRoutePolylines(int progressIndex, const QWidget *context, const QList<QGeoCoordinate> &route)
{
    QList<MapPolyline> lines;
    if (route.size() < 2) return lines;
    const AppThemeContext t(context);
    const int idx = std::clamp(progressIndex, 0, int(route.size()) - 1);
    // Both parts include the point at idx, so the lines meet. With five points and idx 2 they hold
    // points 0–2 and 2–4. At either end of the route one part has a single point and is left out.
    const QList<QGeoCoordinate> travelled = route.mid(0, idx + 1);
    const QList<QGeoCoordinate> remaining = route.mid(idx);
    if (travelled.size() >= 2) {
        MapPolyline solid;
        solid.points = travelled;
        solid.width = 4;
        solid.color = t.colors().primary.shade500;
        solid.gradient = {t.colors().primary.shade400, t.colors().primary.shade600};
        lines << solid;
    }
    if (remaining.size() >= 2) {
        MapPolyline dashed;
        dashed.points = remaining;
        dashed.width = 3;
        dashed.color = t.colors().textTertiary;
        dashed.dashed = true;
        lines << dashed;
    }
    return lines;
}

QPair<double, double> RouteDash::fitted(double length, double dash, double gap)
{
    // n dashes and n − 1 gaps fill the segment exactly.
    const int n = std::max(1, int(std::lround((length + gap) / (dash + gap))));
    // For length 100, dash 8 and gap 6, n is 106 / 14 rounded to 8, and 8 dashes with 7 gaps
    // measure 106. The unit 100 / 106 shrinks them to about 7.55 and 5.66. A very short segment
    // gets n = 1, a single dash over its full length.
    const double unit = length / (n * dash + (n - 1) * gap);
    return {dash * unit, gap * unit};
}

void paintPolyline(QPainter &p, const MapPolyline &line, const QList<QPointF> &px)
{
    if (px.size() < 2) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (line.dashed) {
        QPen pen(line.color, line.width);
        // Flat caps keep each dash at its computed length; other caps would reach into the gaps.
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        for (int i = 1; i < px.size(); ++i) {
            const QLineF seg(px[i - 1], px[i]);
            const double len = seg.length();
            // Segments under half a pixel are skipped, which also keeps the division by len below
            // away from zero.
            if (len < 0.5) continue;
            const auto [dash, gap] = RouteDash::fitted(len, line.dash, line.gap);
            const QPointF dir = (px[i] - px[i - 1]) / len;
            for (double s = 0; s < len - 1e-6; s += dash + gap)
                p.drawLine(px[i - 1] + dir * s, px[i - 1] + dir * std::min(len, s + dash));
        }
    } else {
        // The full length is needed before drawing, so that each segment gets its share of the
        // gradient. Segments of 30 and 70 run from 0 to 0.3 and from 0.3 to 1.
        double total = 0;
        for (int i = 1; i < px.size(); ++i) total += QLineF(px[i - 1], px[i]).length();
        const auto colorAt = [&](double f) {
            if (line.gradient.size() < 2) return line.color;
            return lerpColor(line.gradient.first(), line.gradient.last(), std::clamp(f, 0.0, 1.0));
        };
        double done = 0;
        for (int i = 1; i < px.size(); ++i) {
            const double len = QLineF(px[i - 1], px[i]).length();
            QLinearGradient g(px[i - 1], px[i]);
            // If all points coincide the total is 0, and the fixed values 0 and 1 avoid dividing
            // by it.
            g.setColorAt(0, colorAt(total > 0 ? done / total : 0));
            g.setColorAt(1, colorAt(total > 0 ? (done + len) / total : 1));
            QPen pen(QBrush(g), line.width);
            // Each segment is a separate drawLine() call, so the round caps are what closes the
            // notch at a bend.
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.setPen(pen);
            p.drawLine(px[i - 1], px[i]);
            done += len;
        }
    }
    p.restore();
}
