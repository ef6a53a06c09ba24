#pragma once
// Attaches the nine token families and the page transitions to a base theme.
#include "app/core/theme/app_density.h"
#include "app/core/theme/app_role.h"
#include "app/core/theme/app_theme_data.h"

#include <functional>
#include <optional>

class ThemeMerger {
public:
    static AppThemeData mergeV2(AppRole role, const AppThemeData &theme);

    // The density preference as the registered preferences controller holds it; nullopt while
    // no preferences controller is registered. Start-up installs the reader.
    using DensityReader = std::function<std::optional<AppDensity>()>;
    static void setDensityReader(DensityReader reader);
    static AppDensity density();
};

// The desktop page transition: the page fades in and slides up from 2 % of its height; the
// covered page does not move.
struct DesktopFadeSlideBuilder {
    struct Frame {
        double opacity;
        double offsetY;  // logical pixels, positive is down
    };
    static Frame at(double t, double pageHeight);
};
