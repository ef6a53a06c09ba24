/*
 * Keeps a widget's drawing in a pixmap at device resolution, redraws it when something it depends
 * on changes, and copies it out in bands.
 */
#include "app/core/ui/static_paint_cache.h"

#include "app/core/ui/row_bands.h"

#include <QPainter>
#include <QWidget>

void StaticPaintCache::paint(const QWidget *widget, QPainter &p, const QString &key,
                             const std::function<void(QPainter &)> &draw)
{
    const qreal ratio = widget->devicePixelRatioF();
    const QSize pixels = (QSizeF(widget->size()) * ratio).toSize();
    if (pixels.isEmpty())
        return;
    // `draw` has no other trigger than these three, so whatever else changes its output has to be
    // part of `key`.
    if (_picture.size() != pixels || !qFuzzyCompare(_picture.devicePixelRatio(), ratio) || _key != key) {
        _picture = QPixmap(pixels);
        _picture.setDevicePixelRatio(ratio);
        _picture.fill(Qt::transparent);
        QPainter picture(&_picture);
        draw(picture);
        _key = key;
    }
    // In bands: a tall picture drawn at once goes to the raster engine's thread pool.
    forRowBands(p, widget->rect(), [&](const QRect &band) {
        // The target is in widget coordinates, the source in picture pixels: at ratio 2, row 32 is
        // read from row 64.
        p.drawPixmap(QRectF(band), _picture, QRectF(QPointF(band.topLeft()) * ratio, QSizeF(band.size()) * ratio));
    });
}
