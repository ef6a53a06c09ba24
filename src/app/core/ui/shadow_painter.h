#pragma once
// Draws the box shadows of an elevation level around a rounded rectangle.
#include "app/core/theme/app_tokens.h"

#include <QPainter>

namespace ShadowPainter {
void paint(QPainter &p, const QRectF &rect, double radius, const QList<BoxShadow> &shadows);
// How far the shadows reach beyond the rectangle (for margins).
int reach(const QList<BoxShadow> &shadows);
} // namespace ShadowPainter
