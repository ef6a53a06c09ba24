#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <QRect>

#include <algorithm>

// The raster engine hands a translucent fill or an image draw of about a hundred spans or more
// (a plain rectangle has one per row, an antialiased edge several) to Qt's thread pool and waits
// for it: for one frame of an animation, waking the pool costs more CPU than the pixels. Painting
// `area` in bands of at most 64 device rows keeps a large plain area on this thread; a small
// translucent shape with many edge spans is better drawn opaque (`opaqueOver`).
// `paint(band)` is called once per band, top to bottom.
template<class Paint>
void forRowBands(const QPainter &p, const QRect &area, Paint &&paint)
{
    const int rows = std::max(1, int(64 / p.device()->devicePixelRatioF()));
    for (int top = area.top(); top <= area.bottom(); top += rows)
        paint(QRect(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top)));
}

// Runs `paint` once per band of `area`, clipped to it: a card taller than 96 rows filled at once
// goes to the thread pool, whose wake-up costs more than the card's pixels.
template<class Paint>
void paintInRowBands(QPainter &p, const QRect &area, Paint &&paint)
{
    forRowBands(p, area, [&](const QRect &band) {
        p.save();
        p.setClipRect(band, Qt::IntersectClip);
        paint();
        p.restore();
    });
}
