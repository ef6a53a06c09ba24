/*
 * Paints box shadows from blurred pictures that are kept between calls. For each shadow, paint()
 * grows the rectangle by the spread, gets the picture for that size from shadowImage() and draws
 * it moved by the offset. reach() tells how far the shadows extend vertically, using the same blur
 * formula.
 */
#include "app/core/ui/shadow_painter.h"

#include "app/core/ui/decorative_surfaces.h"

#include <QHash>
#include <QPainterPath>

#include <cmath>

namespace {
struct Key {
    int w, h, r, blur, dpr100;
    QRgb color;
    bool operator==(const Key &) const = default;
};
size_t qHash(const Key &k, size_t seed = 0)
{
    return ::qHash(k.w, seed) ^ ::qHash(k.h * 31 + k.r * 7 + k.blur * 131 + k.dpr100, seed) ^ ::qHash(k.color, seed);
}

QImage shadowImage(const QSizeF &size, double radius, const BoxShadow &s, qreal dpr)
{
    static QHash<Key, QImage> cache;
    // Spread is already part of the size and the offset is applied when drawing, so neither needs
    // a place in the key.
    const Key key{int(size.width()), int(size.height()), int(radius), int(s.blurRadius), int(dpr * 100), s.color.rgba()};
    auto it = cache.find(key);
    if (it != cache.end()) return it.value();
    // A blur radius b is a Gaussian of sigma b / sqrt(3) + 0.5.
    const double sigma = s.blurRadius * 0.57735 + 0.5;
    // Three sigmas of room on each side for the blur to fade out: a blur radius of 12 gives sigma
    // 7.43 and a pad of 23.
    const int pad = int(std::ceil(sigma * 3));
    QImage img((QSizeF(size.width() + 2 * pad, size.height() + 2 * pad) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is handed to the blur.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(pad, pad, size.width(), size.height()), radius, radius);
        p.fillPath(path, s.color);
    }
    QImage out = GlassSurface::blurred(img, sigma, dpr);
    if (cache.size() > 64) cache.clear();
    cache.insert(key, out);
    return out;
}
} // namespace

void ShadowPainter::paint(QPainter &p, const QRectF &rect, double radius, const QList<BoxShadow> &shadows)
{
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    for (const BoxShadow &s : shadows) {
        const QRectF r = rect.adjusted(-s.spreadRadius, -s.spreadRadius, s.spreadRadius, s.spreadRadius);
        const QImage img = shadowImage(r.size(), radius, s, dpr);
        // Recovers the pad from the picture's width in logical pixels, so the shape inside it
        // lands on `r`.
        const double pad = (img.width() / dpr - r.width()) / 2.0;
        p.drawImage(r.topLeft() + s.offset - QPointF(pad, pad), img);
    }
}

int ShadowPainter::reach(const QList<BoxShadow> &shadows)
{
    double m = 0;
    // The largest reach wins: blur 12, vertical offset 4 and no spread give 26.28, rounded up to
    // 27. An empty list gives 0.
    for (const BoxShadow &s : shadows)
        m = std::max(m, (s.blurRadius * 0.57735 + 0.5) * 3 + std::abs(s.offset.y()) + s.spreadRadius);
    return int(std::ceil(m));
}
