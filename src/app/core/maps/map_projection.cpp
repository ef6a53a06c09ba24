/*
 * Converts between geographic positions and world pixels, and finds the tiles a view needs. The
 * tile functions project at an integer zoom, where a tile is exactly 256 pixels wide, and divide
 * by that size to get columns and rows. Columns wrap around the world, while rows stop at its top
 * and bottom.
 */
#include "app/core/maps/map_projection.h"

#include <QList>
#include <QtMath>

#include <algorithm>

namespace WebMercator {

QPointF project(const QGeoCoordinate &position, double zoom)
{
    const double size = worldSize(zoom);
    // At a pole s would be ±1 and the logarithm below infinite. At the clamped limit y comes out
    // at the world's top or bottom edge.
    const double lat = std::clamp(position.latitude(), -kMaxLatitude, kMaxLatitude);
    const double x = (position.longitude() + 180.0) / 360.0 * size;
    const double s = std::sin(qDegreesToRadians(lat));
    const double y = (0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI)) * size;
    return QPointF(x, y);
}

QGeoCoordinate unproject(const QPointF &pixel, double zoom)
{
    const double size = worldSize(zoom);
    double lng = pixel.x() / size * 360.0 - 180.0;
    lng = std::fmod(lng + 180.0, 360.0);
    // fmod keeps the sign of its input, hence the correction for negatives. A raw longitude of
    // 190° becomes 370, then 10, then −170°.
    if (lng < 0) lng += 360.0;
    lng -= 180.0;
    const double y = std::clamp(pixel.y(), 0.0, size);
    const double n = M_PI - 2.0 * M_PI * y / size;
    const double lat = qRadiansToDegrees(std::atan(std::sinh(n)));
    return QGeoCoordinate(lat, lng);
}

int tileZoom(double zoom) { return std::max(0, int(std::lround(zoom))); }

// Zoom 12.6 uses the tiles of zoom 13 drawn at 2^−0.4, about 0.76 of their size.
double tileScale(double zoom) { return std::pow(2.0, zoom - tileZoom(zoom)); }

TileId tileAt(const QGeoCoordinate &position, int z)
{
    const QPointF p = project(position, z);
    const int n = 1 << z;
    // Longitude 180° projects to column n, which the remainder turns into column 0.
    int x = int(std::floor(p.x() / kTileSize)) % n;
    if (x < 0) x += n;
    const int y = std::clamp(int(std::floor(p.y() / kTileSize)), 0, n - 1);
    return {z, x, y};
}

QList<TileId> coveringTiles(const QGeoCoordinate &center, double zoom, const QSizeF &viewSize)
{
    const int z = tileZoom(zoom);
    const double scale = tileScale(zoom);
    // Work in the tile zoom's pixels: the view covers viewSize / scale of them.
    const QPointF c = project(center, z);
    const double halfW = viewSize.width() / scale / 2;
    const double halfH = viewSize.height() / scale / 2;
    const int x0 = int(std::floor((c.x() - halfW) / kTileSize));
    // The tiny subtraction keeps a right edge lying exactly on a tile boundary from adding a
    // column: 512 gives column 1, not 2.
    const int x1 = int(std::floor((c.x() + halfW - 1e-9) / kTileSize));
    const int y0 = int(std::floor((c.y() - halfH) / kTileSize));
    const int y1 = int(std::floor((c.y() + halfH - 1e-9) / kTileSize));
    const int n = 1 << z;
    QList<TileId> out;
    for (int y = std::max(0, y0); y <= std::min(n - 1, y1); ++y)
        for (int x = x0; x <= x1; ++x) {
            // With n = 4, column −1 becomes 3. A view wider than the world lists the same tile
            // more than once.
            int wx = x % n;
            if (wx < 0) wx += n;
            out.append({z, wx, y});
        }
    return out;
}

} // namespace WebMercator
