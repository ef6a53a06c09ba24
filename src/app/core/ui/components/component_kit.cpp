/*
 * Supplies the painting and animation pieces that other widgets draw with. Shadows are made by
 * filling a shape into an image, blurring its alpha and tinting the result; those of rounded
 * rectangles are kept in one cache shared by the callers of boxShadow, while those of free paths
 * are rendered anew on each call. The animated classes follow one pattern: a QVariantAnimation
 * runs from 0 to 1, each tick asks for a repaint, and the paint code turns the current value into
 * size, angle or opacity. Colours given as functions are resolved against the theme while
 * painting.
 */
#include "app/core/ui/components/component_kit.h"

#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"

#include <QCache>
#include <QScrollArea>
#include <QPainter>
#include <QtMath>

#include <cmath>
#include <vector>

bool ThemedWidget::event(QEvent *e)
{
    // A widget built before it joined its page's tree styled itself with another theme (the
    // text scale of the root view, say); it takes the one of its place before it is first shown.
    if (e->type() == AppThemeContext::themeChangeEvent() || e->type() == QEvent::Polish) {
        // The override runs first, so that the layout asked for by updateGeometry() already sees
        // the new fonts and margins. It can run several times in a widget's life and must be
        // repeatable.
        themeChanged();
        updateGeometry();
        update();
    }
    return QWidget::event(e);
}

void makePlainScrollArea(QScrollArea *area)
{
    area->setProperty("plain", true);
    area->setFrameShape(QFrame::NoFrame);
    // A container: Tab goes to what it holds.
    area->setFocusPolicy(Qt::NoFocus);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"
                                       " QScrollArea > QWidget#qt_scrollarea_viewport { background: transparent; }"
                                       " QScrollArea > QWidget#qt_scrollarea_viewport > QWidget { background: transparent; }"));
    area->viewport()->setAutoFillBackground(false);
    // Call this after the content is set: QScrollArea::setWidget() turns the content's background
    // fill on, and a widget added later would keep it.
    if (area->widget()) area->widget()->setAutoFillBackground(false);
}

// ---- painting --------------------------------------------------------------------------------

namespace {

// Three box blurs approximate a Gaussian of the given sigma.
void boxBlurAlpha(QImage &img, double sigma)
{
    if (sigma <= 0.3) return;
    const int w = img.width(), h = img.height();
    // The radius comes from the usual box width for three passes, sqrt(12σ²/3 + 1). For sigma 5
    // that is sqrt(101) ≈ 10.05, so r is 5 and each box averages 11 pixels.
    const int r = std::max(1, int(std::lround(std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0) / 2.0)));
    // Raw pointers: scanLine() and a QVector's operator[] check for sharing at every call.
    uchar *const bits = img.bits();
    const qsizetype bpl = img.bytesPerLine();
    std::vector<int> store(size_t(std::max(w, h)));
    int *const buf = store.data();
    for (int pass = 0; pass < 3; ++pass) {
        // Horizontal.
        for (int y = 0; y < h; ++y) {
            uchar *line = bits + y * bpl;
            // The row is copied first because the loop below overwrites it while the window still
            // needs the old values. Only byte 3 of each pixel, the alpha on a little-endian
            // machine, is read and written; the colour bytes can stay as they are because the mask
            // is black.
            for (int x = 0; x < w; ++x) buf[x] = line[x * 4 + 3];
            int sum = 0;
            for (int i = -r; i <= r; ++i) sum += buf[std::clamp(i, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                line[x * 4 + 3] = uchar(sum / (2 * r + 1));
                // Slides the window one pixel: the sum gains x + r + 1 and loses x - r, so the
                // cost per pixel does not grow with the radius. Indexes past an end repeat the
                // edge pixel, which keeps the divisor the same everywhere.
                sum += buf[std::min(x + r + 1, w - 1)] - buf[std::max(x - r, 0)];
            }
        }
        // Vertical.
        for (int x = 0; x < w; ++x) {
            uchar *column = bits + x * 4 + 3;
            for (int y = 0; y < h; ++y) buf[y] = column[y * bpl];
            int sum = 0;
            for (int i = -r; i <= r; ++i) sum += buf[std::clamp(i, 0, h - 1)];
            for (int y = 0; y < h; ++y) {
                column[y * bpl] = uchar(sum / (2 * r + 1));
                sum += buf[std::min(y + r + 1, h - 1)] - buf[std::max(y - r, 0)];
            }
        }
    }
}

// A blurred mask of `path` (an alpha image) offset so that its origin sits at `origin`.
struct ShadowImage {
    QImage image;
    // Top left of the image in the path's own logical coordinates; it lies above and left of the
    // shape by the padding.
    QPointF origin;
};

ShadowImage renderShadow(const QPainterPath &path, double blur, double dpr)
{
    const double sigma = blur > 0 ? blur * 0.57735 + 0.5 : 0;
    // Room for the blur to run out before the image's edge. A blur of 12 gives sigma 7.43 and a
    // pad of 25, while three passes of radius 7 reach 21 pixels at a ratio of 1.
    const double pad = std::ceil(sigma * 3 + 2);
    const QRectF bounds = path.boundingRect().adjusted(-pad, -pad, pad, pad);
    QImage img(QSize(int(std::ceil(bounds.width() * dpr)), int(std::ceil(bounds.height() * dpr))),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The inner block ends the painter before the blur touches the pixels directly.
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.scale(dpr, dpr);
        ip.translate(-bounds.topLeft());
        ip.fillPath(path, Qt::black);
    }
    // The image is measured in device pixels, so sigma is scaled too. The ratio is set on the
    // image only afterwards: set earlier, the painter would apply it on top of the explicit scale
    // above.
    boxBlurAlpha(img, sigma * dpr);
    img.setDevicePixelRatio(dpr);
    return {img, bounds.topLeft()};
}

void drawShadowImage(QPainter &p, const ShadowImage &s, const QColor &color)
{
    QImage tinted = s.image;
    {
        QPainter tp(&tinted);
        // SourceIn keeps the mask's alpha and multiplies it by the colour's, so a half transparent
        // colour halves the whole shadow. The painter works on a detached copy, and the mask
        // passed in stays black.
        tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tp.fillRect(QRectF(QPointF(0, 0), QSizeF(tinted.size()) / tinted.devicePixelRatio()), color);
    }
    p.drawImage(s.origin, tinted);
}

} // namespace

QPainterPath ComponentPaint::roundedRect(const QRectF &r, double tl, double tr, double br, double bl)
{
    // No radius may exceed half the shorter side, or neighbouring arcs would overlap: a 40×20 box
    // asked for 999 gets 10, a pill. The path runs clockwise from the top edge, hence the sweeps
    // of -90, and a zero radius skips its arc and leaves a sharp corner.
    const double maxR = std::min(r.width(), r.height()) / 2.0;
    tl = std::clamp(tl, 0.0, maxR);
    tr = std::clamp(tr, 0.0, maxR);
    br = std::clamp(br, 0.0, maxR);
    bl = std::clamp(bl, 0.0, maxR);
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0) path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0) path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

void ComponentPaint::boxShadow(QPainter &p, const QRectF &rect, double radius, const BoxShadow &shadow)
{
    if (shadow.color.alpha() == 0) return;
    // A negative spread shrinks the box and its radius together: radius 8 with spread -4 gives 4.
    // If nothing is left of the box, nothing is drawn.
    const QRectF r = rect.adjusted(-shadow.spreadRadius, -shadow.spreadRadius, shadow.spreadRadius,
                                   shadow.spreadRadius);
    if (r.width() <= 0 || r.height() <= 0) return;
    const double rad = std::max(0.0, radius + shadow.spreadRadius);
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Shadows of one size, radius, blur and colour are drawn again and again: keep them,
    // already tinted.
    static QCache<QString, ShadowImage> cache(96);
    // The position is not part of the key, because the image is rendered for a box at the origin
    // and moved when drawn. Anything else that changes the pixels must be in it. Lengths are
    // rounded to a tenth, so boxes 100.01 and 100.04 wide share one image.
    const QString key = QStringLiteral("%1x%2r%3b%4d%5c%6")
                            .arg(r.width(), 0, 'f', 1).arg(r.height(), 0, 'f', 1).arg(rad, 0, 'f', 1)
                            .arg(shadow.blurRadius, 0, 'f', 1).arg(dpr, 0, 'f', 2).arg(shadow.color.rgba(), 0, 16);
    ShadowImage *img = cache.object(key);
    if (!img) {
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(0, 0), r.size()), rad, rad);
        ShadowImage made = renderShadow(path, shadow.blurRadius, dpr);
        {
            QPainter tp(&made.image);
            tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tp.fillRect(QRectF(QPointF(0, 0), QSizeF(made.image.size()) / made.image.devicePixelRatio()), shadow.color);
        }
        // Counted in units of 64 KiB, so the limit of 96 is about 6 MiB. A 300×200 box with blur
        // 12 at ratio 2 makes a 700×500 image of 1,400,000 bytes, which costs 21.
        const qsizetype cost = std::max<qsizetype>(1, made.image.sizeInBytes() / 65536);
        if (cost >= 96) {
            // Too big to keep: draw it once.
            p.drawImage(made.origin + r.topLeft() + shadow.offset, made.image);
            return;
        }
        // The cache owns the image from the insert on. QCache deletes at once an object that costs
        // more than its limit, and the draw below would then use a dead pointer; the early return
        // above rules that out.
        img = new ShadowImage(std::move(made));
        cache.insert(key, img, int(cost));
    }
    p.drawImage(img->origin + r.topLeft() + shadow.offset, img->image);
}

void ComponentPaint::boxShadows(QPainter &p, const QRectF &rect, double radius, const QList<BoxShadow> &shadows)
{
    for (const BoxShadow &s : shadows) boxShadow(p, rect, radius, s);
}

void ComponentPaint::pathShadow(QPainter &p, const QPainterPath &path, const BoxShadow &shadow)
{
    if (shadow.color.alpha() == 0) return;
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Nothing is kept here, so each call pays for a full render and blur. The path is already in
    // the painter's coordinates, which is why only the offset is added; the shadow's spread is not
    // applied.
    ShadowImage img = renderShadow(path, shadow.blurRadius, dpr);
    img.origin += shadow.offset;
    drawShadowImage(p, img, shadow.color);
}

void ComponentPaint::circleShadow(QPainter &p, const QPointF &center, double radius, const BoxShadow &shadow)
{
    // A square whose radius is half its side is a circle, and it stays one when the spread changes
    // both. Going through boxShadow also brings the cache.
    boxShadow(p, QRectF(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius), radius, shadow);
}

QPainterPath ComponentPaint::heart(const QRectF &b)
{
    QPainterPath path;
    const double w = b.width(), h = b.height();
    const double x = b.left(), y = b.top();
    // Starts at the lower tip, climbs the left side and lobe to the notch at 24 % of the height,
    // then mirrors both curves. Two control points lie 2 % outside the box, but the curve itself
    // stays within it.
    path.moveTo(x + w * 0.5, y + h * 0.92);
    path.cubicTo(x + w * 0.12, y + h * 0.66, x - w * 0.02, y + h * 0.40, x + w * 0.08, y + h * 0.22);
    path.cubicTo(x + w * 0.18, y + h * 0.04, x + w * 0.42, y + h * 0.02, x + w * 0.5, y + h * 0.24);
    path.cubicTo(x + w * 0.58, y + h * 0.02, x + w * 0.82, y + h * 0.04, x + w * 0.92, y + h * 0.22);
    path.cubicTo(x + w * 1.02, y + h * 0.40, x + w * 0.88, y + h * 0.66, x + w * 0.5, y + h * 0.92);
    path.closeSubpath();
    return path;
}

QFont ComponentPaint::font(const TextStyle &style) { return style.font(); }

// ---- curves ----------------------------------------------------------------------------------

QEasingCurve ComponentCurves::easeOutCubic()
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1.0), QPointF(1, 1));
    return c;
}

QEasingCurve ComponentCurves::emphasized()
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    // The first piece covers 40 % of the way in the first sixth of the time; the second slows down
    // to the end. A spline must finish at (1, 1).
    c.addCubicBezierSegment(QPointF(0.05, 0), QPointF(0.133333, 0.06), QPointF(0.166666, 0.4));
    c.addCubicBezierSegment(QPointF(0.208333, 0.82), QPointF(0.25, 1), QPointF(1, 1));
    return c;
}

// ---- ink ripple ------------------------------------------------------------------------------

InkRipple::InkRipple(QWidget *owner) : QObject(owner), m_owner(owner)
{
    m_anim.setStartValue(0.0);
    m_anim.setEndValue(1.0);
    m_anim.setDuration(420);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_t = v.toDouble();
        // The ripple only asks for the repaint; the owner's paintEvent has to call paint() for it
        // to show.
        m_owner->update();
    });
}

void InkRipple::start(const QPointF &origin)
{
    m_origin = origin;
    m_t = 0;
    // Starting a running animation has no effect, so it is stopped first and a second press begins
    // a new ripple.
    m_anim.stop();
    m_anim.start();
}

void InkRipple::paint(QPainter &p, const QPainterPath &shape, const QColor &color) const
{
    if (m_t >= 1) return;
    const QRectF b = shape.boundingRect();
    // Distance to the farthest corner, so the last circle covers the whole shape. In a 100×40 box
    // pressed at (20, 10) it is hypot(80, 30) ≈ 85.4: the circle starts at 17.1, and at t = 0.25
    // it is 51.3 wide in radius with 75 % of the alpha.
    const double far = std::hypot(std::max(m_origin.x() - b.left(), b.right() - m_origin.x()),
                                  std::max(m_origin.y() - b.top(), b.bottom() - m_origin.y()));
    const double radius = far * (0.2 + 0.8 * std::sqrt(m_t));
    QColor c = color;
    c.setAlphaF(color.alphaF() * (1.0 - m_t));
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(m_origin, radius, radius);
    p.restore();
}

// ---- spinner ---------------------------------------------------------------------------------

ProgressSpinner::ProgressSpinner(int diameter, double stroke, QWidget *parent)
    : QWidget(parent), m_diameter(diameter), m_stroke(stroke)
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QStringLiteral("Yükleniyor"));
    m_color = [](const AppThemeContext &t) { return t.colors().primary.shade500; };
    m_anim.setStartValue(0.0);
    m_anim.setEndValue(1.0);
    m_anim.setDuration(1400);
    m_anim.setLoopCount(-1);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ProgressSpinner::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double v = m_anim.currentValue().toDouble();
    // Half the stroke falls outside the arc's rectangle; the inset keeps it within the widget.
    const double inset = m_stroke / 2 + 0.5;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPen pen(m_color(t), m_stroke);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // The arc grows and shrinks while the whole turns.
    const double phase = std::sin(v * 2 * M_PI) * 0.5 + 0.5;
    // drawArc counts in sixteenths of a degree. The span is 150° at v = 0, 260° at 0.25 and 40° at
    // 0.75. The start makes two full clockwise turns per loop, so the jump from 1 back to 0 does
    // not show.
    const int span = int((40 + 220 * phase) * 16);
    const int start = int(-v * 360 * 2 * 16);
    p.drawArc(r, start, span);
}

// The animation loops without end, so it runs only while the spinner is visible.
void ProgressSpinner::showEvent(QShowEvent *) { m_anim.start(); }
void ProgressSpinner::hideEvent(QHideEvent *) { m_anim.stop(); }

// ---- zoom-in ---------------------------------------------------------------------------------

ZoomInEffect::ZoomInEffect(int durationMs, const QEasingCurve &curve, QObject *parent)
    : QGraphicsEffect(parent)
{
    m_anim.setStartValue(0.0);
    m_anim.setEndValue(1.0);
    m_anim.setDuration(durationMs);
    m_anim.setEasingCurve(curve);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_value = v.toDouble();
        update();
    });
}

void ZoomInEffect::start()
{
    // Later calls do nothing, which lets the owner call this at every show.
    if (m_started) return;
    m_started = true;
    m_value = 0;
    m_anim.start();
}

void ZoomInEffect::draw(QPainter *painter)
{
    if (m_value >= 1.0) {
        drawSource(painter);
        return;
    }
    // Until start() is called the value is 0 and the content stays invisible, though it keeps its
    // place in the layout.
    if (m_value <= 0.0) return;
    QPoint offset;
    const QPixmap pm = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (pm.isNull()) return;
    const QRectF target(offset, pm.deviceIndependentSize());
    const QPointF c = target.center();
    painter->save();
    // Multiplied, so an opacity already set on the painter still counts. The two translations
    // around the scale make the content grow from its centre instead of its corner.
    painter->setOpacity(painter->opacity() * m_value);
    painter->translate(c);
    painter->scale(m_value, m_value);
    painter->translate(-c);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(offset, pm);
    painter->restore();
}

// ---- glyph -----------------------------------------------------------------------------------

GlyphIcon::GlyphIcon(char32_t glyph, double size, ColorFn color, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_size(size), m_color(std::move(color))
{
    const int box = int(std::ceil(size));
    setFixedSize(box, box);
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize GlyphIcon::sizeHint() const
{
    const int box = int(std::ceil(m_size));
    return QSize(box, box);
}

void GlyphIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The colour function runs at each paint and must not be empty.
    AppIcons::paint(p, QRectF(rect()), m_glyph, m_color(AppThemeContext(this)), m_size);
}
