#pragma once
// The tile layer of the map: a light street style and a dark style of one raster tile
// service. The service's address is a setting; the style paths, the subdomains and the
// attribution are fixed.
#include "app/core/maps/map_projection.h"
#include "app/core/theme/app_theme_data.h"

#include <QString>
#include <QUrl>

class MapTheme {
public:
    MapTheme() = delete;

    // "tile-light" or "tile-dark": a change of brightness replaces the layer and its tiles.
    static QString tileLayerKey(Brightness brightness);

    // The service's address with the subdomain placeholder "{s}". Read from the environment
    // (ZANDREL_MAP_TILE_BASE), else the preference "map/tile_base", else the built-in one.
    // Only http and https addresses are used.
    static QString tileBase();
    static QString builtInTileBase();
    // The address template of a brightness: the base and "/rastertiles/voyager/{z}/{x}/{y}{r}.png"
    // or "/dark_all/{z}/{x}/{y}{r}.png".
    static QString urlTemplate(Brightness brightness);
    // One tile's address: {s} one of a–d (chosen by the tile, so a tile always has one
    // address), {r} "@2x" on high-density screens.
    static QUrl tileUrl(Brightness brightness, const TileId &tile, bool highDensity);
    // The same from an address template already read (views keep theirs).
    static QUrl tileUrl(const QString &urlTemplate, const TileId &tile, bool highDensity);

    static QString attribution() { return QStringLiteral("© CartoDB · OpenStreetMap"); }
    // How tile requests name the application.
    static QByteArray userAgent();
};
