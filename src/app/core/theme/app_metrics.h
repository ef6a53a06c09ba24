/*
 * Holds the theme's measures as separate extensions, each with shared standard instances, a lerp()
 * for theme changes and member-wise equality.
 */
#pragma once
// Spacing, radii, icon sizes, durations and curves of the theme.
#include "app/core/theme/app_density.h"
#include "app/core/theme/theme_extension.h"

#include <QEasingCurve>

class AppSpacing : public ThemeExtensionOf<AppSpacing> {
public:
    // These have no initial values, unlike the radii and icon sizes below, so start from
    // comfortable() or compact(), or set each one before reading it.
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
    // Whole numbers, so a blended duration also ends up in whole milliseconds.
    int fast = 120, normal = 200, slow = 320;  // milliseconds
    static const AppDurations &standard();
    AppDurations lerp(const ThemeExtension *other, double t) const;
    bool operator==(const AppDurations &) const = default;
};

class AppCurves : public ThemeExtensionOf<AppCurves> {
public:
    // A default-constructed QEasingCurve is linear, so a plain AppCurves{} does not carry this
    // curve; it has to be assigned.
    QEasingCurve standard;  // ease-out cubic: cubic Bézier (0.215, 0.61), (0.355, 1.0)
    static const AppCurves &defaults();
    AppCurves lerp(const ThemeExtension *other, double t) const;
    bool operator==(const AppCurves &) const = default;
};
