/*
 * Blends, fades and compares colours, and defines the ten-shade scales. lerpColor works per
 * channel on 8-bit values, while opaqueOver mixes in floating point. Each scale starts as a table
 * of ten RGB numbers in the order shade50 to shade900, which fromRgb turns into opaque colours;
 * ColorScale::lerp sends each pair of shades through lerpColor. Apart from the scale constants,
 * which are built on first use, the functions keep no state.
 */
#include "app/core/theme/color_scale.h"

#include <algorithm>
#include <cmath>

namespace {
int lerpChannel(int a, int b, double t)
{
    // Rounds to the nearest value, where a plain cast would cut off the fraction, and then clamps:
    // from 200 to 250 at t 1.5 gives 275, which becomes 255.
    return std::clamp(int(std::lround(a + (b - a) * t)), 0, 255);
}
} // namespace

QColor lerpColor(const QColor &a, const QColor &b, double t)
{
    return QColor(lerpChannel(a.red(), b.red(), t), lerpChannel(a.green(), b.green(), t),
                  lerpChannel(a.blue(), b.blue(), t), lerpChannel(a.alpha(), b.alpha(), t));
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        // Undoes the sRGB transfer curve first, since relative luminance is a weighted sum of
        // linear light, not of the stored channel values. Alpha is not read.
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps the division finite for black: white against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor withAlpha(const QColor &c, double alpha)
{
    QColor out = c;
    // An alpha of 0.5 gives 127.5, which lround takes to 128.
    out.setAlpha(std::clamp(int(std::lround(alpha * 255.0)), 0, 255));
    return out;
}

QColor withAlpha8(const QColor &c, int alpha)
{
    QColor out = c;
    out.setAlpha(std::clamp(alpha, 0, 255));
    return out;
}

QColor opaqueOver(const QColor &top, const QColor &below)
{
    // Over a translucent `below` no single opaque colour would match, and an opaque `top` hides it
    // anyway.
    if (below.alpha() != 255 || top.alpha() == 255) return top;
    const double a = top.alphaF();
    // A channel of 1.0 at alpha 0.2 over 0.5 gives 0.2 + 0.4 = 0.6.
    const auto mix = [a](float t, float b) { return float(t * a + b * (1.0 - a)); };
    const QColor t = top.toRgb(), b = below.toRgb();
    return QColor::fromRgbF(mix(t.redF(), b.redF()), mix(t.greenF(), b.greenF()), mix(t.blueF(), b.blueF()));
}

ColorScale ColorScale::fromRgb(const std::array<unsigned, 10> &rgb)
{
    const auto c = [&](int i) { return QColor::fromRgb(QRgb(0xFF000000u | rgb[i])); };
    // Filled by position, so this order must stay that of the struct's members and of shades().
    return {c(0), c(1), c(2), c(3), c(4), c(5), c(6), c(7), c(8), c(9)};
}

std::array<QColor, 10> ColorScale::shades() const
{
    return {shade50, shade100, shade200, shade300, shade400,
            shade500, shade600, shade700, shade800, shade900};
}

ColorScale ColorScale::lerp(const ColorScale &a, const ColorScale &b, double t)
{
    const auto l = [t](const QColor &x, const QColor &y) { return lerpColor(x, y, t); };
    return {l(a.shade50, b.shade50),   l(a.shade100, b.shade100), l(a.shade200, b.shade200),
            l(a.shade300, b.shade300), l(a.shade400, b.shade400), l(a.shade500, b.shade500),
            l(a.shade600, b.shade600), l(a.shade700, b.shade700), l(a.shade800, b.shade800),
            l(a.shade900, b.shade900)};
}

namespace ColorScales {
// Defines one accessor per scale. The static is built on the first call and then shared, so the
// returned reference stays valid. Give exactly ten values: more do not compile, but fewer do, and
// leave the last shades black.
#define ZD_SCALE(name, ...)                                                                   \
    const ColorScale &name()                                                                  \
    {                                                                                         \
        static const ColorScale s = ColorScale::fromRgb({__VA_ARGS__});                       \
        return s;                                                                             \
    }
ZD_SCALE(brandBlue, 0xE8F1FB, 0xC4D9F3, 0x9CC0EA, 0x6FA6E0, 0x4790D7, 0x1A6FDB, 0x1660BC, 0x114F9D, 0x0D3F7F, 0x082E60)
ZD_SCALE(orange, 0xFFF1E6, 0xFFDBBE, 0xFFC596, 0xFFAE6E, 0xFF9D58, 0xFF8C42, 0xE07835, 0xC1622A, 0x9F4F22, 0x7A3C19)
ZD_SCALE(purple, 0xF3EFFB, 0xDED5F3, 0xC8B9EA, 0xB29DE0, 0xA68EDB, 0x9B7EDE, 0x8568C6, 0x6F53AC, 0x584090, 0x3E2E70)
ZD_SCALE(pink, 0xFDF2F8, 0xFCE7F3, 0xFBCFE8, 0xF9A8D4, 0xF472B6, 0xEC4899, 0xDB2777, 0xBE185D, 0x9D174D, 0x831843)
ZD_SCALE(green, 0xF0FDF4, 0xDCFCE7, 0xBBF7D0, 0x86EFAC, 0x4ADE80, 0x22C55E, 0x16A34A, 0x15803D, 0x166534, 0x14532D)
ZD_SCALE(slate, 0xF8FAFC, 0xF1F5F9, 0xE2E8F0, 0xCBD5E1, 0x94A3B8, 0x64748B, 0x475569, 0x334155, 0x1E293B, 0x0F172A)
ZD_SCALE(redOrange, 0xFEF1E8, 0xFCD7BB, 0xF9BD8E, 0xF6A461, 0xF48A39, 0xF37021, 0xD25E16, 0xAB4C0E, 0x833B0A, 0x5C2906)
ZD_SCALE(yellow, 0xFFFAEB, 0xFFF1C5, 0xFFE8A0, 0xFFDF7B, 0xFFD865, 0xFFD166, 0xE0B655, 0xB89344, 0x8F7233, 0x665022)
ZD_SCALE(lightPink, 0xFFEFF5, 0xFFD3E1, 0xFFB7CD, 0xFF9BB9, 0xFF82A9, 0xFF6B9D, 0xE05A85, 0xB8486D, 0x903855, 0x66263C)
ZD_SCALE(rose, 0xFFF1F2, 0xFFE4E6, 0xFECDD3, 0xFDA4AF, 0xFB7185, 0xF43F5E, 0xE11D48, 0xBE123C, 0x9F1239, 0x881337)
ZD_SCALE(lime, 0xF7FEE7, 0xECFCCB, 0xD9F99D, 0xBEF264, 0xA3E635, 0x84CC16, 0x65A30D, 0x4D7C0F, 0x3F6212, 0x365314)
ZD_SCALE(amber, 0xFFFBEB, 0xFEF3C7, 0xFDE68A, 0xFCD34D, 0xFBBF24, 0xF59E0B, 0xD97706, 0xB45309, 0x92400E, 0x78350F)
ZD_SCALE(red, 0xFEF2F2, 0xFEE2E2, 0xFECACA, 0xFCA5A5, 0xF87171, 0xEF4444, 0xDC2626, 0xB91C1C, 0x991B1B, 0x7F1D1D)
ZD_SCALE(teal, 0xEDFAF9, 0xD3F3F1, 0xA7E8E4, 0x7ADCD6, 0x6FDDD5, 0x4ECDC4, 0x26A69A, 0x1F857C, 0x18645E, 0x11443F)
ZD_SCALE(sky, 0xEEF7FC, 0xD6ECF8, 0xADD8F1, 0x7AC0E8, 0x6BB6E5, 0x5DADE2, 0x3F93CB, 0x2F76A6, 0x235A80, 0x173D57)
ZD_SCALE(infoBlue, 0xEFF6FF, 0xDBEAFE, 0xBFDBFE, 0x93C5FD, 0x60A5FA, 0x3B82F6, 0x2563EB, 0x1D4ED8, 0x1E40AF, 0x1E3A8A)
#undef ZD_SCALE
} // namespace ColorScales
