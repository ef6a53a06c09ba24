#include "app/modules/ortak/splash/views/splash_view.h"

#include "app/core/a11y/text_scaler_scope.h"
#include "app/core/theme/app_assets.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/core/ui/row_bands.h"
#include "app/core/ui/shadow_painter.h"
#include "app/modules/ortak/auth/widgets/auth_widgets.h"
#include "app/modules/ortak/splash/controllers/splash_controller.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>
#include <utility>

namespace {

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double elasticOut(double t)
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    const double p = 0.4;
    return std::pow(2.0, -10 * t) * std::sin((t - p / 4) * (2 * M_PI) / p) + 1;
}

double easeOutCubic(double t)
{
    const double u = 1 - clamp01(t);
    return 1 - u * u * u;
}

double easeInOut(double t)
{
    return QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(clamp01(t));
}

void blob(QPainter &p, QPointF centre, double diameter, double alpha)
{
    QRadialGradient rg(centre, diameter / 2);
    const QColor white = AppThemeContext(nullptr).colors().onPrimary;
    rg.setColorAt(0, withAlpha(white, alpha));
    rg.setColorAt(1, withAlpha(white, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(rg);
    p.drawEllipse(centre, diameter / 2, diameter / 2);
}

// Draws `pm` into `target` (scaled when the sizes differ) in bands of rows: a picture of a
// hundred rows or more, drawn translucent at once, goes to the raster engine's thread pool.
void drawInBands(QPainter &p, const QRectF &target, const QPixmap &pm)
{
    forRowBands(p, target.toAlignedRect(), [&](const QRect &band) {
        p.save();
        p.setClipRect(band, Qt::IntersectClip);
        p.drawPixmap(target, pm, QRectF(pm.rect()));
        p.restore();
    });
}

// A blank picture of `size` logical pixels at `ratio`.
QPixmap blankPicture(QSizeF size, qreal ratio)
{
    QPixmap pm((size * ratio).toSize());
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    return pm;
}

constexpr double kTileMargin = 48;      // room for the tile's shadow and glow
constexpr double kTileOvershoot = 1.15; // the elastic pop grows the tile past its size

} // namespace

SplashView::SplashView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("splashView"));
    setAccessibleName(QStringLiteral("Zivezov Idar"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    Di::find<SplashController>();
    _controller = Di::findShared<SplashController>();
    _clock.start();
    _status = _controller->statusText.peek();
    setAccessibleDescription(_status);

    // The halo and the shimmer run from their flags until the page goes; each tick repaints
    // only what moves.
    _frame = new QTimer(this);
    _frame->setInterval(16);
    connect(_frame, &QTimer::timeout, this, [this] { tick(); });

    effect(this, [this] {
        const bool logo = _controller->showLogo();
        const bool title = _controller->showTitle();
        const bool loader = _controller->showLoader();
        const QString status = _controller->statusText();
        const qint64 now = _clock.elapsed();
        const bool still = Entrance::motionReduced(this);
        const qint64 at = still ? now - 100000 : now;
        if (logo && !_logoAt)
            _logoAt = at;
        if (title && !_titleAt)
            _titleAt = at;
        if (loader && !_loaderAt)
            _loaderAt = at;
        if (status != _status) {
            // The line is known by its text: a new text cross-fades over the shown one.
            _previousStatus = _clock.elapsed() - _statusAt < 300 ? _previousStatus : _status;
            _status = status;
            _statusAt = at;
            setAccessibleDescription(status);
        }
        update();
        if (!still && (_logoAt || _titleAt || _loaderAt) && !_frame->isActive())
            _frame->start();
    });
}

SplashView::~SplashView() = default;

bool SplashView::logoAvailable() const
{
    return !AppAssets::pixmap(QStringLiteral("assets/images/logo.png")).isNull();
}

double SplashView::since(const std::optional<qint64> &at) const
{
    return at ? double(_clock.elapsed() - *at) : -1.0;
}

void SplashView::paintBackground(QPainter &p) const
{
    const double W = width();
    const double H = height();
    QLinearGradient g(0, 0, W, H);
    g.setColorAt(0, RoleColorScheme::kres().primary);
    g.setColorAt(0.55, RoleColorScheme::kres().primaryLight);
    g.setColorAt(1, RoleColorScheme::kres().secondary);
    // In bands: one fill of the whole page makes the raster engine start its pool of painting
    // threads, which on the first frame costs more than the fill itself.
    forRowBands(p, rect(), [&](const QRect &band) { p.fillRect(band, g); });
    // The circles fade to nothing at their rims, so they need no antialiasing (which costs
    // more than the whole gradient).
    blob(p, QPointF(W + 80 - 140, -120 + 140), 280, 0.10);
    blob(p, QPointF(-100 + 110, 180 + 110), 220, 0.06);
    blob(p, QPointF(W + 100 - 160, H + 140 - 160), 320, 0.08);
    blob(p, QPointF(-60 + 80, H - 120 - 80), 160, 0.05);
}

SplashView::Column SplashView::column() const
{
    // flexible 4, logo 195, 28, title, 12, subtitle, flexible 5, loader, 44.
    const double W = width();
    const double H = height();
    const double titleH = 36 * 1.1;
    const double subtitleH = QFontMetricsF(AppFonts::ui(14, 600, 0.4)).height() + 16;
    const double loaderH = 3 + 16 + 18;
    const double fixed = 195 + 28 + titleH + 12 + subtitleH + loaderH + 44;
    const double free = std::max(0.0, H - fixed);
    const double cx = W / 2;
    Column c;
    double y = free * 4 / 9;
    c.logo = QRectF(cx - 97.5, y, 195, 195);
    y += 195 + 28;
    c.title = QRectF(0, y, W, titleH);
    y += titleH + 12;
    c.subtitleY = y;
    c.subtitleH = subtitleH;
    y += subtitleH + free * 5 / 9;
    c.track = QRectF(cx - 80, y, 160, 3);
    c.line = QRectF(0, y + 3 + 16, W, 18);
    return c;
}

void SplashView::tick()
{
    const qint64 now = _clock.elapsed();
    const auto within = [now](const std::optional<qint64> &at, qint64 ms) { return at && now - *at < ms; };
    const Column c = column();
    QRegion dirty;
    if (_logoAt) {
        // The halo swells to 1.1 of the block; the tile pops past its size while it enters.
        const double reach = within(_logoAt, 750) ? 65 * kTileOvershoot + kTileMargin : 97.5 * 1.1 + 1;
        const QPointF centre = c.logo.center();
        dirty += QRectF(centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)).toAlignedRect();
    }
    if (within(_titleAt, 750)) {
        dirty += c.title.adjusted(0, 0, 0, 0.4 * c.title.height() + 8).toAlignedRect();
        dirty += QRectF(0, c.subtitleY, width(), 1.5 * c.subtitleH).toAlignedRect();
    }
    if (_loaderAt) {
        dirty += c.track.adjusted(-1, -1, 1, 1).toAlignedRect();
        if (within(_loaderAt, 550) || now - _statusAt < 350) dirty += c.line.adjusted(0, -1, 0, 1).toAlignedRect();
    }
    if (dirty.isEmpty()) {
        _frame->stop();
        return;
    }
    update(dirty);
}

void SplashView::paintEvent(QPaintEvent *)
{
    const AppColors &tc = AppThemeContext(this).colors();
    QPainter p(this);
    const double W = width();

    // Background and the four soft circles: the first frame draws them at once, the later
    // ones copy them from a picture made on the second.
    if (std::exchange(_painted, true))
        _background.paint(this, p, QString(), [this](QPainter &q) { paintBackground(q); });
    else
        paintBackground(p);
    // Until the logo shows, the column has nothing to draw: the first frame measures no text,
    // so it needs no font set up (the bundled fonts are registered after it).
    if (!_logoAt && !_titleAt && !_loaderAt)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal ratio = devicePixelRatioF();
    const Column c = column();
    const double cx = W / 2;

    // Logo block: the pulse halo behind the white tile, both pictures made once.
    const double tLogo = since(_logoAt);
    if (_logoAt) {
        const double halo = std::fmod(std::max(0.0, double(_clock.elapsed())), 1600.0) / 1600.0;
        const double radius = 97.5 * (0.85 + 0.25 * halo);
        if (_halo.isNull() || !qFuzzyCompare(_halo.devicePixelRatio(), ratio)) {
            _halo = blankPicture(QSizeF(195 * 1.1, 195 * 1.1), ratio);
            QPainter q(&_halo);
            q.setRenderHint(QPainter::Antialiasing);
            q.setPen(Qt::NoPen);
            q.setBrush(Qt::white);
            q.drawEllipse(QRectF(0, 0, 195 * 1.1, 195 * 1.1));
        }
        p.save();
        p.setOpacity(0.4 * (1 - halo));
        drawInBands(p, QRectF(c.logo.center() - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), _halo);
        p.restore();
    }
    {
        const double opacity = _logoAt ? clamp01(tLogo / 500.0) : 0.0;
        const double scale = _logoAt ? 0.6 + 0.4 * elasticOut(clamp01(tLogo / 700.0)) : 0.6;
        if (opacity > 0) {
            if (_tile.isNull() || !qFuzzyCompare(_tile.devicePixelRatio(), ratio * kTileOvershoot)) {
                const double side = 130 + 2 * kTileMargin;
                _tile = blankPicture(QSizeF(side, side), ratio * kTileOvershoot);
                QPainter q(&_tile);
                q.setRenderHint(QPainter::Antialiasing);
                q.setRenderHint(QPainter::SmoothPixmapTransform);
                paintTile(q, QRectF(kTileMargin, kTileMargin, 130, 130));
            }
            const double half = (65 + kTileMargin) * scale;
            p.save();
            p.setOpacity(opacity);
            drawInBands(p, QRectF(c.logo.center() - QPointF(half, half), QSizeF(2 * half, 2 * half)), _tile);
            p.restore();
        }
    }

    // Title and slogan follow showTitle.
    const double tTitle = since(_titleAt);
    if (_titleAt) {
        const double titleH = c.title.height();
        const QSize titleSize = (QSizeF(W, titleH + 8) * ratio).toSize();
        if (_titlePicture.size() != titleSize || !qFuzzyCompare(_titlePicture.devicePixelRatio(), ratio)) {
            // The title's two soft shadows and its face, shaped once.
            _titlePicture = blankPicture(QSizeF(W, titleH + 8), ratio);
            QPainter q(&_titlePicture);
            q.setRenderHint(QPainter::Antialiasing);
            q.setFont(AppFonts::ui(36, 800, -0.5));
            const QRectF r(0, 0, W, titleH);
            q.setPen(withAlpha8(tc.shadow, 30));
            q.drawText(r.translated(0, 4), Qt::AlignCenter, QStringLiteral("Zivezov Idar"));
            q.setPen(withAlpha8(tc.shadow, 20));
            q.drawText(r.translated(0, 6), Qt::AlignCenter, QStringLiteral("Zivezov Idar"));
            q.setPen(Qt::white);
            q.drawText(r, Qt::AlignCenter, QStringLiteral("Zivezov Idar"));
        }
        const double opacity = clamp01(tTitle / 600.0);
        const double shift = (1 - easeOutCubic(tTitle / 600.0)) * 0.4 * titleH;
        if (opacity > 0) {
            p.save();
            p.setOpacity(opacity);
            p.drawPixmap(QPointF(0, c.title.top() + shift), _titlePicture);
            p.restore();
        }
    }
    {
        const QString slogan = QStringLiteral("Çocuklarımızın ikinci yuvası");
        const double opacity = _titleAt ? clamp01(tTitle / 700.0) : 0.0;
        const double subtitleH = c.subtitleH;
        const double shift = _titleAt ? (1 - easeOutCubic(tTitle / 600.0)) * 0.5 * subtitleH : 0.5 * subtitleH;
        if (opacity > 0) {
            const QFont subtitleFont = AppFonts::ui(14, 600, 0.4);
            p.save();
            p.setOpacity(opacity);
            p.setFont(subtitleFont);
            const double tw = QFontMetricsF(subtitleFont).horizontalAdvance(slogan);
            const QRectF pill(cx - tw / 2 - 18, c.subtitleY + shift, tw + 36, subtitleH);
            p.setPen(QPen(withAlpha8(tc.onPrimary, 64), 1));
            p.setBrush(withAlpha8(tc.onPrimary, 41));
            p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
            p.setPen(Qt::white);
            p.drawText(pill, Qt::AlignCenter, slogan);
            p.restore();
        }
    }

    // Loading block: the shimmer bar and the status line.
    const double loaderOpacity = _loaderAt ? clamp01(since(_loaderAt) / 500.0) : 0.0;
    if (loaderOpacity > 0) {
        p.save();
        p.setOpacity(loaderOpacity);
        const QRectF track = c.track;
        QPainterPath clip;
        clip.addRoundedRect(track, 1.5, 1.5);
        p.setClipPath(clip, Qt::IntersectClip);
        p.fillRect(track, withAlpha8(tc.onPrimary, 56));
        const double phase = std::fmod(double(_clock.elapsed()), 1400.0) / 1400.0;
        const double left = track.left() + easeInOut(phase) * 216 - 56;
        QLinearGradient shine(left, 0, left + 56, 0);
        shine.setColorAt(0, withAlpha8(tc.onPrimary, 0));
        shine.setColorAt(0.5, withAlpha8(tc.onPrimary, 255));
        shine.setColorAt(1, withAlpha8(tc.onPrimary, 0));
        p.fillRect(QRectF(left, track.top(), 56, 3), shine);
        p.restore();
        p.save();
        p.setOpacity(loaderOpacity);
        const QRectF line = c.line;
        p.setFont(AppFonts::ui(13, 500, 0.3));
        const double newAlpha = clamp01(double(_clock.elapsed() - _statusAt) / 300.0);
        if (newAlpha < 1.0 && !_previousStatus.isEmpty()) {
            p.setPen(withAlpha8(tc.onPrimary, int(217 * (1 - newAlpha))));
            p.drawText(line, Qt::AlignCenter, _previousStatus);
        }
        p.setPen(withAlpha8(tc.onPrimary, int(217 * newAlpha)));
        p.drawText(line, Qt::AlignCenter, _status);
        p.restore();
    }
}

void SplashView::paintTile(QPainter &p, const QRectF &tile) const
{
    const AppColors &tc = AppThemeContext(this).colors();
    ShadowPainter::paint(p, tile, 32, {BoxShadow{withAlpha8(tc.shadow, 46), QPointF(0, 14), 32, 0},
                                       BoxShadow{withAlpha8(tc.onPrimary, 102), QPointF(0, -4), 24, 0}});
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(tile, 32, 32);
    const QPixmap logo = AppAssets::pixmap(QStringLiteral("assets/images/logo.png"));
    const QRectF inner = tile.adjusted(18, 18, -18, -18);
    if (!logo.isNull()) {
        const QSizeF fitted = QSizeF(logo.size()).scaled(inner.size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRectF(inner.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), logo,
                     QRectF(logo.rect()));
    } else {
        // A child-care glyph stands in for a missing logo.
        AppIcons::paint(p, inner, 0xE2CD, RoleColorScheme::kres().primary, 64);
    }
}
