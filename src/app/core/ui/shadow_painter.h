#pragma once
// The box shadows of an elevation level around a rounded rectangle, under the name the splash
// page draws them by; the components' shadow painter does the work.
#include "app/core/ui/components/component_kit.h"

namespace ShadowPainter {
inline void paint(QPainter &p, const QRectF &rect, double radius, const QList<BoxShadow> &shadows)
{
    ComponentPaint::boxShadows(p, rect, radius, shadows);
}
} // namespace ShadowPainter
