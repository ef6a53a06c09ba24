/*
 * Draws a tile map that can be panned and zoomed, and turns mouse, wheel, keyboard and gesture
 * input into camera changes. These go through the controller's move(), whose moved() signal makes
 * the view request the tiles it now covers, release those it has left and repaint. Painting takes
 * tiles from the cache's memory, and a wanted tile that arrives later causes another repaint.
 * Tiles are held only while the view is visible: showing it requests them, and hiding it, changing
 * the layer or destroying it gives them back.
 */
#include "app/core/maps/app_map_view.h"

#include "app/core/maps/map_theme.h"
#include "app/core/maps/map_tile_cache.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/focus_ring.h"

#include <QApplication>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPinchGesture>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {
constexpr double kTapSlop = 6;   // a press that moves less than this is a tap
double clampZoom(double z) { return std::clamp(z, AppMapController::kMinZoom, AppMapController::kMaxZoom); }
} // namespace

// ---- controller ------------------------------------------------------------------------------

AppMapController::AppMapController(const QGeoCoordinate &center, double zoom, QObject *parent)
    : QObject(parent), m_center(center), m_zoom(zoom)
{
}

// The zoom is stored as given, so callers clamp it first, as zoomBy and zoomAround do. An
// unchanged camera sends no signal: zooming in at the limit of 20 with the same centre costs
// neither a tile update nor a repaint.
void AppMapController::move(const QGeoCoordinate &center, double zoom)
{
    if (center == m_center && zoom == m_zoom) return;
    m_center = center;
    m_zoom = zoom;
    Q_EMIT moved();
}

void AppMapController::zoomBy(double delta) { move(m_center, clampZoom(m_zoom + delta)); }

// ---- buttons ---------------------------------------------------------------------------------

MapControlButton::MapControlButton(char32_t glyph, const QString &label, Corners corners, QWidget *parent)
    : HoverButton(parent), m_glyph(glyph), m_label(label), m_corners(corners), m_ripple(new InkRipple(this))
{
    setFixedSize(40, 40);
    setTip(label);
}

void MapControlButton::mousePressEvent(QMouseEvent *e)
{
    m_ripple->start(e->position());
    HoverButton::mousePressEvent(e);
}

void MapControlButton::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = t.radius().sm;
    const QRectF box(rect());
    // The two zoom buttons read as one block: the upper one drops its bottom radii and the lower
    // one its top radii, so both stay square where they meet the dividing line.
    const QPainterPath shape = ComponentPaint::roundedRect(
        box, m_corners == Corners::bottom ? 0 : r, m_corners == Corners::bottom ? 0 : r,
        m_corners == Corners::top ? 0 : r, m_corners == Corners::top ? 0 : r);
    p.fillPath(shape, t.colors().surface);
    if (hoverAmount() > 0) p.fillPath(shape, withAlpha(t.colors().primary.shade500, 0.08 * hoverAmount()));
    m_ripple->paint(p, shape, withAlpha(t.colors().primary.shade500, 0.2));
    AppIcons::paint(p, box, m_glyph, t.colors().primary.shade600, 18);
}

MapControls::MapControls(AppMapController *controller, std::function<std::optional<QGeoCoordinate>()> userLocation,
                         QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_locate = new MapControlButton(Lucide::locateFixed, QStringLiteral("Konumum"), MapControlButton::Corners::all, this);
    m_in = new MapControlButton(Lucide::plus, QStringLiteral("Yakınlaştır"), MapControlButton::Corners::top, this);
    m_line = new QWidget(this);
    m_line->setFixedSize(40, 1);
    m_out = new MapControlButton(Lucide::minus, QStringLiteral("Uzaklaştır"), MapControlButton::Corners::bottom, this);
    connect(m_locate, &QAbstractButton::clicked, this, [controller, userLocation] {
        // The position is asked for at the click, not copied at construction, so the jump goes to
        // the latest one. The zoom becomes 16 whatever it was before, and without a position
        // nothing happens.
        if (const auto at = userLocation()) controller->move(*at, 16);
    });
    connect(m_in, &QAbstractButton::clicked, this, [controller] { controller->zoomBy(1); });
    connect(m_out, &QAbstractButton::clicked, this, [controller] { controller->zoomBy(-1); });
    // Besides hiding the button, this runs the first relayout, which gives the column its
    // positions and size.
    setLocateVisible(false);
}

void MapControls::setLocateVisible(bool visible)
{
    m_locate->setVisible(visible);
    relayout();
}

// Stacks the buttons and fixes the column's size. With the margin of 6 and no locate button, plus
// sits at 6, the line at 46 and minus at 47, and the height is 93; the locate button and its gap
// add 44. The width stays 52, so the view, which places the column by its width, need not move it
// when the locate button comes or goes.
void MapControls::relayout()
{
    // A margin around the buttons leaves room for their shadow.
    const int m = kShadowMargin;
    int y = m;
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false while
    // the window is not yet shown, and the layout would then leave no room for a button that is
    // about to appear.
    if (!m_locate->isHidden()) {
        m_locate->move(m, y);
        y += 40 + 4;
    }
    m_in->move(m, y);
    m_line->move(m, y + 40);
    m_out->move(m, y + 41);
    setFixedSize(40 + 2 * m, y + 81 + m);
    update();
}

void MapControls::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = t.radius().sm;
    const auto &shadows = t.elevation().level1.shadows;
    if (!m_locate->isHidden()) ComponentPaint::boxShadows(p, QRectF(m_locate->geometry()), r, shadows);
    // Plus and minus share one shadow around their joint rectangle; separate shadows would darken
    // the seam between them.
    ComponentPaint::boxShadows(p, QRectF(m_in->geometry().united(m_out->geometry())), r, shadows);
    p.fillRect(m_line->geometry(), t.colors().border);
}

// ---- view ------------------------------------------------------------------------------------

AppMapView::AppMapView(const QGeoCoordinate &center, double zoom, QWidget *parent)
    : QWidget(parent), m_controller(new AppMapController(center, zoom, this)),
      m_locationMarker(new CurrentLocationMarker(this)), m_cache(&MapTileCache::instance())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
    setAccessibleName(QStringLiteral("Harita"));
    // Every frame fills the whole view first: nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    grabGesture(Qt::PinchGesture);
    m_clock.start();
    m_controls = new MapControls(m_controller, [this] { return m_userLocation; }, this);
    useLayer();

    connect(m_controller, &AppMapController::moved, this, [this] {
        updateTiles();
        update();
    });
    connect(m_locationMarker, &CurrentLocationMarker::frame, this, [this] {
        // A pulse frame repaints just a 54 by 54 square centred on the dot, so whatever the marker
        // animates has to fit inside it or old pixels would remain around it.
        if (m_userLocation) update(QRectF(toWidget(*m_userLocation) - QPointF(27, 27), QSizeF(54, 54)).toAlignedRect());
    });
    connect(m_cache, &MapTileCache::tileReady, this, &AppMapView::onTileReady);

    m_tapTimer.setSingleShot(true);
    m_tapTimer.setInterval(QApplication::doubleClickInterval());
    connect(&m_tapTimer, &QTimer::timeout, this, [this] {
        if (m_onTap) m_onTap(toPosition(m_tapPos));
    });

    m_fling.setStartValue(0.0);
    m_fling.setEndValue(1.0);
    m_fling.setDuration(650);
    m_fling.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_fling, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // The fling travels a third of a second's worth of its velocity, slowing down.
        const double t = v.toDouble();
        const QPointF total = m_flingVelocity * 0.33;
        // The animation gives progress from 0 to 1, but panBy takes steps, so only the part since
        // the last frame is applied. At 900 pixels a second the whole way is 297 pixels; going
        // from 0.2 to 0.5 moves the map by 89.1.
        panBy(total * (t - m_flingDone));
        m_flingDone = t;
    });

    m_zoomAnim.setDuration(200);
    m_zoomAnim.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_zoomAnim, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { zoomAround(m_zoomAnchor, v.toDouble()); });
}

// Requests hand the cache this view's pointer, so they are given back before the view is gone.
// m_cache is a QPointer and reads null if the cache was destroyed first.
AppMapView::~AppMapView() { releaseTiles(); }

void AppMapView::setTileCache(MapTileCache *cache)
{
    // This has to come before the swap: releaseTiles() works on m_cache, and the held tiles belong
    // to the old cache. A null cache is accepted and leaves a map without tiles.
    releaseTiles();
    if (m_cache) disconnect(m_cache, nullptr, this, nullptr);
    m_cache = cache;
    if (m_cache) connect(m_cache, &MapTileCache::tileReady, this, &AppMapView::onTileReady);
    updateTiles();
    update();
}

void AppMapView::useLayer()
{
    m_layerKey = MapTheme::tileLayerKey(brightness());
    m_urlTemplate = MapTheme::urlTemplate(brightness());
    // The keys of this table hold no style, so addresses of the previous layer would otherwise be
    // found again and used for the new one.
    m_urls.clear();
}

QUrl AppMapView::urlOf(const TileId &tile) const
{
    const bool hd = highDensity();
    // Packs the tile into one number: y in the low 28 bits, x from bit 28, the density flag in bit
    // 57 and z from bit 58. The fields cannot overlap while x and y are below 2^28. The flag is
    // part of the key because moving the window to another screen can change the density without a
    // layer change.
    const quint64 key = (quint64(tile.z) << 58) | (quint64(hd) << 57) | (quint64(uint(tile.x)) << 28) | quint64(uint(tile.y));
    auto it = m_urls.constFind(key);
    if (it != m_urls.constEnd()) return *it;
    // The table is emptied whole instead of trimmed, which bounds its memory during long pans.
    // Addresses are returned as copies, so no caller is left with a reference into it.
    if (m_urls.size() > 4096) m_urls.clear();
    return *m_urls.insert(key, MapTheme::tileUrl(m_urlTemplate, tile, hd));
}

Brightness AppMapView::brightness() const { return AppThemeContext(this).isDark() ? Brightness::dark : Brightness::light; }

bool AppMapView::highDensity() const { return devicePixelRatioF() > 1.0; }

void AppMapView::setMarkers(const QList<MapMarkerSpec> &markers)
{
    m_markers = markers;
    update();
}

void AppMapView::setRoute(const QList<QGeoCoordinate> &route, int progressIndex)
{
    m_route = route;
    // A negative index counts as 0, meaning no progress.
    m_progressIndex = std::max(0, progressIndex);
    rebuildLines();
    update();
}

// The widget is passed along as context, and event() calls this again after a theme change so that
// the lines do not keep what they took from the old theme.
void AppMapView::rebuildLines() { m_lines = buildRoutePolylines(m_progressIndex, this, m_route); }

void AppMapView::setUserLocation(std::optional<QGeoCoordinate> position)
{
    m_userLocation = position;
    m_controls->setLocateVisible(position.has_value());
    // Before the first show isVisible() is false and the pulse stays off; showEvent starts it then
    // from the stored position.
    m_locationMarker->setRunning(position.has_value() && isVisible() && !AppThemeContext(this).prefersReducedMotion());
    update();
}

QPointF AppMapView::toWidget(const QGeoCoordinate &position) const
{
    const double zoom = m_controller->zoom();
    const QPointF wp = WebMercator::project(position, zoom);
    const QPointF wc = WebMercator::project(m_controller->center(), zoom);
    const double world = WebMercator::worldSize(zoom);
    double dx = wp.x() - wc.x();
    // The nearest copy of a world that repeats sideways.
    if (dx > world / 2) dx -= world;
    // With a world 1024 pixels wide, a dx of 900 becomes -124 and one of -900 becomes 124, so a
    // marker just across the date line is drawn beside the centre instead of a world away. The y
    // direction does not repeat and is left as it is.
    if (dx < -world / 2) dx += world;
    return QPointF(width() / 2.0 + dx, height() / 2.0 + wp.y() - wc.y());
}

QGeoCoordinate AppMapView::toPosition(const QPointF &point) const
{
    const double zoom = m_controller->zoom();
    const QPointF wc = WebMercator::project(m_controller->center(), zoom);
    return WebMercator::unproject(wc + point - QPointF(width() / 2.0, height() / 2.0), zoom);
}

// delta is how far the picture moves, so the camera goes the other way: a drag of 10 pixels to the
// right centres the position that was 10 pixels left of the middle.
void AppMapView::panBy(const QPointF &delta)
{
    const QGeoCoordinate c = toPosition(QPointF(width() / 2.0, height() / 2.0) - delta);
    m_controller->move(c, m_controller->zoom());
}

void AppMapView::zoomAround(const QPointF &anchor, double zoom)
{
    zoom = clampZoom(zoom);
    // The position under the anchor is read while the controller still has the old zoom. It is
    // then projected at the new zoom and the centre placed at the same pixel offset from it: with
    // the anchor 100 pixels right of the middle, the new centre lies 100 pixels left of the
    // projected point.
    const QGeoCoordinate under = toPosition(anchor);
    const QPointF wp = WebMercator::project(under, zoom);
    const QPointF wc = wp - (anchor - QPointF(width() / 2.0, height() / 2.0));
    m_controller->move(WebMercator::unproject(wc, zoom), zoom);
}

void AppMapView::animateZoomAround(const QPointF &anchor, double zoom)
{
    m_zoomAnim.stop();
    m_zoomAnchor = anchor;
    m_zoomAnim.setStartValue(m_controller->zoom());
    // The end is clamped as well as each frame: from 19.6 one step up ends at 20, so the animation
    // does not spend its last part standing still at the limit.
    m_zoomAnim.setEndValue(clampZoom(zoom));
    m_zoomAnim.start();
}

QList<QUrl> AppMapView::visibleTileUrls() const
{
    QList<QUrl> urls;
    for (const TileId &tile : WebMercator::coveringTiles(m_controller->center(), m_controller->zoom(), size()))
        urls << urlOf(tile);
    return urls;
}

// Counts tiles whose own picture is in memory; one covered by its enlarged parent does not count.
int AppMapView::tilesShown() const
{
    if (!m_cache) return 0;
    int n = 0;
    for (const QUrl &u : visibleTileUrls())
        if (!m_cache->cached(u).isNull()) ++n;
    return n;
}

void AppMapView::updateTiles()
{
    // A hidden or empty view requests nothing. showEvent and resizeEvent call this again once
    // there is something to cover.
    if (!m_cache || !isVisible() || width() <= 0 || height() <= 0) return;
    QSet<QUrl> wanted;
    for (const QUrl &url : visibleTileUrls()) {
        wanted.insert(url);
        // The whole visible set is requested each time, also the tiles already held, while only
        // those that dropped out are released. Going from A and B to B and C requests B and C and
        // then releases A.
        m_cache->request(url, this);
    }
    for (const QUrl &url : std::as_const(m_wanted))
        if (!wanted.contains(url)) m_cache->release(url, this);
    m_wanted = wanted;
}

void AppMapView::releaseTiles()
{
    if (m_cache)
        for (const QUrl &url : std::as_const(m_wanted)) m_cache->release(url, this);
    m_wanted.clear();
}

void AppMapView::onTileReady(const QUrl &url)
{
    // A cache can serve several views, so tiles this one does not want cause no repaint.
    if (m_wanted.contains(url)) update();
}

void AppMapView::resizeEvent(QResizeEvent *)
{
    // The column overhangs by its shadow margin so that the buttons themselves keep 12 pixels from
    // the top and right edges. At a width of 480 it starts at 480 - 12 + 6 - 52 = 422, and its
    // buttons end at 468.
    m_controls->move(width() - 12 + MapControls::kShadowMargin - m_controls->width(), 12 - MapControls::kShadowMargin);
    updateTiles();
}

void AppMapView::showEvent(QShowEvent *)
{
    m_controls->move(width() - 12 + MapControls::kShadowMargin - m_controls->width(), 12 - MapControls::kShadowMargin);
    m_locationMarker->setRunning(m_userLocation.has_value() && !AppThemeContext(this).prefersReducedMotion());
    updateTiles();
}

void AppMapView::hideEvent(QHideEvent *)
{
    m_locationMarker->setRunning(false);
    releaseTiles();
}

bool AppMapView::event(QEvent *e)
{
    if (e->type() == AppThemeContext::themeChangeEvent()) {
        const QString key = MapTheme::tileLayerKey(brightness());
        // A theme change that keeps the layer key keeps its tiles, but the lines are rebuilt and
        // the view repainted either way.
        if (key != m_layerKey) {
            // A new layer: the old style's tiles are not drawn again.
            releaseTiles();
            useLayer();
        }
        rebuildLines();
        updateTiles();
        update();
    } else if (e->type() == QEvent::Gesture) {
        return gestureEvent(static_cast<QGestureEvent *>(e));
    } else if (e->type() == QEvent::NativeGesture) {
        auto *ng = static_cast<QNativeGestureEvent *>(e);
        if (ng->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture reports a relative change of scale, and zoom levels are powers of two: a
            // value of 1.0 doubles the map and adds one level, 0.19 adds about a quarter.
            zoomAround(ng->position(), m_controller->zoom() + std::log2(1.0 + ng->value()));
            return true;
        }
    }
    return QWidget::event(e);
}

bool AppMapView::gestureEvent(QGestureEvent *e)
{
    if (auto *pinch = static_cast<QPinchGesture *>(e->gesture(Qt::PinchGesture))) {
        const QPointF centre = mapFromGlobal(pinch->centerPoint());
        // The pan comes first, so the map has followed the fingers before it is zoomed around
        // their present centre. The centre points are global, but their difference is the same in
        // widget pixels.
        if (pinch->changeFlags() & QPinchGesture::CenterPointChanged)
            panBy(pinch->centerPoint() - pinch->lastCenterPoint());
        // A factor of 2 adds one level and 0.5 takes one away. Zero or less has no usable
        // logarithm and is skipped.
        if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged && pinch->scaleFactor() > 0)
            zoomAround(centre, m_controller->zoom() + std::log2(pinch->scaleFactor()));
        e->accept(pinch);
        return true;
    }
    return false;
}

void AppMapView::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    // Pressing catches a moving map: a running fling or zoom would otherwise go on shifting the
    // camera under the pointer.
    m_fling.stop();
    m_zoomAnim.stop();
    m_pressed = true;
    m_dragging = false;
    m_pressPos = m_lastPos = e->position();
    m_samples.clear();
    // The press is the first sample, so even a drag with a single move has the two samples a fling
    // needs.
    m_samples.append({m_clock.elapsed(), e->position()});
    setCursor(Qt::ClosedHandCursor);
}

void AppMapView::mouseMoveEvent(QMouseEvent *e)
{
    if (!m_pressed) return QWidget::mouseMoveEvent(e);
    const QPointF pos = e->position();
    if (m_doubleTapDrag) {
        // Double-tap and drag: down zooms in, up zooms out.
        if (std::abs(pos.y() - m_pressPos.y()) > kTapSlop) m_dragging = true;
        // The zoom is worked out from the level at the press, not added up, so bringing the
        // pointer back restores it. 120 pixels make one level: 60 down gives half a level more.
        if (m_dragging) zoomAround(m_pressPos, m_doubleTapZoom + (pos.y() - m_pressPos.y()) / 120.0);
        m_lastPos = pos;
        return;
    }
    // Once past the slop the press stays a drag, even if the pointer comes back. m_lastPos follows
    // the pointer below the slop too, so the map does not jump by those first pixels when the drag
    // begins.
    if (!m_dragging && QLineF(pos, m_pressPos).length() > kTapSlop) m_dragging = true;
    if (m_dragging) {
        panBy(pos - m_lastPos);
        // Samples older than 80 ms are dropped, though two are kept, so the release speed comes
        // from the last moves and not from the average of a long drag.
        m_samples.append({m_clock.elapsed(), pos});
        while (m_samples.size() > 2 && m_clock.elapsed() - m_samples.first().first > 80) m_samples.removeFirst();
    }
    m_lastPos = pos;
}

void AppMapView::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !m_pressed) return QWidget::mouseReleaseEvent(e);
    m_pressed = false;
    setCursor(Qt::OpenHandCursor);
    // This branch returns before the tap and fling code: a double tap ends in a zoom and neither
    // reports a tap nor throws the map.
    if (m_doubleTapDrag) {
        m_doubleTapDrag = false;
        // A double tap that did not drag zooms in by one at the tapped point.
        if (!m_dragging) animateZoomAround(m_pressPos, m_controller->zoom() + 1);
        m_dragging = false;
        return;
    }
    if (!m_dragging) {
        // The tap is not reported yet: mouseDoubleClickEvent stops the timer if a second press
        // follows. Without a handler there is nothing to wait for.
        if (m_onTap) {
            m_tapPos = e->position();
            m_tapTimer.start();
        }
        return;
    }
    m_dragging = false;
    // Fling with the speed of the last moves.
    if (m_samples.size() >= 2) {
        const auto &a = m_samples.first();
        const auto &b = m_samples.last();
        // At least 1 ms is assumed, so samples with the same time do not divide by zero. The
        // result is in pixels a second: 30 pixels in 60 ms give 500, which is above the 300 a
        // fling needs.
        const double dt = std::max<qint64>(1, b.first - a.first) / 1000.0;
        const QPointF v = (b.second - a.second) / dt;
        // A pointer that rested for 60 ms or more before the release was placed, not thrown,
        // however fast it moved earlier.
        const bool recent = m_clock.elapsed() - b.first < 60;
        if (recent && std::hypot(v.x(), v.y()) > 300) startFling(v);
    }
}

void AppMapView::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(e);
    // The second press of a double tap: no tap is reported; dragging now zooms.
    m_tapTimer.stop();
    m_fling.stop();
    // Qt delivers the second press as a double click, not through mousePressEvent, so the press
    // state is set up here. The samples are left alone because the release of a double tap does
    // not read them.
    m_pressed = true;
    m_dragging = false;
    m_doubleTapDrag = true;
    m_doubleTapZoom = m_controller->zoom();
    m_pressPos = m_lastPos = e->position();
}

void AppMapView::startFling(const QPointF &velocity)
{
    // With reduced motion the map simply stays where it was let go.
    if (AppThemeContext(this).prefersReducedMotion()) return;
    m_flingVelocity = velocity;
    // This must be reset before the start: the first frame subtracts it from its progress, and a
    // leftover 1 would throw the map backwards.
    m_flingDone = 0;
    m_fling.start();
}

void AppMapView::wheelEvent(QWheelEvent *e)
{
    const QPoint steps = e->angleDelta();
    // One notch of an ordinary wheel is 120 units and gives half a level. Devices that report only
    // pixels get one level per 240 of them, so 60 pixels give a quarter.
    double delta = steps.y() / 120.0 * 0.5;
    if (steps.y() == 0 && !e->pixelDelta().isNull()) delta = e->pixelDelta().y() / 240.0;
    if (delta == 0) return;
    m_fling.stop();
    // Each frame of a zoom animation sets its own absolute level and would undo the wheel's step
    // if it kept running.
    m_zoomAnim.stop();
    zoomAround(e->position(), m_controller->zoom() + delta);
    e->accept();
}

void AppMapView::keyPressEvent(QKeyEvent *e)
{
    // The keyboard's way round the map: arrows pan, plus and minus zoom.
    constexpr double step = 80;
    switch (e->key()) {
    // Left shifts the picture to the right, so what lay to the left comes into view; the other
    // arrows follow the same rule.
    case Qt::Key_Left: panBy(QPointF(step, 0)); break;
    case Qt::Key_Right: panBy(QPointF(-step, 0)); break;
    case Qt::Key_Up: panBy(QPointF(0, step)); break;
    case Qt::Key_Down: panBy(QPointF(0, -step)); break;
    case Qt::Key_Plus:
    // On many layouts plus is the shifted equals key, so both are taken and Shift is not needed.
    case Qt::Key_Equal: m_controller->zoomBy(1); break;
    case Qt::Key_Minus: m_controller->zoomBy(-1); break;
    // Returning here skips the accept below, so keys the map does not use can travel on to the
    // parent.
    default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}

void AppMapView::paintTiles(QPainter &p)
{
    if (!m_cache) return;
    const double zoom = m_controller->zoom();
    const int z = WebMercator::tileZoom(zoom);
    const double scale = WebMercator::tileScale(zoom);
    const double ts = WebMercator::kTileSize;
    const QPointF c = WebMercator::project(m_controller->center(), z);
    // The top-left corner of the view, in pixels of tile level z. Screen distances are divided by
    // the scale to get there: at 1.25 a view 400 wide reaches 160 such pixels left of the centre.
    const QPointF origin = c - QPointF(width() / 2.0, height() / 2.0) / scale;
    const int n = 1 << z;
    const int x0 = int(std::floor(origin.x() / ts));
    const int x1 = int(std::floor((origin.x() + width() / scale) / ts));
    // Rows are cut to the map's n rows because it ends at the top and bottom. Columns are not cut,
    // as the world repeats sideways.
    const int y0 = std::max(0, int(std::floor(origin.y() / ts)));
    const int y1 = std::min(n - 1, int(std::floor((origin.y() + height() / scale) / ts)));
    p.setRenderHint(QPainter::SmoothPixmapTransform, scale != 1.0);
    for (int ty = y0; ty <= y1; ++ty) {
        for (int tx = x0; tx <= x1; ++tx) {
            // tx keeps its place on the screen while wx names the tile to fetch. With n = 4,
            // column 5 shows tile 1; column -1 leaves a remainder of -1, which the next line turns
            // into 3.
            int wx = tx % n;
            if (wx < 0) wx += n;
            // Whole pixels on both edges, so neighbouring tiles meet without a seam.
            const double left = std::floor((tx * ts - origin.x()) * scale);
            const double top = std::floor((ty * ts - origin.y()) * scale);
            const double right = std::floor(((tx + 1) * ts - origin.x()) * scale);
            const double bottom = std::floor(((ty + 1) * ts - origin.y()) * scale);
            const QRectF target(left, top, right - left, bottom - top);
            const QPixmap pm = m_cache->cached(urlOf({z, wx, ty}));
            if (!pm.isNull()) {
                p.drawPixmap(target, pm, QRectF(pm.rect()));
                continue;
            }
            // While a tile loads, its parent (already in memory) stands in, enlarged.
            if (z > 0) {
                const QPixmap parent = m_cache->cached(urlOf({z - 1, wx / 2, ty / 2}));
                if (!parent.isNull()) {
                    const double half = parent.width() / 2.0;
                    // A parent covers two by two tiles, and the remainders pick the quarter. Tile
                    // x 5, y 2 has the parent 2, 1 and takes its upper right quarter. With no
                    // parent in memory either, the background shows through.
                    const QRectF src((wx % 2) * half, (ty % 2) * half, half, parent.height() / 2.0);
                    p.drawPixmap(target, parent, src);
                }
            }
        }
    }
}

void AppMapView::paintAttribution(QPainter &p)
{
    const AppThemeContext t(this);
    const TextStyle st = t.text().labelSmall.withColor(QColor(0x33, 0x33, 0x33));
    const QString text = MapTheme::attribution();
    const double dpr = devicePixelRatioF();
    // The key names what the picture depends on. Its colours are constants, so a change of theme
    // alone does not require drawing it again.
    const QString key = text + QLatin1Char('|') + st.font().key() + QLatin1Char('|') + QString::number(dpr);
    if (key != m_attributionKey) {
        const QFontMetricsF fm(st.font());
        const QSizeF size(fm.horizontalAdvance(text) + 12, fm.height() + 4);
        // The picture is allocated in device pixels, then told its ratio so that drawing goes on
        // in widget units: a box of 100 by 20 at ratio 2 becomes 200 by 40 pixels and stays sharp.
        QPixmap picture((size * dpr).toSize());
        picture.setDevicePixelRatio(dpr);
        picture.fill(Qt::transparent);
        QPainter pp(&picture);
        pp.setRenderHint(QPainter::Antialiasing);
        pp.setPen(Qt::NoPen);
        pp.setBrush(QColor(255, 255, 255, 200));
        // Only the top-left corner is rounded: the others sit on the map's edges.
        pp.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(0, 0, 4, 4), 4, 4);
        pp.setFont(st.font());
        pp.setPen(st.color);
        pp.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, text);
        pp.end();
        m_attribution = picture;
        m_attributionKey = key;
    }
    const QSizeF size = m_attribution.deviceIndependentSize();
    p.drawPixmap(QPointF(width() - size.width(), height() - size.height()), m_attribution);
}

void AppMapView::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    // From here on the order is the stacking: tiles, route, pins, the user's dot, the attribution
    // and last the focus ring, each covering what came before.
    p.fillRect(rect(), background());
    paintTiles(p);
    for (const MapPolyline &line : std::as_const(m_lines)) {
        QList<QPointF> px;
        px.reserve(line.points.size());
        // Routes are kept as coordinates and projected on each paint, because their pixels change
        // with every camera move.
        for (const QGeoCoordinate &c : line.points) px << toWidget(c);
        paintPolyline(p, line, px);
    }
    for (const MapMarkerSpec &m : std::as_const(m_markers)) {
        const QPointF tip = toWidget(m.position);
        // Markers outside the view are skipped; the 12 extra pixels keep one whose box has only
        // just left it.
        if (!AppMarker::box(tip).adjusted(-12, -12, 12, 12).intersects(QRectF(rect()))) continue;
        AppMarker::paint(p, t, m.kind, tip);
    }
    if (m_userLocation) m_locationMarker->paint(p, t, toWidget(*m_userLocation));
    paintAttribution(p);
    // The arrows and the zoom keys act on the map while it has the focus, so it shows a ring
    // like the buttons' then.
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(FocusRing::color(t), 2));
        p.setBrush(Qt::NoBrush);
        // A pen 2 wide straddles its line, so an inset of 1 puts the ring on the outermost two
        // pixels without cutting half of it off.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}
