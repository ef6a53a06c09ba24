#pragma once
// Ten-shade colour scales and the colour interpolation every theme transition uses.
#include <QColor>

#include <array>

// Each channel, alpha included, moves linearly from a to b; t outside [0, 1] extrapolates and
// the channels are clamped.
QColor lerpColor(const QColor &a, const QColor &b, double t);
// The colour with its alpha replaced (0 to 1).
QColor withAlpha(const QColor &c, double alpha);
QColor withAlpha8(const QColor &c, int alpha);
// The opaque colour `top` shows when painted over the opaque `below`; `top` itself when `below`
// is not opaque. An opaque fill stays on the painting thread, where a translucent antialiased
// shape of some size goes to Qt's thread pool and waits for it.
QColor opaqueOver(const QColor &top, const QColor &below);
// The contrast ratio of two opaque colours by their relative luminance, 1 (none) to 21.
double contrastRatio(const QColor &a, const QColor &b);

struct ColorScale {
    QColor shade50, shade100, shade200, shade300, shade400, shade500, shade600, shade700,
        shade800, shade900;

    static ColorScale fromRgb(const std::array<unsigned, 10> &rgb);
    static ColorScale lerp(const ColorScale &a, const ColorScale &b, double t);
    std::array<QColor, 10> shades() const;
    bool operator==(const ColorScale &) const = default;
};

namespace ColorScales {
const ColorScale &brandBlue();
const ColorScale &orange();
const ColorScale &purple();
const ColorScale &pink();
const ColorScale &green();
const ColorScale &slate();
const ColorScale &redOrange();
const ColorScale &yellow();
const ColorScale &lightPink();
const ColorScale &rose();
const ColorScale &lime();
const ColorScale &amber();
const ColorScale &red();
const ColorScale &infoBlue();
// The accent teal of the base palette at 500; categories and the feed's video posts use it.
const ColorScale &teal();
// The accent blue of the base palette at 500 (its dark value at 300).
const ColorScale &sky();
} // namespace ColorScales
