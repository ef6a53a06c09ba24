#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <QRect>

#include <algorithm>

// The raster engine hands a fill or an image draw of 96 rows or more to Qt's global thread
// pool and waits for it: for one frame of an animation, waking the pool costs more CPU than the
// pixels. Painting `area` in bands of at most 64 device rows keeps the work on this thread.
// `paint(band)` is called once per band, top to bottom.
template<class Paint>
void forRowBands(const QPainter &p, const QRect &area, Paint &&paint)
{
    const int rows = std::max(1, int(64 / p.device()->devicePixelRatioF()));
    for (int top = area.top(); top <= area.bottom(); top += rows)
        paint(QRect(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top)));
}
