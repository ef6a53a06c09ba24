#pragma once
// The spherical Mercator projection of web maps (EPSG:3857) on 256-pixel tiles: world pixels
// at a zoom level, and the tiles that cover a view.
#include <QGeoCoordinate>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

#include <cmath>

struct TileId {
    int z = 0;
    int x = 0;   // wrapped into 0 .. 2^z − 1
    int y = 0;
    bool operator==(const TileId &) const = default;
};

namespace WebMercator {

inline constexpr double kTileSize = 256;
inline constexpr double kMaxLatitude = 85.05112877980659;

// The world's width in pixels at a (fractional) zoom.
inline double worldSize(double zoom) { return kTileSize * std::pow(2.0, zoom); }

// The world pixel of a position; x grows eastwards from −180°, y southwards from the top.
QPointF project(const QGeoCoordinate &position, double zoom);
// The position of a world pixel (x wraps around the world, y is kept inside it).
QGeoCoordinate unproject(const QPointF &pixel, double zoom);

// The integer zoom whose tiles are drawn for a camera zoom, and the scale they are drawn at.
int tileZoom(double zoom);
double tileScale(double zoom);

// The tiles that cover a view of `viewSize` centred on `center`, row by row from the top left;
// columns beyond the world's edge wrap around, rows beyond it are left out.
QList<TileId> coveringTiles(const QGeoCoordinate &center, double zoom, const QSizeF &viewSize);
// The tile that holds a position at an integer zoom.
TileId tileAt(const QGeoCoordinate &position, int z);

// Great-circle distance in metres.
inline double distance(const QGeoCoordinate &a, const QGeoCoordinate &b) { return a.distanceTo(b); }

} // namespace WebMercator
