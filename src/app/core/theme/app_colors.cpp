/*
 * Fills the token palette for a role and a brightness, and blends two palettes. light() and dark()
 * both start from withScales(), which picks the scales by role alone, and then add the single
 * colours, which depend on brightness alone. A change of role therefore touches only primary and
 * secondary, and a change of brightness leaves the scales as they are.
 */
#include "app/core/theme/app_colors.h"

namespace {
// QColor::fromRgb() ignores the alpha byte and gives an opaque colour, which is why translucent
// tokens go through argb() instead.
QColor rgb(QRgb v) { return QColor::fromRgb(0xFF000000u | v); }
QColor argb(QRgb v, int alpha) { return withAlpha8(rgb(v), alpha); }

AppColors withScales(AppRole role)
{
    AppColors c;
    c.primary = AppColors::primaryScale(role);
    c.secondary = AppColors::secondaryScale(role);
    c.neutral = ColorScales::slate();
    c.success = ColorScales::green();
    c.warning = ColorScales::amber();
    c.danger = ColorScales::red();
    c.info = ColorScales::infoBlue();
    return c;
}
} // namespace

const ColorScale &AppColors::primaryScale(AppRole role)
{
    switch (role) {
    case AppRole::yonetim: return ColorScales::brandBlue();
    case AppRole::kres: return ColorScales::orange();
    case AppRole::ogretmen: return ColorScales::purple();
    case AppRole::veli: return ColorScales::pink();
    // The success scale is this same green, so for sofor a primary element and a success element
    // share their colour.
    case AppRole::sofor: return ColorScales::green();
    // Leaves the switch for the shared return, so misafir gets slate for primary and secondary as
    // well as for neutral. With no default label, compilers can warn when a new role is not
    // handled.
    case AppRole::misafir: break;
    }
    return ColorScales::slate();
}

const ColorScale &AppColors::secondaryScale(AppRole role)
{
    switch (role) {
    case AppRole::yonetim: return ColorScales::redOrange();
    case AppRole::kres: return ColorScales::yellow();
    case AppRole::ogretmen: return ColorScales::lightPink();
    case AppRole::veli: return ColorScales::rose();
    case AppRole::sofor: return ColorScales::lime();
    case AppRole::misafir: break;
    }
    return ColorScales::slate();
}

AppColors AppColors::light(AppRole role)
{
    AppColors c = withScales(role);
    c.background = rgb(0xFAFAFA);
    c.surface = rgb(0xFFFFFF);
    // Same white as surface, so the fill alone does not show elevation here; dark() uses two
    // different tones.
    c.surfaceElevated = rgb(0xFFFFFF);
    c.surfaceMuted = rgb(0xF8FAFC);
    c.onSurface = rgb(0x0F172A);
    c.textPrimary = rgb(0x0F172A);
    c.textSecondary = rgb(0x334155);
    c.textTertiary = rgb(0x64748B);
    c.textDisabled = rgb(0x94A3B8);
    c.onPrimary = rgb(0xFFFFFF);
    c.textInverse = rgb(0xFFFFFF);
    c.border = rgb(0xE2E8F0);
    c.borderStrong = rgb(0xCBD5E1);
    c.divider = rgb(0xE2E8F0);
    c.scrim = argb(0x000000, 0x80);
    // Hover is an overlay: black at 10 of 255 darkens light surfaces, while dark() uses white at
    // 20 of 255 to lighten its surfaces.
    c.hover = argb(0x000000, 0x0A);
    c.shadow = rgb(0x000000);
    return c;
}

AppColors AppColors::dark(AppRole role)
{
    AppColors c = withScales(role);
    c.background = rgb(0x0F172A);
    c.surface = rgb(0x1E293B);
    c.surfaceElevated = rgb(0x1F2937);
    c.surfaceMuted = rgb(0x111827);
    c.onSurface = rgb(0xF8FAFC);
    c.textPrimary = rgb(0xF8FAFC);
    c.textSecondary = rgb(0xE2E8F0);
    c.textTertiary = rgb(0x94A3B8);
    c.textDisabled = rgb(0x475569);
    // Stays white in both brightnesses because the primary scale below it does not change, whereas
    // textInverse flips with the surfaces.
    c.onPrimary = rgb(0xFFFFFF);
    c.textInverse = rgb(0x0F172A);
    c.border = rgb(0x334155);
    c.borderStrong = rgb(0x475569);
    c.divider = rgb(0x334155);
    c.scrim = argb(0x000000, 0xB3);
    c.hover = argb(0xFFFFFF, 0x14);
    c.shadow = rgb(0x000000);
    return c;
}

AppColors AppColors::lerp(const ThemeExtension *other, double t) const
{
    const AppColors *o = sameKind(other);
    if (!o) return *this;
    // Starts with invalid colours, so a new colour member needs its own line below or it comes out
    // invalid from every blend.
    AppColors r;
    const auto s = [t](const ColorScale &a, const ColorScale &b) { return ColorScale::lerp(a, b, t); };
    const auto c = [t](const QColor &a, const QColor &b) { return lerpColor(a, b, t); };
    r.primary = s(primary, o->primary);
    r.secondary = s(secondary, o->secondary);
    r.neutral = s(neutral, o->neutral);
    r.success = s(success, o->success);
    r.warning = s(warning, o->warning);
    r.danger = s(danger, o->danger);
    r.info = s(info, o->info);
    r.background = c(background, o->background);
    r.surface = c(surface, o->surface);
    r.surfaceElevated = c(surfaceElevated, o->surfaceElevated);
    r.surfaceMuted = c(surfaceMuted, o->surfaceMuted);
    r.onSurface = c(onSurface, o->onSurface);
    r.textPrimary = c(textPrimary, o->textPrimary);
    r.textSecondary = c(textSecondary, o->textSecondary);
    r.textTertiary = c(textTertiary, o->textTertiary);
    r.textDisabled = c(textDisabled, o->textDisabled);
    r.onPrimary = c(onPrimary, o->onPrimary);
    r.textInverse = c(textInverse, o->textInverse);
    r.border = c(border, o->border);
    r.borderStrong = c(borderStrong, o->borderStrong);
    r.divider = c(divider, o->divider);
    r.scrim = c(scrim, o->scrim);
    r.hover = c(hover, o->hover);
    r.shadow = c(shadow, o->shadow);
    return r;
}
