/*
 * Builds the theme for a role by copying a base theme and attaching the token families to the
 * copy. The brightness comes from the base theme's colour scheme, the role selects the palette and
 * gradients, and density() selects the spacing. The density is read during the merge, so a later
 * change shows only after another merge. DesktopFadeSlideBuilder separately computes the frames of
 * the desktop page transition.
 */
#include "app/core/theme/theme_merger.h"

#include "app/core/theme/app_colors.h"
#include "app/core/theme/app_tokens.h"

#include <QEasingCurve>

#include <algorithm>

namespace {
ThemeMerger::DensityReader &reader()
{
    static ThemeMerger::DensityReader r;
    return r;
}
} // namespace

void ThemeMerger::setDensityReader(DensityReader r) { reader() = std::move(r); }

AppDensity ThemeMerger::density()
{
    // With no reader installed the function is empty, and calling it would throw
    // std::bad_function_call.
    if (!reader()) return AppDensity::comfortable;
    const auto d = reader()();
    return d.value_or(AppDensity::comfortable);
}

AppThemeData ThemeMerger::mergeV2(AppRole role, const AppThemeData &theme)
{
    AppThemeData t = theme;
    const bool dark = theme.colorScheme.brightness == Brightness::dark;
    // Brings the theme's own brightness in line with its colour scheme, which decides when the two
    // differ.
    t.brightness = dark ? Brightness::dark : Brightness::light;
    const bool compact = density() == AppDensity::compact;
    const AppColors palette = dark ? AppColors::dark(role) : AppColors::light(role);

    t.setExtension(std::make_shared<AppColors>(palette));
    t.setExtension(std::make_shared<AppSpacing>(compact ? AppSpacing::compact()
                                                        : AppSpacing::comfortable()));
    t.setExtension(std::make_shared<AppRadius>(AppRadius::standard()));
    t.setExtension(std::make_shared<AppElevation>(dark ? AppElevation::dark() : AppElevation::light()));
    t.setExtension(std::make_shared<AppDurations>(AppDurations::standard()));
    t.setExtension(std::make_shared<AppCurves>(AppCurves::defaults()));
    // Uses the palette chosen above, so the text colour fits the role and brightness.
    t.setExtension(std::make_shared<AppTypography>(AppTypography::scale(palette.textPrimary)));
    t.setExtension(std::make_shared<AppGradients>(dark ? AppGradients::dark(role)
                                                       : AppGradients::light(role)));
    t.setExtension(std::make_shared<AppIconSize>(AppIconSize::standard()));
#if defined(Q_OS_IOS) || defined(Q_OS_MACOS) || defined(Q_OS_ANDROID)
    t.pageTransition = PageTransitionKind::cupertinoSlide;
#else
    t.pageTransition = PageTransitionKind::desktopFadeSlide;
#endif
    return t;
}

DesktopFadeSlideBuilder::Frame DesktopFadeSlideBuilder::at(double t, double pageHeight)
{
    t = std::clamp(t, 0.0, 1.0);
    static const QEasingCurve easeOut(QEasingCurve::OutCubic);
    // The slide eases out while the opacity rises linearly. For a page 800 pixels high the offset
    // is 16 at t 0; at t 0.5 the curve is at 0.875, so 2 pixels remain at half opacity.
    return {t, pageHeight * 0.02 * (1.0 - easeOut.valueForProgress(t))};
}
