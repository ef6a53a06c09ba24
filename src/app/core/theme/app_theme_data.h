#pragma once
// One application theme: the brightness, the toolkit colour scheme, the base theme's settings
// and the typed extensions (the base palette and the nine token families).
#include "app/core/theme/app_text_style.h"
#include "app/core/theme/theme_extension.h"

#include <QColor>
#include <QList>
#include <QString>

#include <memory>

enum class Brightness { light, dark };

// A style for the system bars (status and navigation); on the desktop only the brightness of
// the window's own frame follows it.
struct SystemUiStyle {
    QColor navigationBarColor;
    QColor navigationBarDividerColor;
    bool navigationBarIconsLight = false;
    QColor statusBarColor;
    Brightness statusBarBrightness = Brightness::dark;
    bool statusBarIconsLight = true;
    bool enforceContrast = false;
    bool operator==(const SystemUiStyle &) const = default;
};

struct AppColorScheme {
    Brightness brightness = Brightness::light;
    QColor primary, onPrimary, primaryContainer, secondary, onSecondary, tertiary, surface,
        onSurface, error, onError, outline;
};

// The base theme's text theme (family "Quicksand").
struct BaseTextTheme {
    TextStyle displayLarge, displayMedium, displaySmall, headlineLarge, headlineMedium,
        headlineSmall, titleLarge, titleMedium, titleSmall, bodyLarge, bodyMedium, bodySmall,
        labelLarge, labelMedium, labelSmall;
};

// How pages enter on this platform.
enum class PageTransitionKind { cupertinoSlide, desktopFadeSlide };

struct AppThemeData {
    Brightness brightness = Brightness::light;
    AppColorScheme colorScheme;
    QColor scaffoldBackground;
    QColor inputFill;
    QColor hoverColor, splashColor, highlightColor;
    QString fontFamily;
    BaseTextTheme textTheme;
    // The text scale the type sizes above and in the typography already carry (1: as designed).
    double textScale = 1.0;
    SystemUiStyle appBarSystemStyle;
    PageTransitionKind pageTransition = PageTransitionKind::desktopFadeSlide;
    QList<std::shared_ptr<const ThemeExtension>> extensions;

    bool isDark() const { return brightness == Brightness::dark; }

    template <class T>
    const T *extension() const
    {
        for (const auto &e : extensions)
            if (e->kind() == std::type_index(typeid(T))) return static_cast<const T *>(e.get());
        return nullptr;
    }
    // Puts an extension in, replacing one of the same kind.
    void setExtension(std::shared_ptr<const ThemeExtension> ext);
    // Every extension interpolated towards the other theme's extension of the same kind.
    static AppThemeData lerp(const AppThemeData &a, const AppThemeData &b, double t);
};
