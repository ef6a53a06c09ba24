#pragma once
// The theme's gradients.
#include "app/core/theme/app_role.h"
#include "app/core/theme/theme_extension.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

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
