#pragma once
// The kit's one focus mark. A ring in the theme's focus colour (the role's primary, deepened
// until it stands out 3:1 from the surface and the page background) round the control, and on a
// filled control a second ring just inside it in the colour that reads on the fill, so the mark
// shows on every fill, the red of destructive buttons included.
#include <QColor>
#include <QRectF>

#include <optional>

class AppThemeContext;
class QPainter;
class QPainterPath;

namespace FocusRing {

// The contrast a focus mark keeps with what lies next to it.
inline constexpr double kMinContrast = 3.0;

QColor color(const AppThemeContext &t);
// The theme's surface or text colour, whichever stands out more from `fill`.
QColor onFill(const AppThemeContext &t, const QColor &fill);
// Strokes the ring inside `r` (2 wide; 4 with the inner ring of a filled control).
void paint(QPainter &p, const QRectF &r, double radius, const AppThemeContext &t, std::optional<QColor> fill = std::nullopt);
// Strokes the ring along a control's painted edge, half of it outside; `fill` is what the
// control paints inside the edge (for a gradient, its first colour).
void paint(QPainter &p, const QPainterPath &edge, const AppThemeContext &t, std::optional<QColor> fill = std::nullopt);

} // namespace FocusRing
