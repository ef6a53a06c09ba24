#include "app/core/ui/static_paint_cache.h"

#include <QPainter>
#include <QWidget>

void StaticPaintCache::paint(const QWidget *widget, QPainter &p, const QString &key,
                             const std::function<void(QPainter &)> &draw)
{
    const qreal ratio = widget->devicePixelRatioF();
    const QSize pixels = (QSizeF(widget->size()) * ratio).toSize();
    if (pixels.isEmpty())
        return;
    if (_picture.size() != pixels || !qFuzzyCompare(_picture.devicePixelRatio(), ratio) || _key != key) {
        _picture = QPixmap(pixels);
        _picture.setDevicePixelRatio(ratio);
        _picture.fill(Qt::transparent);
        QPainter picture(&_picture);
        draw(picture);
        _key = key;
    }
    p.drawPixmap(0, 0, _picture);
}
