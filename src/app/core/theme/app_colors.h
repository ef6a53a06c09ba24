#pragma once
// The role-dependent token palette every view reads through AppThemeContext::colors(): seven
// colour scales (the same in both brightnesses) and seventeen single colours per brightness.
#include "app/core/theme/app_role.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/theme_extension.h"

class AppColors : public ThemeExtensionOf<AppColors> {
public:
    ColorScale primary, secondary, neutral, success, warning, danger, info;
    QColor background, surface, surfaceElevated, surfaceMuted, onSurface, textPrimary,
        textSecondary, textTertiary, textDisabled, onPrimary, textInverse, border, borderStrong,
        divider, scrim, hover, shadow;

    static AppColors light(AppRole role);
    static AppColors dark(AppRole role);
    // The primary and secondary scales of a role.
    static const ColorScale &primaryScale(AppRole role);
    static const ColorScale &secondaryScale(AppRole role);

    // This palette unchanged when other is not a token palette; else every scale and colour
    // interpolated in member order.
    AppColors lerp(const ThemeExtension *other, double t) const;
    bool operator==(const AppColors &) const = default;
};
