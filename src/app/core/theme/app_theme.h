#pragma once
// The base theme beneath the token families: colour scheme, component settings, the
// "Quicksand" text theme and the warm base palette, for a role and a brightness.
#include "app/core/theme/app_role.h"
#include "app/core/theme/app_theme_data.h"

struct BoxShadow;  // app_elevation.h

class AppThemeContext;
class QWidget;

class AppTheme {
public:
    // The warm base palette (35 colours), a theme extension of its own kind beside the token
    // palette ::AppColors.
    class AppColors : public ThemeExtensionOf<AppTheme::AppColors> {
    public:
        QColor primary, secondary, accentTeal, accentPink, accentPurple, accentBlue, background,
            backgroundAlt, surface, surfaceVariant, card, surfaceSoft, textPrimary,
            textSecondary, textTertiary, textHint, textOnPrimary, divider, border, borderSoft,
            inputFill, inputBorder, focus, hover, splash, highlight, shadow, success,
            successSoft, error, errorSoft, warning, warningSoft, info, infoSoft;

        static const AppColors &light();
        static const AppColors &dark();
        // The theme's own warm palette; the built-in one of its brightness when it has none.
        static const AppColors &of(const AppThemeContext &t);
        static const AppColors &of(const QWidget *w);
        AppColors lerp(const ThemeExtension *other, double t) const;
        bool operator==(const AppColors &) const = default;
    };

    struct RoleColors {
        QColor primary, secondary, tertiary;
    };
    static RoleColors roleColors(AppRole role);

    static AppThemeData lightTheme(AppRole role);
    static AppThemeData darkTheme(AppRole role);

    static SystemUiStyle navBarStyle();
    static SystemUiStyle lightBarStyle();
    static SystemUiStyle darkBarStyle();
    // Shows both system bars and applies the dark or light bar style; returns the one applied.
    static SystemUiStyle setSystemUI();
    // The style last applied by setSystemUI or by the root view.
    static SystemUiStyle currentSystemUI();
    static void applySystemUI(const SystemUiStyle &style);

    // The stylesheet that gives the toolkit's standard widgets (buttons, inputs, menus, tool
    // tips, check boxes, sliders, scroll bars) the base theme's look.
    static QString styleSheet(const AppThemeData &theme);
};

// The one shadow of the assistant's pages.
struct AiDesign {
    static const BoxShadow &shadowSm();
};
