/*
 * Lays chips of one height out in wrapped lines; place() makes the rectangles that stripHeight()
 * and at() read, in the order of the widths.
 */
#include "app/core/ui/list/row_chips.h"

#include <algorithm>

namespace RowChips {

QList<QRect> place(const QList<int> &widths, int x, int y, int width, int height, int gap)
{
    QList<QRect> out;
    out.reserve(widths.size());
    int cx = x, cy = y;
    for (int w : widths) {
        // A line's first chip stays even when too wide: at width 100 and gap 8, chips 60 and 40
        // need 108, so the second wraps.
        if (cx > x && cx + w > x + width) {
            cx = x;
            cy += height + gap;
        }
        out.append(QRect(cx, cy, w, height));
        cx += w + gap;
    }
    return out;
}

int stripHeight(const QList<QRect> &places, int y)
{
    int bottom = y;
    for (const QRect &r : places) bottom = std::max(bottom, r.bottom() + 1);
    return bottom - y;
}

int at(const QList<QRect> &places, const QPoint &pos)
{
    for (int i = 0; i < places.size(); ++i)
        if (places[i].contains(pos)) return i;
    return -1;
}

} // namespace RowChips
