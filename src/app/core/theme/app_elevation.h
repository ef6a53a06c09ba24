/*
 * Describes shadows as plain values and groups them into two elevation levels, held as a theme
 * extension that can be compared and blended.
 */
#pragma once
// The theme's shadows.
#include "app/core/theme/theme_extension.h"

#include <QColor>
#include <QList>
#include <QPointF>

struct BoxShadow {
    QColor color;
    QPointF offset;
    double blurRadius = 0;
    double spreadRadius = 0;
    bool operator==(const BoxShadow &) const = default;
};

struct AppElevationSpec {
    // One level can stack several shadows; a default-constructed spec has none.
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
