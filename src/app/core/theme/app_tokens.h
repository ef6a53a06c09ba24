#pragma once
// The token families besides the colour palette: spacing, radii, icon sizes, durations,
// curves, elevation, typography and gradients. Each is an immutable value stored in the theme
// under its own kind and interpolated when the theme animates.
#include "app/core/theme/app_role.h"
#include "app/core/theme/theme_extension.h"

#include <QBrush>
#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

// Layout density (the preference "density" of the box "user_prefs"), in index order.
enum class AppDensity { comfortable = 0, compact = 1 };

class AppSpacing : public ThemeExtensionOf<AppSpacing> {
public:
    double xxs, xs, sm, md, lg, xl, xxl, xxxl;
    static const AppSpacing &comfortable();
    static const AppSpacing &compact();
    AppSpacing lerp(const ThemeExtension *other, double t) const;
    bool operator==(const AppSpacing &) const = default;
};

class AppRadius : public ThemeExtensionOf<AppRadius> {
public:
    double none = 0, xxs = 2, xs = 4, sm = 8, md = 12, lg = 16, xl = 24, full = 9999;
    static const AppRadius &standard();
    AppRadius lerp(const ThemeExtension *other, double t) const;
    bool operator==(const AppRadius &) const = default;
};

class AppIconSize : public ThemeExtensionOf<AppIconSize> {
public:
    double sm = 16, md = 20, lg = 24, xl = 32;
    static const AppIconSize &standard();
    AppIconSize lerp(const ThemeExtension *other, double t) const;
    bool operator==(const AppIconSize &) const = default;
};

class AppDurations : public ThemeExtensionOf<AppDurations> {
public:
    int fast = 120, normal = 200, slow = 320;  // milliseconds
    static const AppDurations &standard();
    AppDurations lerp(const ThemeExtension *other, double t) const;
    bool operator==(const AppDurations &) const = default;
};

class AppCurves : public ThemeExtensionOf<AppCurves> {
public:
    QEasingCurve standard;  // ease-out cubic: cubic Bézier (0.215, 0.61), (0.355, 1.0)
    static const AppCurves &defaults();
    AppCurves lerp(const ThemeExtension *other, double t) const;
    bool operator==(const AppCurves &) const = default;
};

struct BoxShadow {
    QColor color;
    QPointF offset;
    double blurRadius = 0;
    double spreadRadius = 0;
    bool operator==(const BoxShadow &) const = default;
};

struct AppElevationSpec {
    QList<BoxShadow> shadows;
    bool operator==(const AppElevationSpec &) const = default;
};

class AppElevation : public ThemeExtensionOf<AppElevation> {
public:
    AppElevationSpec level1, level2;
    static AppElevation light();
    static AppElevation dark();
    AppElevation lerp(const ThemeExtension *other, double t) const;
    bool operator==(const AppElevation &) const = default;
};

// One text style: family, size and letter spacing in logical pixels, weight 100..900, line
// height as a multiple of the size.
struct TextStyle {
    QString family;
    double size = 14;
    int weight = 400;
    std::optional<double> letterSpacing;
    double height = 1.0;
    bool tabularFigures = false;
    QColor color;

    QFont font() const;
    double lineHeight() const { return size * height; }
    TextStyle withColor(const QColor &c) const;
    TextStyle withWeight(int w) const;
    TextStyle withSize(double s) const;
    TextStyle withLetterSpacing(double ls) const;
    // Numbers blend, the family and the tabular flag switch at the middle.
    static TextStyle lerp(const TextStyle &a, const TextStyle &b, double t);
    bool operator==(const TextStyle &) const = default;
};

class AppTypography : public ThemeExtensionOf<AppTypography> {
public:
    TextStyle displayLarge, displayMedium, displaySmall, headlineLarge, headlineMedium,
        headlineSmall, titleLarge, titleMedium, titleSmall, bodyLarge, bodyMedium, bodySmall,
        labelLarge, labelMedium, labelSmall, labelXSmall, numericLarge, numericMedium,
        numericSmall, mono;

    static AppTypography scale(const QColor &textColor);
    AppTypography lerp(const ThemeExtension *other, double t) const;
    bool operator==(const AppTypography &) const = default;
};

// A gradient as the theme describes it; brush() places it on a rectangle. Alignments are in
// the unit square (-1 left/top, +1 right/bottom).
struct GradientSpec {
    enum class Kind { linear, radial, sweep };
    Kind kind = Kind::linear;
    QList<QColor> colors;
    QList<double> stops;     // empty: evenly spaced
    QPointF begin{-1, -1};   // linear
    QPointF end{1, 1};       // linear
    QPointF center{0, 0};    // radial, sweep
    double radius = 0.5;     // radial, a fraction of the shorter side
    double startAngle = 0;   // sweep, radians, clockwise from the positive x axis
    double endAngle = 6.283185307179586;

    QBrush brush(const QRectF &rect) const;
    bool operator==(const GradientSpec &) const = default;
};

class AppGradients : public ThemeExtensionOf<AppGradients> {
public:
    GradientSpec aurora, premiumBorder, glass, activeNavIndicator;
    static AppGradients light(AppRole role);
    static AppGradients dark(AppRole role);
    AppGradients lerp(const ThemeExtension *other, double t) const;
    bool operator==(const AppGradients &) const = default;
};
