/*
 * Builds the fixed colour sets from 0xRRGGBB numbers, one set per accessor. An accessor calls
 * make() the first time it is used and returns the same static object from then on, so callers can
 * hold on to the reference.
 */
#include "app/core/theme/role_color_scheme.h"

namespace {
QColor c(QRgb v) { return QColor::fromRgb(0xFF000000u | v); }
RoleColorScheme make(QRgb p, QRgb pl, QRgb s, QRgb sl, QRgb pg0, QRgb pg1, QRgb sg0, QRgb sg1,
                     QRgb accent)
{
    // Filled by position: if the struct's members change places, this list must follow, or colours
    // land in the wrong member without a compile error.
    return {c(p), c(pl), c(s), c(sl), {c(pg0), c(pg1)}, {c(sg0), c(sg1)}, c(accent)};
}
} // namespace

const RoleColorScheme &RoleColorScheme::kres()
{
    static const auto s = make(0xFF8C42, 0xFFAA6E, 0xFFD166, 0xFFE0A1, 0xFF8C42, 0xFFAA6E,
                               0xFFD166, 0xFFE0A1, 0xFF8C42);
    return s;
}

const RoleColorScheme &RoleColorScheme::ogretmen()
{
    static const auto s = make(0x9B7EDE, 0xB69CE6, 0xFF6B9D, 0xFF8AB3, 0x9B7EDE, 0xB69CE6,
                               0xFF6B9D, 0xFF8AB3, 0x9B7EDE);
    return s;
}

const RoleColorScheme &RoleColorScheme::veli()
{
    static const auto s = make(0xEC4899, 0xF472B6, 0xF43F5E, 0xFB7185, 0xBE185D, 0xF43F5E,
                               0xF43F5E, 0xFB7185, 0xEC4899);
    return s;
}

const RoleColorScheme &RoleColorScheme::sofor()
{
    static const auto s = make(0x22C55E, 0x4ADE80, 0x84CC16, 0xA3E635, 0x15803D, 0x84CC16,
                               0x84CC16, 0xA3E635, 0x22C55E);
    return s;
}

const RoleColorScheme &RoleColorScheme::admin()
{
    // Unlike in the other sets, the secondary gradient runs from the light colour to the base one,
    // and the accent equals the secondary colour instead of the primary.
    static const auto s = make(0x1A6FDB, 0x00A0DC, 0xF37021, 0xFF8B47, 0x003D7C, 0x00A0DC,
                               0xFF8B47, 0xF37021, 0xF37021);
    return s;
}
