#pragma once
// The route on the map as two lines: the part already travelled (solid, a gradient along its
// length) and the part still ahead (dashed), sharing the point at the progress index.
#include <QColor>
#include <QGeoCoordinate>
#include <QList>
#include <QPointF>

class QPainter;
class QWidget;

struct MapPolyline {
    QList<QGeoCoordinate> points;
    double width = 4;
    QColor color;
    QList<QColor> gradient;   // colours along the length (empty: plain colour)
    bool dashed = false;
    double dash = 8;
    double gap = 6;
    bool operator==(const MapPolyline &) const = default;
};

// Nothing for fewer than two points; a negative index counts as 0.
QList<MapPolyline> buildRoutePolylines(int progressIndex, const QWidget *context, const QList<QGeoCoordinate> &route);

namespace RouteDash {
// The dash and gap lengths that fit a segment of `length` with whole dashes at both ends.
QPair<double, double> fitted(double length, double dash, double gap);
} // namespace RouteDash

// Draws a line already projected to widget pixels.
void paintPolyline(QPainter &p, const MapPolyline &line, const QList<QPointF> &pixels);
