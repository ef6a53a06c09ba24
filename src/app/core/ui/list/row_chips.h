#pragma once
// Where a painted row's strip of chips (attendance statuses) goes, and which chip a point hits.
#include <QList>
#include <QPoint>
#include <QRect>

namespace RowChips {

// Places chips of `widths` in a strip `width` wide from (x, y): left to right, a chip that does
// not fit starting the next line.
QList<QRect> place(const QList<int> &widths, int x, int y, int width, int height, int gap);
// The strip's height from `y` (0 without chips).
int stripHeight(const QList<QRect> &places, int y);
// The index of the place that holds `pos`, -1 when none.
int at(const QList<QRect> &places, const QPoint &pos);

} // namespace RowChips
