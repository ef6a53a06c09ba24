// The map with pins, a route half travelled and the user's position, on tiles served locally.
#include "gallery.h"
#include "tile_fixture.h"

#include "app/core/maps/app_map_view.h"
#include "app/core/maps/map_tile_cache.h"
#include "app/core/ui/components/network_image.h"

#include <QCoreApplication>
#include <QTemporaryDir>

// Creates the fixture on the first call and returns the same one afterwards. The application
// object must already exist, because it becomes the parent. Builders that need local images, tiles
// or replies call this before creating their widgets.
TileFixture &Gallery::fixture()
{
    static TileFixture *fixture = nullptr;
    static QTemporaryDir *cacheDir = nullptr;
    if (fixture) return *fixture;
    fixture = new TileFixture(QCoreApplication::instance());
    cacheDir = new QTemporaryDir;
    // The address can be set only now, since the port is not known until the fixture has started
    // listening.
    qputenv("ZANDREL_MAP_TILE_BASE", fixture->base().toUtf8());
    // The backend of the dialogs' calls, before anything reads its address.
    qputenv("ZANDREL_API_BASE_URL", fixture->apiBase().toUtf8());
    // Both caches go into a fresh temporary directory, so pictures cached by an earlier run cannot
    // show up in the shots.
    MapTileCache::instance().setCacheDirectory(cacheDir->path() + QStringLiteral("/tiles"));
    NetworkImageCache::instance().setCacheDirectory(cacheDir->path() + QStringLiteral("/images"));
    return *fixture;
}

QList<Shot> Gallery::mapShots()
{
    QList<Shot> shots;
    shots << Shot{QStringLiteral("map"), QSize(900, 560), [](bool) {
        // Must come before the map view is built, so that the tile address already points to the
        // local server.
        fixture();
        const QGeoCoordinate centre(41.0370, 29.0050);
        auto *map = new AppMapView(centre, 13);
        const QList<QGeoCoordinate> route{{41.0565, 28.9750}, {41.0500, 28.9830}, {41.0440, 28.9905},
                                          {41.0405, 29.0010}, {41.0350, 29.0080}, {41.0300, 29.0170},
                                          {41.0240, 29.0260}, {41.0190, 29.0350}};
        // The 3 matches the index of the point where the vehicle pin is placed below, so the two
        // should be changed together.
        map->setRoute(route, 3);
        QList<MapMarkerSpec> pins;
        // Stops are set at both ends of the route and at two points between. The id is built from
        // the coordinates, so the first one becomes "durak41.0565_28.975", and stops at different
        // points get different ids.
        for (int i : {0, 2, 5, 7})
            pins << MapMarkerSpec{QStringLiteral("durak%1_%2").arg(route[i].latitude()).arg(route[i].longitude()), route[i],
                                  MapMarkerKind::stop};
        // Point 3 is not one of the stops, so the vehicle does not cover another pin.
        pins << MapMarkerSpec{QStringLiteral("arac"), route[3], MapMarkerKind::vehicle};
        map->setMarkers(pins);
        // This point is not on the route, so the position marker stays apart from the pins.
        map->setUserLocation(QGeoCoordinate(41.0300, 28.9930));
        return page({map}, 0);
    }, 1200};
    return shots;
}
