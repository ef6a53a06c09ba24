#pragma once
// The themed map of the school-bus pages: raster tiles in the light or dark style that follows
// the application's brightness, the route as a travelled and a remaining line, pins, an
// optional pulsing dot for the user's position, zoom and locate buttons and the attribution.
// It shows what it is given; only the user and its buttons move the camera.
#include "app/core/maps/map_marker.h"
#include "app/core/maps/map_projection.h"
#include "app/core/maps/route_polylines.h"
#include "app/core/theme/app_theme_data.h"
#include "app/core/ui/hover_button.h"

#include <QElapsedTimer>
#include <QHash>
#include <QGeoCoordinate>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

class MapTileCache;
class QGestureEvent;

// The camera: where the map is centred and how far it is zoomed. Owned by its view.
class AppMapController : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 2;
    static constexpr double kMaxZoom = 20;

    AppMapController(const QGeoCoordinate &center, double zoom, QObject *parent = nullptr);

    QGeoCoordinate center() const { return m_center; }
    double zoom() const { return m_zoom; }
    void move(const QGeoCoordinate &center, double zoom);
    // Zoom by delta keeping the centre, within kMinZoom .. kMaxZoom.
    void zoomBy(double delta);

Q_SIGNALS:
    void moved();

private:
    QGeoCoordinate m_center;
    double m_zoom;
};

// One button of the map's control column.
class MapControlButton : public HoverButton {
    Q_OBJECT
public:
    enum class Corners { all, top, bottom };
    MapControlButton(char32_t glyph, const QString &label, Corners corners, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QSize sizeHint() const override { return QSize(40, 40); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    char32_t m_glyph;
    QString m_label;
    Corners m_corners;
    class InkRipple *m_ripple;
};

// The column of map buttons: "Konumum" (only with a user position), "Yakınlaştır" and
// "Uzaklaştır".
class MapControls : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShadowMargin = 6;
    MapControls(AppMapController *controller, std::function<std::optional<QGeoCoordinate>()> userLocation,
                QWidget *parent = nullptr);
    void setLocateVisible(bool visible);
    MapControlButton *locateButton() const { return m_locate; }
    MapControlButton *zoomInButton() const { return m_in; }
    MapControlButton *zoomOutButton() const { return m_out; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void relayout();
    MapControlButton *m_locate, *m_in, *m_out;
    QWidget *m_line;
};

class AppMapView : public QWidget {
    Q_OBJECT
public:
    // Pages without a position of their own start here.
    static QGeoCoordinate defaultCenter() { return QGeoCoordinate(41.0082, 28.9784); }
    static constexpr double kDefaultZoom = 11;
    static QColor background() { return QColor(0xE0E0E0); }

    AppMapView(const QGeoCoordinate &center, double zoom, QWidget *parent = nullptr);
    ~AppMapView() override;

    void setMarkers(const QList<MapMarkerSpec> &markers);
    // `progressIndex`: the last route point already passed (0 when none).
    void setRoute(const QList<QGeoCoordinate> &route, int progressIndex = 0);
    void setUserLocation(std::optional<QGeoCoordinate> position);
    void setOnTap(std::function<void(const QGeoCoordinate &)> onTap) { m_onTap = std::move(onTap); }

    QList<MapMarkerSpec> markers() const { return m_markers; }
    QList<MapPolyline> routeLines() const { return m_lines; }
    std::optional<QGeoCoordinate> userLocation() const { return m_userLocation; }
    AppMapController *controller() const { return m_controller; }
    MapControls *controls() const { return m_controls; }
    CurrentLocationMarker *locationMarker() const { return m_locationMarker; }
    QString layerKey() const { return m_layerKey; }

    // Where a position is on the widget, and the position under a widget point.
    QPointF toWidget(const QGeoCoordinate &position) const;
    QGeoCoordinate toPosition(const QPointF &point) const;
    // The tile addresses the current view draws.
    QList<QUrl> visibleTileUrls() const;
    // Tiles of the view that are drawn (in memory), and all of them.
    int tilesShown() const;

    QSize sizeHint() const override { return QSize(480, 260); }
    QSize minimumSizeHint() const override { return QSize(120, 120); }

    // Uses another tile cache (tests and benchmarks); the default is MapTileCache::instance().
    void setTileCache(MapTileCache *cache);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    Brightness brightness() const;
    bool highDensity() const;
    // The address of a tile of the current layer (kept per tile until the layer changes).
    QUrl urlOf(const TileId &tile) const;
    void useLayer();
    void updateTiles();
    void releaseTiles();
    void onTileReady(const QUrl &url);
    // Moves the camera so that the position under `anchor` stays there at the new zoom.
    void zoomAround(const QPointF &anchor, double zoom);
    void animateZoomAround(const QPointF &anchor, double zoom);
    void panBy(const QPointF &delta);
    void startFling(const QPointF &velocity);
    bool gestureEvent(QGestureEvent *e);
    void paintTiles(QPainter &p);
    void paintAttribution(QPainter &p);
    void rebuildLines();

    // The attribution's box, drawn once per text, font and pixel ratio (shaping it took a
    // sixth of every frame while panning).
    QPixmap m_attribution;
    QString m_attributionKey;

    AppMapController *m_controller;
    MapControls *m_controls;
    CurrentLocationMarker *m_locationMarker;
    QPointer<MapTileCache> m_cache;
    QString m_layerKey;
    QString m_urlTemplate;
    mutable QHash<quint64, QUrl> m_urls;

    QList<MapMarkerSpec> m_markers;
    QList<QGeoCoordinate> m_route;
    int m_progressIndex = 0;
    QList<MapPolyline> m_lines;
    std::optional<QGeoCoordinate> m_userLocation;
    std::function<void(const QGeoCoordinate &)> m_onTap;

    QSet<QUrl> m_wanted;

    // Pointer state.
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_doubleTapDrag = false;
    QPointF m_pressPos, m_lastPos;
    double m_doubleTapZoom = 0;
    QList<QPair<qint64, QPointF>> m_samples;   // recent moves, for the fling
    QElapsedTimer m_clock;
    QTimer m_tapTimer;                         // a tap waits to see that no second one follows
    QPointF m_tapPos;
    QVariantAnimation m_fling;
    QPointF m_flingVelocity;
    double m_flingDone = 0;
    QVariantAnimation m_zoomAnim;
    QPointF m_zoomAnchor;
};
