/*
 * Checks the map from its arithmetic up to the finished widget. Projection, tile coverage, tile
 * addresses and route lines are tested as plain functions; then AppMapView is shown, given real
 * input events and judged by its controller and by the pixels it paints. Tiles come from a fake
 * server, named through an environment variable, and pass through the single MapTileCache, which
 * all views share. Each test starts with an empty disk and memory cache, but requests of views
 * already gone can still arrive, so several tests count only the addresses they asked for.
 */
#include "app/core/maps/app_map_view.h"
#include "app/core/maps/map_marker.h"
#include "app/core/maps/map_projection.h"
#include "app/core/maps/map_theme.h"
#include "app/core/maps/map_tile_cache.h"
#include "app/core/maps/route_polylines.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/focus_ring.h"
#include "support/fake_backend.h"
#include "support/page_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QNetworkDiskCache>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace PageFixture;

namespace {

// 256 pixels is the side of a map tile at scale 1. One flat colour lets a sampled pixel tell which
// tile was painted, or that none was.
QByteArray png(const QColor &color, int size = 256)
{
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// Points 0.01° apart in both directions from 41° N, 29° E. They all differ, so comparing points
// also shows where a line was split. With n = 0 the route is empty.
QList<QGeoCoordinate> route(int n)
{
    QList<QGeoCoordinate> r;
    for (int i = 0; i < n; ++i) r << QGeoCoordinate(41.0 + 0.01 * i, 29.0 + 0.01 * i);
    return r;
}

// Renders the widget and reads one pixel at a position in widget coordinates. On a high-density
// screen the grabbed image has more pixels than the widget has units, hence the multiplication by
// the ratio.
QColor pixel(QWidget *w, QPoint at)
{
    const QImage img = w->grab().toImage();
    return img.pixelColor(at * img.devicePixelRatio());
}

} // namespace

// The views live on the stack of each test and are gone when it returns. The tile cache is a
// singleton and carries on, together with whatever requests those views had started.
class tst_Map : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initComponents();
        // Name and version make up the User-Agent that the tile test expects, "zandrel/2.0.0", so
        // they are set before any request goes out.
        QCoreApplication::setApplicationName(QStringLiteral("zandrel"));
        QCoreApplication::setApplicationVersion(QStringLiteral("2.0.0"));
        m_server = std::make_unique<FakeBackend>();
        m_server->setWarnUnscripted(false);
        // {s} stands for the server letter. Here it is a folder in the path instead of part of the
        // host name, so one local server can answer for all the letters and tests can read the
        // letter back.
        qputenv("ZANDREL_MAP_TILE_BASE", (m_server->origin() + QStringLiteral("/tiles/{s}")).toUtf8());
    }
    void init()
    {
        useTheme(false);
        // Requests an earlier test's views sent reach the server only when the loop runs.
        QTest::qWait(100);
        // Cleared after the wait, so that late requests of earlier views are thrown away with the
        // rest.
        m_server->clear();
        // A new directory for each test and each row: no tile stored on disk by one can satisfy
        // another.
        m_dir = std::make_unique<QTemporaryDir>();
        MapTileCache::instance().setCacheDirectory(m_dir->path());
        MapTileCache::instance().clearMemory();
    }

    // ---- projection and tiles ---------------------------------------------------------------

    void projection_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("pixel");
        // The world is a square of 256 · 2^zoom pixels with its origin at the top left. At zoom 0
        // the point 0°, 0° is therefore at (128, 128), and at zoom 1 the bottom right corner is at
        // (512, 512). Latitudes beyond kMaxLatitude land on the edge, so the pole has y 0.
        QTest::newRow("origin z0") << 0.0 << 0.0 << 0.0 << QPointF(128, 128);
        QTest::newRow("top left") << WebMercator::kMaxLatitude << -180.0 << 0.0 << QPointF(0, 0);
        QTest::newRow("bottom right z1") << -WebMercator::kMaxLatitude << 180.0 << 1.0 << QPointF(512, 512);
        QTest::newRow("istanbul z11") << 41.0082 << 28.9784 << 11.0 << QPointF(304346.8538, 196553.3910);
        QTest::newRow("pole is clamped") << 90.0 << 0.0 << 0.0 << QPointF(128, 0);
    }
    void projection()
    {
        QFETCH(double, lat);
        QFETCH(double, lng);
        QFETCH(double, zoom);
        QFETCH(QPointF, pixel);
        const QPointF got = WebMercator::project(QGeoCoordinate(lat, lng), zoom);
        // A thousandth of a pixel is allowed because the expected values are written with four
        // decimals.
        QVERIFY2(std::abs(got.x() - pixel.x()) < 1e-3 && std::abs(got.y() - pixel.y()) < 1e-3,
                 qPrintable(QStringLiteral("%1,%2").arg(got.x(), 0, 'f', 4).arg(got.y(), 0, 'f', 4)));
        // The way back is checked only inside the map. A clamped pole cannot return 90°, and on
        // the date line −180° and 180° name the same meridian.
        if (std::abs(lat) < WebMercator::kMaxLatitude && std::abs(lng) < 180) {
            const QGeoCoordinate back = WebMercator::unproject(got, zoom);
            QVERIFY(std::abs(back.latitude() - lat) < 1e-9);
            QVERIFY(std::abs(back.longitude() - lng) < 1e-9);
        }
    }

    void unprojectWraps()
    {
        // A pixel past the world's right edge is the same place one world to the left.
        const double world = WebMercator::worldSize(3);
        const QGeoCoordinate a = WebMercator::unproject(QPointF(100, 300), 3);
        const QGeoCoordinate b = WebMercator::unproject(QPointF(100 + world, 300), 3);
        QVERIFY(std::abs(a.longitude() - b.longitude()) < 1e-9);
        // Only x wraps. A y above the top edge is held at the largest latitude.
        QVERIFY(std::abs(WebMercator::unproject(QPointF(0, -50), 3).latitude() - WebMercator::kMaxLatitude) < 1e-6);
    }

    void tileZoomAndScale_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("tileZoom");
        QTest::addColumn<double>("scale");
        // Tiles exist for whole zooms only: the nearest one is used and stretched by 2^(zoom −
        // tileZoom). Zoom 11.4 draws level 11 at about 1.32, and zoom 11.6 draws level 12 at about
        // 0.76.
        QTest::newRow("11") << 11.0 << 11 << 1.0;
        QTest::newRow("11.4") << 11.4 << 11 << std::pow(2.0, 0.4);
        QTest::newRow("11.6") << 11.6 << 12 << std::pow(2.0, -0.4);
        QTest::newRow("2") << 2.0 << 2 << 1.0;
    }
    void tileZoomAndScale()
    {
        QFETCH(double, zoom);
        QTEST(WebMercator::tileZoom(zoom), "tileZoom");
        QFETCH(double, scale);
        QVERIFY(std::abs(WebMercator::tileScale(zoom) - scale) < 1e-12);
    }

    void coveringTiles_data()
    {
        QTest::addColumn<QGeoCoordinate>("center");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<QList<QPoint>>("tiles");   // x, y at the tile zoom
        // At zoom 2 the world is 1024 pixels wide, so a 512 pixel view round the middle spans 256
        // to 768: columns and rows 1 and 2.
        QTest::newRow("four round the middle") << QGeoCoordinate(0, 0) << 2.0 << QSizeF(512, 512)
                                               << QList<QPoint>{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
        // The centre is pixel (384, 384), so the view spans exactly 256 to 512. Tile 2 begins at
        // 512 and only touches the edge, so it must not be listed.
        QTest::newRow("one tile exactly") << WebMercator::unproject(QPointF(128 + 256, 128 + 256), 2) << 2.0
                                          << QSizeF(256, 256) << QList<QPoint>{{1, 1}};
        // The centre is near x 512, the right end of the world at zoom 1. The view reaches about
        // 128 pixels past it, and the column there is 0 again.
        QTest::newRow("wraps at the date line") << QGeoCoordinate(0, 179.9) << 1.0 << QSizeF(256, 256)
                                                << QList<QPoint>{{1, 0}, {0, 0}, {1, 1}, {0, 1}};
        // The view's top lies above the map. Rows do not wrap as columns do, so the row above 0 is
        // simply left out.
        QTest::newRow("rows end at the poles") << QGeoCoordinate(84, 0) << 1.0 << QSizeF(256, 256)
                                               << QList<QPoint>{{0, 0}, {1, 0}};
    }
    void coveringTiles()
    {
        QFETCH(QGeoCoordinate, center);
        QFETCH(double, zoom);
        QFETCH(QSizeF, view);
        QFETCH(QList<QPoint>, tiles);
        QList<QPoint> got;
        for (const TileId &t : WebMercator::coveringTiles(center, zoom, view)) {
            QCOMPARE(t.z, WebMercator::tileZoom(zoom));
            got << QPoint(t.x, t.y);
        }
        // Compares the order as well: row by row from the top, and from left to right within a
        // row.
        QCOMPARE(got, tiles);
    }

    void tileAt()
    {
        const TileId t = WebMercator::tileAt(QGeoCoordinate(41.0082, 28.9784), 11);
        // The Istanbul pixel from the projection table divided by 256: 304346.85 gives column 1188
        // and 196553.39 gives row 767.
        QCOMPARE(t, (TileId{11, 1188, 767}));
        // A latitude beyond the limit falls on the bottom edge. It must still give the last row, 7
        // of 0 to 7, and not a row 8 that does not exist.
        QCOMPARE(WebMercator::tileAt(QGeoCoordinate(-89, -180), 3), (TileId{3, 0, 7}));
    }

    void distances()
    {
        // Kadıköy pier to Eminönü, about 5.2 km across the water.
        const double d = WebMercator::distance(QGeoCoordinate(40.9929, 29.0233), QGeoCoordinate(41.0170, 28.9700));
        // In metres. The range leaves room for a slightly different Earth radius, but not for a
        // flat-degree formula that forgets how meridians close in.
        QVERIFY2(d > 5150 && d < 5280, qPrintable(QString::number(d)));
    }

    // ---- tile addresses ---------------------------------------------------------------------

    void tileAddresses()
    {
        QCOMPARE(MapTheme::tileLayerKey(Brightness::light), QStringLiteral("tile-light"));
        QCOMPARE(MapTheme::tileLayerKey(Brightness::dark), QStringLiteral("tile-dark"));
        const QString base = m_server->origin();
        // The expected letters agree with (x + y) mod 4: 17 + 11 = 28 gives a, 18 + 11 = 29 gives
        // b, and x from 0 to 3 in row 0 runs through a, b, c and d. The last argument asks for the
        // double-density tile, marked @2x.
        QCOMPARE(MapTheme::tileUrl(Brightness::light, {5, 17, 11}, false).toString(),
                 base + QStringLiteral("/tiles/a/rastertiles/voyager/5/17/11.png"));
        QCOMPARE(MapTheme::tileUrl(Brightness::dark, {5, 18, 11}, true).toString(),
                 base + QStringLiteral("/tiles/b/dark_all/5/18/11@2x.png"));
        QStringList subs;
        for (int x = 0; x < 4; ++x)
            subs << MapTheme::tileUrl(Brightness::light, {3, x, 0}, false).path().section(QLatin1Char('/'), 2, 2);
        // The path starts with a slash, so section 0 is empty, section 1 is "tiles" and section 2
        // is the letter.
        QCOMPARE(subs, (QStringList{"a", "b", "c", "d"}));

        // The variable is shared by the whole process, and the tests after this one need the fake
        // server's address back in it.
        const QByteArray saved = qgetenv("ZANDREL_MAP_TILE_BASE");
        // A base with a scheme other than the web's is ignored in favour of the built-in one, as
        // is the case when the variable is not set.
        qputenv("ZANDREL_MAP_TILE_BASE", "ftp://{s}.example.org");
        QCOMPARE(MapTheme::tileBase(), MapTheme::builtInTileBase());
        qunsetenv("ZANDREL_MAP_TILE_BASE");
        QCOMPARE(MapTheme::urlTemplate(Brightness::light),
                 QStringLiteral("https://{s}.basemaps.cartocdn.com/rastertiles/voyager/{z}/{x}/{y}{r}.png"));
        QCOMPARE(MapTheme::urlTemplate(Brightness::dark),
                 QStringLiteral("https://{s}.basemaps.cartocdn.com/dark_all/{z}/{x}/{y}{r}.png"));
        qputenv("ZANDREL_MAP_TILE_BASE", saved);
    }

    // ---- route ------------------------------------------------------------------------------

    void routeLines_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("solid");    // points of the solid line, 0: none
        QTest::addColumn<int>("dashed");   // points of the dashed line, 0: none
        // `progress` is the index of the last point passed. The solid line runs from the start to
        // that point and the dashed line from it to the end, so both contain it: five points with
        // progress 2 give 0 to 2 and 2 to 4, three each. A part with a single point is not a line
        // and is left out. Progress outside the route is clamped to its ends.
        QTest::newRow("empty") << 0 << 0 << 0 << 0;
        QTest::newRow("one point") << 1 << 0 << 0 << 0;
        QTest::newRow("two, nothing passed") << 2 << 0 << 0 << 2;
        QTest::newRow("two, one passed") << 2 << 1 << 2 << 0;
        QTest::newRow("five, halfway") << 5 << 2 << 3 << 3;
        QTest::newRow("at the last") << 5 << 4 << 5 << 0;
        QTest::newRow("beyond the last") << 5 << 9 << 5 << 0;
        QTest::newRow("negative counts as 0") << 3 << -2 << 0 << 3;
    }
    void routeLines()
    {
        QFETCH(int, points);
        QFETCH(int, progress);
        QFETCH(int, solid);
        QFETCH(int, dashed);
        QWidget ctx;
        const auto r = route(points);
        const QList<MapPolyline> lines = buildRoutePolylines(progress, &ctx, r);
        // The number of lines follows from the row: a part with 0 points must be missing from the
        // list, not present and empty.
        QCOMPARE(lines.size(), (solid ? 1 : 0) + (dashed ? 1 : 0));
        const auto &c = AppThemeContext(&ctx).colors();
        // The solid line comes first when there is one, so the index moves on only if it was
        // found; otherwise the dashed line is at 0.
        int i = 0;
        if (solid) {
            const MapPolyline &s = lines[i++];
            QVERIFY(!s.dashed);
            QCOMPARE(s.points.size(), solid);
            QCOMPARE(s.width, 4.0);
            QCOMPARE(s.color, c.primary.shade500);
            QCOMPARE(s.gradient, (QList<QColor>{c.primary.shade400, c.primary.shade600}));
        }
        if (dashed) {
            const MapPolyline &d = lines[i++];
            QVERIFY(d.dashed);
            QCOMPARE(d.points.size(), dashed);
            QCOMPARE(d.width, 3.0);
            QCOMPARE(d.color, c.textTertiary);
            QCOMPARE(d.dash, 8.0);
            QCOMPARE(d.gap, 6.0);
            // However far the progress, the dashed part has to reach the destination.
            QCOMPARE(d.points.last(), r.last());
        }
        // The two parts meet in one shared point; otherwise a gap would show between them.
        if (solid && dashed) QCOMPARE(lines[0].points.last(), lines[1].points.first());
    }

    void dashesEndWhole_data()
    {
        QTest::addColumn<double>("length");
        QTest::newRow("short") << 5.0;
        QTest::newRow("one period") << 14.0;
        QTest::newRow("100") << 100.0;
        QTest::newRow("long") << 913.7;
    }
    void dashesEndWhole()
    {
        QFETCH(double, length);
        // The pattern of 8 and 6 is scaled so that the line starts and ends with a whole dash,
        // while the ratio of gap to dash stays.
        const auto [dash, gap] = RouteDash::fitted(length, 8, 6);
        QVERIFY(std::abs(gap / dash - 6.0 / 8.0) < 1e-9);
        // n dashes have n − 1 gaps between them, so length + gap must be a whole number of
        // periods. For 100, eight dashes of about 7.55 and seven gaps of about 5.66 fit this. A
        // line of 5 is shorter than one dash but must still get at least one.
        const double n = (length + gap) / (dash + gap);
        QVERIFY(std::abs(n - std::round(n)) < 1e-9);
        QVERIFY(std::round(n) >= 1);
    }

    // ---- the view ---------------------------------------------------------------------------

    void zoomButtonsStayInLimits_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<bool>("in");
        QTest::addColumn<QList<double>>("after");
        // Each row clicks twice, and `after` holds the zoom following each click. A click moves
        // one level within 2 to 20: from 19.5 the first stops at 20 instead of 20.5, and the
        // second shows that the limit holds.
        QTest::newRow("in at 20") << 20.0 << true << QList<double>{20, 20};
        QTest::newRow("out at 2") << 2.0 << false << QList<double>{2, 2};
        QTest::newRow("in from 19.5") << 19.5 << true << QList<double>{20, 20};
        QTest::newRow("in from 11") << 11.0 << true << QList<double>{12, 13};
        QTest::newRow("out from 2.5") << 2.5 << false << QList<double>{2, 2};
    }
    void zoomButtonsStayInLimits()
    {
        QFETCH(double, start);
        QFETCH(bool, in);
        QFETCH(QList<double>, after);
        AppMapView view(AppMapView::defaultCenter(), start);
        view.resize(400, 260);
        view.show();
        const QGeoCoordinate centre = view.controller()->center();
        auto *button = in ? view.controls()->zoomInButton() : view.controls()->zoomOutButton();
        QCOMPARE(button->toolTip(), in ? QStringLiteral("Yakınlaştır") : QStringLiteral("Uzaklaştır"));
        for (double expected : after) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(view.controller()->zoom(), expected);
            // The buttons zoom about the middle, so the centre must come back exactly equal and
            // not just close.
            QCOMPARE(view.controller()->center(), centre);
        }
    }

    void locateButton()
    {
        AppMapView view(AppMapView::defaultCenter(), AppMapView::kDefaultZoom);
        view.resize(400, 260);
        view.show();
        // isVisible() is true only when the parents are shown too, so this check says something
        // only after view.show().
        QVERIFY(!view.controls()->locateButton()->isVisible());
        QVERIFY(!view.locationMarker()->isRunning());
        const QGeoCoordinate me(40.99, 29.03);
        view.setUserLocation(me);
        QVERIFY(view.controls()->locateButton()->isVisible());
        QCOMPARE(view.controls()->locateButton()->toolTip(), QStringLiteral("Konumum"));
        // The marker's animation runs only while there is a position to show; clearing the
        // position below must stop it as well as hide the button.
        QVERIFY(view.locationMarker()->isRunning());
        QTest::mouseClick(view.controls()->locateButton(), Qt::LeftButton);
        QCOMPARE(view.controller()->center(), me);
        QCOMPARE(view.controller()->zoom(), 16.0);
        // The dot sits on the position: the middle of the view is the info colour.
        const QColor dot = pixel(&view, view.toWidget(me).toPoint());
        QCOMPARE(dot.rgb(), AppThemeContext(&view).colors().info.shade500.rgb());
        view.setUserLocation(std::nullopt);
        QVERIFY(!view.controls()->locateButton()->isVisible());
        QVERIFY(!view.locationMarker()->isRunning());
    }

    void locationHalo()
    {
        // The argument is the animation's progress from 0 to 1: the halo grows from 18 to 45 while
        // it fades from 0.3 to nothing.
        QCOMPARE(CurrentLocationMarker::haloDiameter(0), 18.0);
        QCOMPARE(CurrentLocationMarker::haloDiameter(1), 45.0);
        QCOMPARE(CurrentLocationMarker::haloOpacity(0), 0.3);
        QCOMPARE(CurrentLocationMarker::haloOpacity(1), 0.0);
    }

    void pinColours()
    {
        QWidget ctx;
        const AppThemeContext t(&ctx);
        QCOMPARE(AppMarker::color(t, MapMarkerKind::vehicle), t.colors().primary.shade500);
        // QColor takes the number as red, green and blue and makes it opaque.
        QCOMPARE(AppMarker::color(t, MapMarkerKind::stop), QColor(0x334155));
        // The tail's tip is the bottom centre of the 56 × 60 box.
        QCOMPARE(AppMarker::box(QPointF(100, 200)), QRectF(72, 140, 56, 60));

        AppMapView view(AppMapView::defaultCenter(), 11);
        view.resize(400, 260);
        view.setMarkers({{QStringLiteral("arac"), AppMapView::defaultCenter(), MapMarkerKind::vehicle}});
        view.show();
        const QPointF tip = view.toWidget(AppMapView::defaultCenter());
        // The middle of a 400 × 260 view. The colour is sampled 15 to the left and 30 above the
        // tip, at (185, 100).
        QCOMPARE(tip, QPointF(200, 130));
        // The disc's body, beside the glyph, is the kind's colour.
        const QColor body = pixel(&view, QPoint(int(tip.x()) - 15, int(tip.y() - 8 - 22)));
        QCOMPARE(body.rgb(), t.colors().primary.shade500.rgb());
    }

    void tilesFromTheServerThenTheDisk()
    {
        m_server->on("GET", QStringLiteral("/tiles/*"), FakeBackend::Reply::bytes(png(QColor(0x2E7D32)), "image/png"));
        AppMapView view(AppMapView::defaultCenter(), 11);
        view.resize(400, 260);
        // Before any tile arrives the background shows.
        view.show();
        // No reply can have been handled yet, because the event loop has not run since the view
        // was shown.
        QCOMPARE(pixel(&view, QPoint(100, 100)).rgb(), AppMapView::background().rgb());
        const int wanted = int(view.visibleTileUrls().size());
        // The view is wider and higher than a 256 pixel tile, so it needs at least two columns and
        // two rows.
        QVERIFY(wanted >= 4);
        QTRY_COMPARE(view.tilesShown(), wanted);
        QCOMPARE(pixel(&view, QPoint(100, 100)).rgb(), QColor(0x2E7D32).rgb());
        // Each tile of the view was asked for once (earlier views' requests may still arrive).
        const QList<QUrl> urls = view.visibleTileUrls();
        // Picks this view's requests out of the server's list by path. It reads the list anew on
        // every call, so the same helper can show at the end that nothing was added.
        const auto ofView = [&] {
            QList<FakeBackend::Request> out;
            for (const auto &r : m_server->requests(QStringLiteral("/tiles/*")))
                if (std::any_of(urls.begin(), urls.end(), [&](const QUrl &u) { return u.path() == r.path; })) out << r;
            return out;
        };
        const auto reqs = ofView();
        QCOMPARE(reqs.size(), wanted);
        for (const auto &r : reqs) {
            QVERIFY(r.path.contains(QLatin1String("/rastertiles/voyager/11/")));
            QCOMPARE(r.header("User-Agent"), QByteArray("zandrel/2.0.0"));
            // Tile requests go out without the user's credentials.
            QVERIFY(!r.hasHeader("Authorization"));
        }
        // A second view of the same place reads the disk and asks the server for nothing.
        MapTileCache::instance().clearMemory();
        AppMapView again(AppMapView::defaultCenter(), 11);
        again.resize(400, 260);
        again.show();
        // Not polled: tiles found on disk must be there as soon as the view is shown.
        QCOMPARE(again.tilesShown(), wanted);
        // Gives a request sent by mistake the time to reach the server before the requests are
        // counted again.
        QTest::qWait(50);
        QCOMPARE(ofView().size(), wanted);
    }

    void darkStyleReplacesTheLayer()
    {
        const QByteArray light = png(QColor(0xF5F5DC)), dark = png(QColor(0x202124));
        // The reply depends on the path, so the colour on screen shows which style was really
        // requested.
        m_server->on("GET", QStringLiteral("/tiles/*"), [light, dark](const FakeBackend::Request &r) {
            return FakeBackend::Reply::bytes(r.path.contains(QLatin1String("/dark_all/")) ? dark : light, "image/png");
        });
        AppMapView view(AppMapView::defaultCenter(), 11);
        view.resize(300, 200);
        view.show();
        QCOMPARE(view.layerKey(), QStringLiteral("tile-light"));
        QTRY_COMPARE(view.tilesShown(), int(view.visibleTileUrls().size()));
        QCOMPARE(pixel(&view, QPoint(50, 50)).rgb(), QColor(0xF5F5DC).rgb());
        // Switching the theme while the view is open must change its layer at once; the new tiles
        // follow when the server has answered.
        useTheme(true);
        QCOMPARE(view.layerKey(), QStringLiteral("tile-dark"));
        for (const QUrl &u : view.visibleTileUrls()) QVERIFY(u.path().contains(QLatin1String("/dark_all/")));
        // The light tiles are not drawn under the dark layer.
        QCOMPARE(pixel(&view, QPoint(50, 50)).rgb(), AppMapView::background().rgb());
        QTRY_COMPARE(view.tilesShown(), int(view.visibleTileUrls().size()));
        // The dark colour can appear only when the new layer's own tiles have arrived.
        QCOMPARE(pixel(&view, QPoint(50, 50)).rgb(), QColor(0x202124).rgb());
    }

    void failedTilesLeaveTheBackground()
    {
        m_server->on("GET", QStringLiteral("/tiles/*"), FakeBackend::Reply::bytes("no", "text/plain", 404));
        AppMapView view(QGeoCoordinate(10, 10), 6);
        view.resize(300, 200);
        view.setMarkers({{QStringLiteral("durak"), QGeoCoordinate(10, 10), MapMarkerKind::stop}});
        view.show();
        // Created after show(), yet it misses nothing: replies are handled only when the loop
        // runs, in the polling below.
        QSignalSpy failed(&MapTileCache::instance(), &MapTileCache::tileFailed);
        // At least, not exactly: the cache is shared, so failures reported for other views would
        // be counted too.
        QTRY_VERIFY(failed.size() >= int(view.visibleTileUrls().size()));
        QCOMPARE(view.tilesShown(), 0);
        QCOMPARE(pixel(&view, QPoint(10, 10)).rgb(), AppMapView::background().rgb());
        // Pins and buttons still work.
        QTest::mouseClick(view.controls()->zoomInButton(), Qt::LeftButton);
        // One level up from 6: missing tiles must not block the controls.
        QCOMPARE(view.controller()->zoom(), 7.0);
    }

    void oversizedOrBrokenTiles_data()
    {
        QTest::addColumn<int>("kind");   // 0 within the limit, 1 too long with its length declared,
                                         // 2 too long to the end, 3 too long and then silent, 4 cut short
        QTest::addColumn<bool>("loads");
        QTest::newRow("within the limit") << 0 << true;
        QTest::newRow("longer than the limit, length declared") << 1 << false;
        QTest::newRow("longer than the limit, sent to the end") << 2 << false;
        QTest::newRow("longer than the limit, then nothing more") << 3 << false;
        QTest::newRow("cut short") << 4 << false;
    }
    // Asks the cache directly, without a view, so that its signals, memory and disk can each be
    // checked for one address. The five kinds of reply separate a body that is too long from one
    // that is incomplete.
    void oversizedOrBrokenTiles()
    {
        QFETCH(int, kind);
        QFETCH(bool, loads);
        // A valid tile; what trails it does not keep it from decoding.
        const QByteArray tile = png(QColor(0x2E7D32));
        // The padded body is exactly this long, or exactly 1 MiB for kind 0. Kind 4 sends a
        // complete tile but promises 900000 bytes, so the shortfall alone must make it fail.
        const qint64 over = MapTileCache::kMaxTileBytes + 512 * 1024;
        auto reply = FakeBackend::Reply::bytes(tile + QByteArray((kind == 0 ? 1024 * 1024 : over) - tile.size(), '\0'),
                                               "image/png");
        if (kind == 2)
            reply = reply.withoutLength();
        else if (kind == 3)
            reply = reply.withoutLength().stallAfter(over);
        else if (kind == 4)
            reply = FakeBackend::Reply::bytes(tile, "image/png").withHeader("Content-Length", "900000").cutShort(tile.size());
        // A folder of its own, so this reply never answers the /tiles/ requests of a view.
        m_server->on("GET", QStringLiteral("/big/*"), reply);
        const QUrl url(m_server->origin() + QStringLiteral("/big/%1.png").arg(kind));
        MapTileCache &cache = MapTileCache::instance();
        // Both spies exist before the request, so neither outcome can slip past them.
        QSignalSpy ready(&cache, &MapTileCache::tileReady);
        QSignalSpy failed(&cache, &MapTileCache::tileFailed);
        // Earlier tests' views may still report their own tiles.
        const auto of = [&url](const QSignalSpy &spy) {
            return int(std::count_if(spy.begin(), spy.end(), [&url](const QList<QVariant> &a) { return a.at(0).toUrl() == url; }));
        };
        // False means that the tile is not at hand yet and the answer will come as a signal.
        QVERIFY(!cache.request(url, this));
        // Each request ends in one signal of either kind, so the sum reaches 1 whether the tile
        // loads or fails.
        QTRY_COMPARE(of(ready) + of(failed), 1);
        QCOMPARE(of(ready), loads ? 1 : 0);
        QCOMPARE(cache.cached(url).isNull(), !loads);
        // A failed address is remembered as failed and is no longer loading, so the cache has
        // settled on an outcome in every row.
        QCOMPARE(cache.hasFailed(url), !loads);
        QCOMPARE(cache.isLoading(url), false);
        // Only a whole tile is kept on disk.
        std::unique_ptr<QIODevice> onDisk(cache.diskCache()->data(url));
        // data() returns null when nothing is stored; otherwise the caller owns the device, which
        // is why it sits in a unique_ptr.
        QCOMPARE(bool(onDisk), loads);
        // Kind 3 leaves its connection open, and it should not last into the next test.
        m_server->closeConnections();
    }

    void tapReportsThePosition()
    {
        AppMapView view(AppMapView::defaultCenter(), 12);
        view.resize(400, 260);
        view.show();
        std::optional<QGeoCoordinate> tapped;
        int taps = 0;
        view.setOnTap([&](const QGeoCoordinate &c) {
            tapped = c;
            ++taps;
        });
        const QPoint at(100, 80);
        // Taken before the click, while the camera has not moved, and used again below to see
        // where that place ends up after the zoom.
        const QGeoCoordinate expected = view.toPosition(at);
        QTest::mouseClick(&view, Qt::LeftButton, {}, at);
        // Polled, because the tap need not be reported in the same moment as the release.
        QTRY_COMPARE(taps, 1);
        QVERIFY(std::abs(tapped->latitude() - expected.latitude()) < 1e-9);
        QVERIFY(std::abs(tapped->longitude() - expected.longitude()) < 1e-9);
        // A double tap zooms in there and reports no tap.
        // The platform's order: press, release, double click, release.
        QTest::mouseClick(&view, Qt::LeftButton, {}, at);
        QTest::mouseDClick(&view, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, at);
        QTRY_COMPARE(view.controller()->zoom(), 13.0);
        // Waits longer than the double-click interval, so that a tap held back by the view would
        // have been reported by now.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QCOMPARE(taps, 1);
        const QPointF stays = view.toWidget(expected);
        // The zoom from 12 to 13 happens about the pointer, so the place under it stays within a
        // pixel.
        QVERIFY(QLineF(stays, at).length() < 1.0);
    }

    void dragPans()
    {
        AppMapView view(AppMapView::defaultCenter(), 12);
        view.resize(400, 260);
        view.show();
        int taps = 0;
        view.setOnTap([&](const QGeoCoordinate &) { ++taps; });
        const QGeoCoordinate start = view.controller()->center();
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 130));
        // Ten moves of (−10, +5) lead from (200, 130) to (100, 180). They are built by hand so
        // that each one reports the left button as held.
        for (int i = 1; i <= 10; ++i) {
            QMouseEvent move(QEvent::MouseMove, QPointF(200 - 10 * i, 130 + 5 * i), view.mapToGlobal(QPointF(200 - 10 * i, 130 + 5 * i)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&view, &move);
        }
        // The last argument is a delay of 500 ms before the release, so the pointer has come to
        // rest when it lets go.
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(100, 180), 500);
        // The old centre moved with the pointer.
        const QPointF was = view.toWidget(start);
        QVERIFY2(QLineF(was, QPointF(100, 180)).length() < 1.0, qPrintable(QStringLiteral("%1,%2").arg(was.x()).arg(was.y())));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // A press and release with movement in between is a drag and must not count as a tap, even
        // after the double-click interval has passed.
        QCOMPARE(taps, 0);
    }

    void wheelZoomsAroundThePointer()
    {
        AppMapView view(AppMapView::defaultCenter(), 12);
        view.resize(400, 260);
        view.show();
        const QPointF at(80, 60);
        const QGeoCoordinate under = view.toPosition(at);
        // An angle of 240 is two notches of an ordinary wheel, 120 each. They take the zoom from
        // 12 to 13, half a level per notch.
        QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
        QCOMPARE(view.controller()->zoom(), 13.0);
        // The place under the pointer must not move while the zoom changes.
        QVERIFY(QLineF(view.toWidget(under), at).length() < 1e-6);
        // Never past the limits.
        for (int i = 0; i < 30; ++i) QApplication::sendEvent(&view, &wheel);
        // Thirty more turns of one level each would go far beyond 20, where the zoom has to stop.
        QCOMPARE(view.controller()->zoom(), 20.0);
    }

    void keyboard()
    {
        AppMapView view(AppMapView::defaultCenter(), 12);
        view.resize(400, 260);
        view.show();
        const QGeoCoordinate start = view.controller()->center();
        // An arrow key pans by 80 pixels, which takes the old centre from x 200 to x 120.
        QTest::keyClick(&view, Qt::Key_Right);
        // The view moved east: the old centre is now left of the middle.
        QVERIFY(std::abs(view.toWidget(start).x() - (200 - 80)) < 1e-6);
        QTest::keyClick(&view, Qt::Key_Plus);
        QCOMPARE(view.controller()->zoom(), 13.0);
        QTest::keyClick(&view, Qt::Key_Minus);
        QTest::keyClick(&view, Qt::Key_Minus);
        // The keys step by whole levels: 12 to 13, then twice down to 11.
        QCOMPARE(view.controller()->zoom(), 11.0);
    }

    // The map takes the arrows and the zoom keys, so a Tab onto it shows a ring along its edge.
    void focusShowsOnTheEdge()
    {
        QWidget window;
        // The button gives the focus somewhere to come from and to return to. It and the map are
        // children of the window, which deletes them.
        auto *before = new QPushButton(QStringLiteral("Önceki"), &window);
        before->setGeometry(0, 0, 100, 30);
        auto *view = new AppMapView(AppMapView::defaultCenter(), 12, &window);
        view->setGeometry(0, 40, 400, 260);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Focus changes take effect only in an active window, so it is activated before the button
        // gets the focus.
        QApplication::setActiveWindow(&window);
        before->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), before);
        // The kit's focus colour: the role's primary, deepened to stand out from the surfaces.
        const QRgb primary = FocusRing::color(AppThemeContext(view)).rgb();
        // Points one pixel inside the left, bottom and right edges of the 400 × 260 view, in its
        // own coordinates.
        const QList<QPoint> edge{QPoint(1, 1), QPoint(1, 130), QPoint(200, 258), QPoint(398, 130)};
        // Without the focus the colour must be absent here; otherwise finding it after the Tab
        // would prove nothing.
        for (const QPoint &at : edge) QVERIFY(pixel(view, at).rgb() != primary);
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), view);
        for (const QPoint &at : edge) QCOMPARE(pixel(view, at).rgb(), primary);
        QTest::keyClick(view, Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), before);
        // The ring has to disappear again when the focus leaves.
        for (const QPoint &at : edge) QVERIFY(pixel(view, at).rgb() != primary);
    }

    void laterInputsDoNotMoveTheCamera()
    {
        AppMapView view(QGeoCoordinate(41, 29), 11);
        view.resize(400, 260);
        view.show();
        view.setMarkers({{QStringLiteral("a"), QGeoCoordinate(39, 32), MapMarkerKind::vehicle}});
        // The marker lies far outside the visible area, which makes it a fair test of a camera
        // that could jump to it. Four points with progress 1 give a solid line of two and a dashed
        // one of three, hence two lines.
        view.setRoute(route(4), 1);
        QCOMPARE(view.controller()->center(), QGeoCoordinate(41, 29));
        QCOMPARE(view.controller()->zoom(), 11.0);
        QCOMPARE(view.routeLines().size(), 2);
    }

private:
    // A server of this suite's own, made in initTestCase() and kept for all tests, since the tile
    // address in the environment points to it.
    std::unique_ptr<FakeBackend> m_server;
    // Replaced in init(); the old directory is deleted together with the tiles in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(tst_Map)
#include "tst_map.moc"
