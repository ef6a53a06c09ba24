/*
 * Paints decorative parts of the interface: a gradient outline and a glass panel around a child, a
 * still gradient background, a slowly drifting photo, and a header bar, empty state and spinner.
 * The two wrappers take their size hints from the child and lay it over their whole area. The
 * glass panel can capture what lies behind it, blur that and tint it. The photo runs in shots:
 * timer ticks move it from a begin frame to an end frame, movements under a device pixel are
 * skipped, and painting copies a cached frame, rebuilt when the picture, frame, size or pixel
 * ratio changes.
 */
#include "app/core/ui/decorative_surfaces.h"
#include "app/core/ui/loop_timer.h"

#include "app/core/navigation/route_hooks.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/row_bands.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

// ---- GradientBorder -------------------------------------------------------------------------

class GradientBorderStroke : public QWidget {
public:
    explicit GradientBorderStroke(GradientBorder *owner) : QWidget(owner), m_owner(owner)
    {
        // The stroke is a sibling lying over the child, so clicks have to pass through it to reach
        // the child.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const QRectF r = m_owner->strokeRect();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(t.gradients().premiumBorder.brush(r), m_owner->m_width);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, m_owner->m_radius, m_owner->m_radius);
    }

private:
    GradientBorder *m_owner;
};

GradientBorder::GradientBorder(QWidget *child, double width, double borderRadius, QWidget *parent)
    : QWidget(parent), m_child(child), m_width(width), m_radius(borderRadius)
{
    if (m_child) m_child->setParent(this);
    m_stroke = new GradientBorderStroke(this);
    m_stroke->raise();
}

// Half a pixel in from each edge, where a stroke one pixel wide fills the outermost pixels: at
// width 100 the right edge covers 99 to 100.
QRectF GradientBorder::strokeRect() const { return QRectF(0.5, 0.5, width() - 1.0, height() - 1.0); }
QSize GradientBorder::sizeHint() const { return m_child ? m_child->sizeHint() : QSize(); }
QSize GradientBorder::minimumSizeHint() const { return m_child ? m_child->minimumSizeHint() : QSize(); }
bool GradientBorder::hasHeightForWidth() const { return m_child && m_child->hasHeightForWidth(); }
int GradientBorder::heightForWidth(int w) const { return m_child ? m_child->heightForWidth(w) : -1; }

void GradientBorder::resizeEvent(QResizeEvent *)
{
    if (m_child) {
        m_child->setGeometry(rect());
        // The child is clipped to the rounded rectangle.
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        // A mask is made of whole pixels and has no smooth edge; the antialiased stroke is drawn
        // above it.
        m_child->setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    m_stroke->setGeometry(rect());
    m_stroke->raise();
}

bool GradientBorder::event(QEvent *e)
{
    // There is no layout here, so a change in the child's hint arrives as a LayoutRequest;
    // updateGeometry() passes it on to the layout outside, which would otherwise keep the old
    // size.
    if (e->type() == QEvent::LayoutRequest) updateGeometry();
    return QWidget::event(e);
}

// ---- GlassSurface ---------------------------------------------------------------------------

namespace {

// Widths of n box blurs that together come close to a Gaussian of this sigma. The ideal width is
// rarely an odd whole number, so two neighbouring odd ones are mixed; odd keeps a centre pixel.
// Sigma 2 with n 3: the ideal is 4.12, wl becomes 3 and wu 5, mIdeal is 1.5, m is 2, and the sizes
// are 3, 3, 5.
QList<int> boxSizes(double sigma, int n)
{
    const double wIdeal = std::sqrt(12.0 * sigma * sigma / n + 1.0);
    int wl = int(std::floor(wIdeal));
    if (wl % 2 == 0) --wl;
    const int wu = wl + 2;
    const double mIdeal = (12.0 * sigma * sigma - n * wl * wl - 4.0 * n * wl - 3.0 * n) / (-4.0 * wl - 4.0);
    const int m = int(std::lround(mIdeal));
    QList<int> sizes;
    for (int i = 0; i < n; ++i) sizes.append(i < m ? wl : wu);
    return sizes;
}

// One box pass along rows (horizontal) of premultiplied ARGB, edges clamped.
void boxPass(QImage &img, int radius, bool horizontal)
{
    if (radius < 1) return;
    const int w = img.width(), h = img.height();
    const int lines = horizontal ? h : w;
    const int len = horizontal ? w : h;
    // Raw pointers: scanLine() and a QList's operator[] check for sharing at every call.
    std::vector<quint32> line(static_cast<size_t>(len));
    uchar *const bits = img.bits();
    const qsizetype bpl = img.bytesPerLine();
    const double inv = 1.0 / (2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        const auto px = [&](int i) -> quint32 & {
            return horizontal ? reinterpret_cast<quint32 *>(bits + l * bpl)[i]
                              : reinterpret_cast<quint32 *>(bits + i * bpl)[l];
        };
        // Results are written back into the image, so the window reads from a copy of the line;
        // otherwise it would average pixels already blurred.
        for (int i = 0; i < len; ++i) line[i] = px(i);
        double sa = 0, sr = 0, sg = 0, sb = 0;
        const auto add = [&](quint32 v, double k) {
            sa += k * qAlpha(v); sr += k * qRed(v); sg += k * qGreen(v); sb += k * qBlue(v);
        };
        // The first window is centred on pixel 0, with positions outside the line read as its end
        // pixel. Each step then adds the pixel entering on the right and drops the one leaving on
        // the left, so the cost per pixel does not grow with the radius. With radius 1, after
        // pixel 0 it adds line[2] and drops line[-1], read as line[0].
        for (int i = -radius; i <= radius; ++i) add(line[std::clamp(i, 0, len - 1)], 1);
        for (int i = 0; i < len; ++i) {
            // The four channels are averaged alike, which is right only for premultiplied colour:
            // with straight alpha, transparent pixels would lend their colour to the neighbours.
            px(i) = qRgba(int(sr * inv + 0.5), int(sg * inv + 0.5), int(sb * inv + 0.5), int(sa * inv + 0.5));
            add(line[std::clamp(i + radius + 1, 0, len - 1)], 1);
            add(line[std::clamp(i - radius, 0, len - 1)], -1);
        }
    }
}

} // namespace

GlassSurface::GlassSurface(QWidget *child, double borderRadius, double blur, QWidget *parent)
    : QWidget(parent), m_child(child), m_radius(borderRadius), m_blur(blur)
{
    if (m_child) m_child->setParent(this);
    setAttribute(Qt::WA_TranslucentBackground);
}

QColor GlassSurface::borderColor() const
{
    const AppThemeContext t(this);
    return withAlpha(t.colors().border, t.isDark() ? 0.25 : 0.5);
}

QSize GlassSurface::sizeHint() const { return m_child ? m_child->sizeHint() : QSize(); }
QSize GlassSurface::minimumSizeHint() const { return m_child ? m_child->minimumSizeHint() : QSize(); }
bool GlassSurface::hasHeightForWidth() const { return m_child && m_child->hasHeightForWidth(); }
int GlassSurface::heightForWidth(int w) const { return m_child ? m_child->heightForWidth(w) : -1; }

void GlassSurface::resizeEvent(QResizeEvent *)
{
    if (m_child) m_child->setGeometry(rect());
}

// Renders the ancestors of `self` and whatever is stacked below it, back to front, into a picture
// of `rect`. `self` is never rendered, so calling this from its own paintEvent() does not recurse;
// for a top-level window the result stays transparent.
QImage GlassSurface::captureBehind(QWidget *self, const QRect &rect, qreal scale)
{
    // `scale` is pixels per logical pixel of the capture: the device's ratio for a sharp copy,
    // less for one that is only going to be blurred.
    QImage img((QSizeF(rect.size()) * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.scale(scale, scale);
    QList<QWidget *> chain;
    for (QWidget *w = self; w; w = w->isWindow() ? nullptr : w->parentWidget()) chain.prepend(w);
    const QPoint selfInWindow = self->mapTo(chain.first(), rect.topLeft());
    const auto paintOne = [&](QWidget *w, QWidget::RenderFlags flags) {
        const QPoint wInWindow = w == chain.first() ? QPoint() : w->mapTo(chain.first(), QPoint());
        // The part of w under the capture, in w's coordinates. With the capture 200 by 40 at (100,
        // 50) in the window and w 60 by 60 at (80, 40), src is 40 by 40 at (20, 10) and lands at
        // (0, 0) in the picture.
        const QRect src = QRect(selfInWindow - wInWindow, rect.size()).intersected(w->rect());
        if (src.isEmpty()) return;
        w->render(&p, wInWindow + src.topLeft() - selfInWindow, QRegion(src), flags);
    };
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QWidget *parent = chain[i];
        QWidget *next = chain[i + 1];
        // Only the window paints a window background; below it a widget paints only itself
        // (a window background there would cover everything under it).
        paintOne(parent, i == 0 ? QWidget::RenderFlags(QWidget::DrawWindowBackground) : QWidget::RenderFlags());
        for (QObject *o : parent->children()) {
            // children() is in stacking order, so what follows lies above this branch and does not
            // belong behind it.
            if (o == next) break;
            auto *c = qobject_cast<QWidget *>(o);
            if (!c || c->isWindow() || !c->isVisible()) continue;
            paintOne(c, QWidget::DrawChildren);
        }
    }
    p.end();
    return img;
}

QImage GlassSurface::blurred(const QImage &source, double sigma, qreal dpr)
{
    if (source.isNull() || sigma <= 0) return source;
    const double sigmaPx = sigma * dpr;  // dpr: pixels per logical pixel of `source`
    // Blur a smaller copy: a wide blur loses nothing a quarter-size image keeps.
    const int factor = sigmaPx >= 8 ? 4 : (sigmaPx >= 4 ? 2 : 1);
    QImage small = factor > 1
        ? source.scaled(std::max(1, source.width() / factor), std::max(1, source.height() / factor),
                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        : source.copy();
    small = small.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three pairs of passes, rows then columns. The sigma shrinks with the picture: 10 pixels give
    // factor 4, so the small copy is blurred by 2.5 and enlarged again.
    for (int size : boxSizes(sigmaPx / factor, 3)) {
        boxPass(small, (size - 1) / 2, true);
        boxPass(small, (size - 1) / 2, false);
    }
    QImage out = factor > 1 ? small.scaled(source.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : small;
    out.setDevicePixelRatio(dpr);
    return out;
}

void GlassSurface::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.setClipPath(clip);
    if (m_backdrop && m_blur > 0) {
        // A wide blur keeps nothing a quarter-size copy would lose, so what lies behind is
        // painted small, blurred there and drawn back at full size.
        const qreal scale = m_blur >= 8 ? 0.25 : devicePixelRatioF();
        // The blur is given in logical pixels and the scale turns it into the capture's own: 8 at
        // a scale of 0.25 is a sigma of 2 there.
        const QImage behind = blurred(captureBehind(this, rect(), scale), m_blur, scale);
        p.drawImage(QRectF(rect()), behind);
    }
    p.fillPath(clip, t.gradients().glass.brush(QRectF(rect())));
    // The clip has a hard edge; the border is drawn without it so that its smooth corners are not
    // cut.
    p.setClipping(false);
    p.setPen(QPen(borderColor(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

// ---- AuroraBackground -----------------------------------------------------------------------

AuroraBackground::AuroraBackground(bool animate, int periodMs, QWidget *parent)
    : QWidget(parent), m_animate(animate), m_period(periodMs)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AuroraBackground::paintEvent(QPaintEvent *)
{
    // Still: the same picture at every moment (the only use has animate off).
    QPainter p(this);
    p.fillRect(rect(), AppThemeContext(this).gradients().aurora.brush(QRectF(rect())));
}

// ---- KenBurnsImage --------------------------------------------------------------------------

KenBurnsImage::KenBurnsImage(const QImage &image, int shotDurationMs, double minScale, double maxScale,
                             Qt::AspectRatioMode fit, const QColor &overlayColor, QWidget *parent)
    : QWidget(parent), m_image(image), m_shotMs(shotDurationMs), m_min(minScale), m_max(maxScale),
      m_fit(fit), m_overlay(overlayColor)
{
    // Values from 0 up to but not including 1, as randomFrame() expects.
    m_random = [] { return QRandomGenerator::global()->generateDouble(); };
    adoptImage(image);
    m_visibilityTimer = new QTimer(this);
    m_visibilityTimer->setInterval(250);
    connect(m_visibilityTimer, &QTimer::timeout, this, &KenBurnsImage::checkVisibility);
}

KenBurnsImage::~KenBurnsImage() = default;

void KenBurnsImage::adoptImage(const QImage &image)
{
    // Drawn every frame: kept in a format the painter blends without converting.
    m_image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
    // renderFrame() and paintEvent() tell stale pictures by size and frame, not by content: a new
    // photo of the same size would go on showing the old one if these were kept. The frame's
    // format also follows the attribute set below.
    m_scaled = QImage();
    m_frame = QImage();
    // A photo without transparency that covers the box hides everything beneath it: those
    // widgets need not repaint with each frame.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_image.isNull() && !m_image.hasAlphaChannel()
                                              && m_fit == Qt::KeepAspectRatioByExpanding && m_min >= 1.0);
}

void KenBurnsImage::setImage(const QImage &image)
{
    if (!image.isNull()) adoptImage(image);  // the previous picture stays while none is given
    update();
}

// Read three times per frame tried. Replaced before the first show, it also decides the first
// begin and end frames; an empty function would throw when the next frame is picked.
void KenBurnsImage::setRandomSource(std::function<double()> random) { m_random = std::move(random); }

QString KenBurnsImage::visibilityKey() const
{
    // The address is unique only among live widgets and can differ from run to run; an object name
    // gives a stable key.
    return objectName().isEmpty() ? QStringLiteral("kb-") + QString::number(quintptr(this), 16) : objectName();
}

KenBurnsImage::Frame KenBurnsImage::randomFrame()
{
    const double r1 = m_random(), r2 = m_random(), r3 = m_random();
    // Scale first, then x and y: with limits 1.0 and 1.2, the numbers 0.5, 0 and 0.75 give scale
    // 1.1 and alignment (-1, 0.5), which is the left edge, three quarters down.
    return Frame{m_min + r1 * (m_max - m_min), QPointF(2 * r2 - 1, 2 * r3 - 1)};
}

KenBurnsImage::Frame KenBurnsImage::frameDifferentFrom(const Frame &f)
{
    // The limit keeps a source that repeats itself from looping for ever: one that returns 0.5
    // each time gives (0, 0) twenty times, and if f is there too, the twenty-first frame is taken
    // as it is. Only the alignment is compared, not the scale.
    for (int i = 0; i < 20; ++i) {
        const Frame c = randomFrame();
        if (std::abs(c.align.x() - f.align.x()) >= 0.35 || std::abs(c.align.y() - f.align.y()) >= 0.35) return c;
    }
    return randomFrame();
}

bool KenBurnsImage::isRunning() const { return m_running; }

KenBurnsImage::Frame KenBurnsImage::currentFrame() const
{
    if (AppThemeContext(this).prefersReducedMotion()) return Frame{1.0, QPointF()};
    return Frame{m_begin.scale + (m_end.scale - m_begin.scale) * m_t,
                 m_begin.align + (m_end.align - m_begin.align) * m_t};
}

void KenBurnsImage::showEvent(QShowEvent *)
{
    // The frames are picked once. A later show finds m_visible false from hideEvent(), and
    // checkVisibility() restarts the current shot if the widget is on screen.
    if (!m_started) {
        m_started = true;
        m_begin = randomFrame();
        m_end = frameDifferentFrom(m_begin);
        m_visible = true;
        startShot();
    }
    m_visibilityTimer->start();
    checkVisibility();
}

void KenBurnsImage::hideEvent(QHideEvent *)
{
    setVisibleFlag(false);
    m_visibilityTimer->stop();
}

void KenBurnsImage::checkVisibility()
{
    // Also paused while its window is minimised.
    setVisibleFlag(::isOnScreen(this));
}

void KenBurnsImage::setVisibleFlag(bool visible)
{
    // No change, or no frames picked yet: the flag is recorded and no shot is touched. The poll
    // relies on this, or each look would restart the shot.
    if (visible == m_visible || !m_started) {
        m_visible = visible;
        return;
    }
    m_visible = visible;
    if (visible) {
        // The current shot restarts from its begin frame.
        startShot();
    } else {
        m_running = false;
        m_tick.stop();
    }
}

void KenBurnsImage::startShot()
{
    m_t = 0;
    m_shown = m_begin;
    m_running = true;
    m_clock.start();
    // Looked at with the frame clock's rate; most looks paint nothing (advance).
    m_tick.start(FrameClock::kIntervalMs, Qt::PreciseTimer, this);
    FrameClock::update(this);
}

void KenBurnsImage::timerEvent(QTimerEvent *e)
{
    if (e->timerId() == m_tick.timerId())
        advance();
    else
        QWidget::timerEvent(e);
}

void KenBurnsImage::advance()
{
    if (!m_running) return;
    const qint64 ms = m_clock.elapsed();
    if (ms >= m_shotMs) {
        shotFinished();
        return;
    }
    m_t = double(ms) / double(m_shotMs);
    // The still image under reduced motion does not change.
    if (AppThemeContext(this).prefersReducedMotion()) return;
    // A shot drifts a few pixels a second: a frame that would move the picture by less than a
    // device pixel looks the same as the one shown, and is not painted.
    const Frame now = currentFrame();
    if (movement(m_shown, now) < 1.0) return;
    // m_shown moves on only when a repaint is asked for, so small steps add up: at 0.4 pixel a
    // tick, 0.4 and 0.8 are passed over and 1.2 is painted.
    m_shown = now;
    FrameClock::update(this);
}

double KenBurnsImage::movement(const Frame &a, const Frame &b) const
{
    const double w = width(), h = height();
    // The same mapping as in renderFrame(); the two have to agree. In a box 400 wide with the
    // pivot on the right edge, going from scale 1 to 1.01 moves the left corners from 0 to -4,
    // which is 8 device pixels at a ratio of 2.
    const auto place = [w, h](const Frame &f, QPointF x) {
        const QPointF pivot(w / 2.0 * (1 + f.align.x()), h / 2.0 * (1 + f.align.y()));
        return pivot + (x - pivot) * f.scale;
    };
    // The mapping is affine: a corner moves the most.
    double most = 0;
    for (const QPointF corner : {QPointF(0, 0), QPointF(w, 0), QPointF(0, h), QPointF(w, h)}) {
        const QPointF d = place(a, corner) - place(b, corner);
        most = std::max({most, std::abs(d.x()), std::abs(d.y())});
    }
    return most * devicePixelRatioF();
}

void KenBurnsImage::shotFinished()
{
    // Each shot starts where the previous one ended.
    const Frame next = frameDifferentFrom(m_end);
    // The old end must be copied before it is overwritten, or the picture would jump between
    // shots.
    m_begin = m_end;
    m_end = next;
    startShot();
}

void KenBurnsImage::paintEvent(QPaintEvent *e)
{
    // The frame on screen, also when a part is repainted for what lies over it.
    const Frame f = AppThemeContext(this).prefersReducedMotion() ? Frame{1.0, QPointF()} : m_shown;
    const qreal dpr = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * dpr).toSize();
    if (m_frame.size() != device || m_frame.devicePixelRatio() != dpr || m_frameOf.scale != f.scale
        || m_frameOf.align != f.align)
        renderFrame(f, dpr);
    // Whatever else repaints over the photo (a shade that changes colour, a line typed out) copies
    // the frame instead of scaling the photo again.
    QPainter p(this);
    forRowBands(p, e->rect(), [&](const QRect &band) {
        p.drawImage(band, m_frame, QRectF(QPointF(band.topLeft()) * dpr, QSizeF(band.size()) * dpr));
    });
}

void KenBurnsImage::renderFrame(const Frame &f, qreal dpr)
{
    const QSize device = (QSizeF(size()) * dpr).toSize();
    const bool opaque = testAttribute(Qt::WA_OpaquePaintEvent);
    if (m_frame.size() != device)
        m_frame = QImage(device, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    m_frame.setDevicePixelRatio(dpr);
    m_frameOf = f;
    m_frame.fill(Qt::transparent);
    QPainter p(&m_frame);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Filled first, so the photo lies over it: the colour shows through transparent parts, in what
    // the photo leaves open, and alone while there is no photo.
    p.fillRect(rect(), m_overlay);
    if (m_image.isNull()) return;
    // A 400 by 300 photo in a 200 by 200 box: expanding gives about 267 by 200, with some 33 cut
    // off at each side; keeping the ratio inside gives 200 by 150 with 25 free above and below.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(size()), m_fit);
    QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    // Scaled once to the largest size a frame shows, so each frame samples a picture of about
    // its own size rather than the full photo.
    const QSize largest = (fitted * std::max(1.0, m_max) * dpr).toSize();
    if (m_scaled.size() != largest) {
        // A photo no wider than the largest size is kept as it is, sharing its pixels; enlarging
        // it here would cost memory and add no detail.
        m_scaled = largest.width() < m_image.width()
            ? m_image.scaled(largest, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            : m_image;
    }
    // Scale about the alignment point (in the component's own coordinates).
    const QPointF pivot(width() / 2.0 * (1 + f.align.x()), height() / 2.0 * (1 + f.align.y()));
    // On this thread (row_bands.h).
    forRowBands(p, rect(), [&](const QRect &band) {
        p.save();
        // Set before the transform, so the band stays in the box's coordinates while the photo is
        // scaled about the pivot.
        p.setClipRect(band);
        p.translate(pivot);
        p.scale(f.scale, f.scale);
        p.translate(-pivot);
        p.drawImage(target, m_scaled);
        p.restore();
    });
}

// ---- Gradient kit ---------------------------------------------------------------------------

GradientSpec GradientKit::header(const RoleColorScheme &scheme)
{
    GradientSpec g;
    g.kind = GradientSpec::Kind::linear;
    g.begin = {-1, -1};
    g.end = {1, 1};
    g.colors = scheme.primaryGradient;
    return g;
}

GradientAppBar::GradientAppBar(const QString &title, const QString &subtitle, const RoleColorScheme &scheme,
                               const QList<HeaderAction> &actions, int height, QWidget *parent)
    : QWidget(parent), m_scheme(scheme), m_height(height)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 8, 0);
    row->setSpacing(4);
    auto *back = new AppIconButton(Lucide::arrowLeft, QStringLiteral("Geri"), 20, 40, this);
    back->setColorFn([](const AppThemeContext &, bool) { return QColor(Qt::white); });
    back->setHoverFillFn([](const AppThemeContext &, bool) { return QColor(255, 255, 255, 40); });
    back->setCornerRadius(20);
    connect(back, &QAbstractButton::clicked, this, [this] { RouteHooks::maybePop(this); });
    row->addWidget(back);
    auto *col = new QVBoxLayout;
    col->setSpacing(0);
    col->addStretch();
    // Captured by value below, since the style functions can run after this constructor has
    // returned.
    const QString q = QStringLiteral("Quicksand");
    auto *t = new AppText(title, [q](const AppThemeContext &) {
        return TextStyle{q, 19, 800, 0.2, 1.2, false, QColor(Qt::white)};
    }, this);
    col->addWidget(t);
    auto *s = new AppText(subtitle, [q](const AppThemeContext &) {
        return TextStyle{q, 12, 600, std::nullopt, 1.2, false, QColor(255, 255, 255, 217)};
    }, this);
    col->addWidget(s);
    col->addStretch();
    row->addLayout(col, 1);
    // create() may return null; such an action is left out of the row.
    for (const HeaderAction &a : actions)
        if (QWidget *w = a.create(this)) row->addWidget(w);
    row->addSpacing(8);
}

QSize GradientAppBar::sizeHint() const { return QSize(QWIDGETSIZE_MAX, 56); }

void GradientAppBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), GradientKit::header(m_scheme).brush(QRectF(rect())));
}

namespace {
class GradientIconBox : public QWidget {
public:
    GradientIconBox(char32_t icon, QList<QColor> colors, QWidget *parent)
        : QWidget(parent), m_icon(icon), m_colors(std::move(colors))
    {
        setFixedSize(100, 100);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        GradientSpec g;
        g.begin = {-1, -1};
        g.end = {1, 1};
        for (const QColor &c : m_colors) g.colors.append(withAlpha(c, 0.18));
        // A gradient needs two stops, so a single colour is used for both ends. With no colours,
        // value(0) below yields an invalid colour instead of reading past the list.
        if (g.colors.size() == 1) g.colors.append(g.colors.first());
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setBrush(g.brush(QRectF(rect())));
        p.setPen(QPen(withAlpha(m_colors.value(0), 0.22), 1));
        p.drawRoundedRect(r, 28, 28);
        AppIcons::paint(p, QRectF(rect()), m_icon, m_colors.value(0), 48);
    }

private:
    char32_t m_icon;
    QList<QColor> m_colors;
};
} // namespace

GradientEmpty::GradientEmpty(const QString &title, const QString &message, char32_t icon,
                             const QList<QColor> &colors, QWidget *parent)
    : QWidget(parent), m_colors(colors)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(32, 32, 32, 32);
    v->setSpacing(0);
    v->addStretch();
    v->addWidget(new GradientIconBox(icon, colors, this), 0, Qt::AlignHCenter);
    v->addSpacing(22);
    const QString q = QStringLiteral("Quicksand");
    auto *t = new AppText(title, [q](const AppThemeContext &c) {
        // A theme without this extension falls back to the context's own colours.
        const auto *base = c.theme().extension<AppTheme::AppColors>();
        return TextStyle{q, 18, 800, std::nullopt, 1.3, false,
                         base ? base->textPrimary : c.colors().textPrimary};
    }, this);
    t->setAlignment(Qt::AlignHCenter);
    t->setWrap(true);
    v->addWidget(t);
    v->addSpacing(8);
    auto *m = new AppText(message, [q](const AppThemeContext &c) {
        const auto *base = c.theme().extension<AppTheme::AppColors>();
        return TextStyle{q, 13, 500, std::nullopt, 1.5, false,
                         base ? base->textSecondary : c.colors().textSecondary};
    }, this);
    m->setAlignment(Qt::AlignHCenter);
    m->setWrap(true);
    v->addWidget(m);
    v->addStretch();
}

GradientLoader::GradientLoader(const RoleColorScheme &scheme, QWidget *parent)
    : QWidget(parent), m_color(scheme.primary)
{
    setFixedSize(36, 36);
    setAccessibleName(QStringLiteral("Yükleniyor"));
    m_spin.setStartValue(0.0);
    m_spin.setEndValue(360.0);
    m_spin.setDuration(1000);
    m_spin.setLoopCount(-1);
    connect(&m_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

bool GradientLoader::isSpinning() const { return m_spin.state() == QAbstractAnimation::Running; }

void GradientLoader::showEvent(QShowEvent *)
{
    // Read only here: under reduced motion the arc stands still, and a change of the setting
    // counts from the next show.
    if (!AppThemeContext(this).prefersReducedMotion()) m_spin.start();
}

void GradientLoader::hideEvent(QHideEvent *) { m_spin.stop(); }

void GradientLoader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_color, 3, Qt::SolidLine, Qt::RoundCap));
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const double start = m_spin.currentValue().toDouble();
    // Angles are in sixteenths of a degree and grow anticlockwise, so the minus sign turns the arc
    // clockwise: 250 ms into a turn gives 90 degrees, a start of -1440. 270 degrees are drawn,
    // leaving a quarter open.
    p.drawArc(r, int(-start * 16), int(270 * 16));
}
