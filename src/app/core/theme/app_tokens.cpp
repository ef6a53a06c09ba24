/*
 * Supplies the built-in token values, blends token families between two themes, and turns text
 * styles and gradient specs into Qt fonts and brushes. Spacing, radius, icon sizes and typography
 * blend gradually, while durations, curves, elevation and gradients switch at the midpoint. In
 * each family's lerp, a missing partner of the same kind leaves the current values unchanged.
 * Colours and sizes stay plain data until font() or brush() is called.
 */
#include "app/core/theme/app_tokens.h"

#include "app/core/theme/app_colors.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {
// Does not clamp t, so values outside 0 to 1 extrapolate. From 8 to 12 at 0.25 it gives 9.
double lerpD(double a, double b, double t) { return a + (b - a) * t; }
// Takes alpha as an integer from 0 to 255, unlike white() below, which is called with fractions
// such as 0.85.
QColor black(int alpha) { return QColor(0, 0, 0, alpha); }
QColor white(double alpha) { return withAlpha(QColor(255, 255, 255), alpha); }
} // namespace

// ---- spacing, radius, icon sizes ------------------------------------------------------------

const AppSpacing &AppSpacing::comfortable()
{
    // The lambda runs once, on first use; later calls return the same object, so callers may keep
    // the reference.
    static const AppSpacing s = [] {
        AppSpacing v;
        v.xxs = 4; v.xs = 8; v.sm = 12; v.md = 16; v.lg = 24; v.xl = 32; v.xxl = 48; v.xxxl = 64;
        return v;
    }();
    return s;
}

const AppSpacing &AppSpacing::compact()
{
    static const AppSpacing s = [] {
        AppSpacing v;
        // Each step is three quarters of the comfortable one: 16 becomes 12 and 64 becomes 48.
        // Keep that ratio when changing either set.
        v.xxs = 3; v.xs = 6; v.sm = 9; v.md = 12; v.lg = 18; v.xl = 24; v.xxl = 36; v.xxxl = 48;
        return v;
    }();
    return s;
}

AppSpacing AppSpacing::lerp(const ThemeExtension *other, double t) const
{
    // Halfway between comfortable and compact, md is 14. Results may be fractional, for nothing is
    // rounded here.
    const AppSpacing *o = sameKind(other);
    if (!o) return *this;
    AppSpacing r;
    r.xxs = lerpD(xxs, o->xxs, t); r.xs = lerpD(xs, o->xs, t); r.sm = lerpD(sm, o->sm, t);
    r.md = lerpD(md, o->md, t); r.lg = lerpD(lg, o->lg, t); r.xl = lerpD(xl, o->xl, t);
    r.xxl = lerpD(xxl, o->xxl, t); r.xxxl = lerpD(xxxl, o->xxxl, t);
    return r;
}

const AppRadius &AppRadius::standard()
{
    static const AppRadius r;
    return r;
}

AppRadius AppRadius::lerp(const ThemeExtension *other, double t) const
{
    const AppRadius *o = sameKind(other);
    if (!o) return *this;
    AppRadius r;
    r.none = lerpD(none, o->none, t); r.xxs = lerpD(xxs, o->xxs, t); r.xs = lerpD(xs, o->xs, t);
    r.sm = lerpD(sm, o->sm, t); r.md = lerpD(md, o->md, t); r.lg = lerpD(lg, o->lg, t);
    r.xl = lerpD(xl, o->xl, t); r.full = lerpD(full, o->full, t);
    return r;
}

const AppIconSize &AppIconSize::standard()
{
    static const AppIconSize s;
    return s;
}

AppIconSize AppIconSize::lerp(const ThemeExtension *other, double t) const
{
    const AppIconSize *o = sameKind(other);
    if (!o) return *this;
    AppIconSize r;
    r.sm = lerpD(sm, o->sm, t); r.md = lerpD(md, o->md, t);
    r.lg = lerpD(lg, o->lg, t); r.xl = lerpD(xl, o->xl, t);
    return r;
}

// ---- durations, curves, elevation: a step at the middle -----------------------------------

const AppDurations &AppDurations::standard()
{
    static const AppDurations d;
    return d;
}

AppDurations AppDurations::lerp(const ThemeExtension *other, double t) const
{
    const AppDurations *o = sameKind(other);
    // At 0.49 the current durations still apply, at 0.5 the other ones do.
    return (t >= 0.5 && o) ? *o : *this;
}

const AppCurves &AppCurves::defaults()
{
    static const AppCurves c = [] {
        AppCurves v;
        v.standard = QEasingCurve(QEasingCurve::BezierSpline);
        // The spline starts at (0, 0) implicitly and must end at (1, 1) to be a complete easing
        // curve. These control points give a fast start and a slow finish.
        v.standard.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1.0), QPointF(1, 1));
        return v;
    }();
    return c;
}

AppCurves AppCurves::lerp(const ThemeExtension *other, double t) const
{
    const AppCurves *o = sameKind(other);
    return (t >= 0.5 && o) ? *o : *this;
}

AppElevation AppElevation::light()
{
    AppElevation e;
    // Alpha 0x0F is 15 of 255, about 6 percent.
    e.level1.shadows = {{black(0x0F), {0, 1}, 4, 0}};
    e.level2.shadows = {{black(0x14), {0, 2}, 8, 0}, {black(0x0F), {0, 4}, 16, 0},
                        {black(0x0A), {0, 8}, 32, 0}};
    return e;
}

AppElevation AppElevation::dark()
{
    AppElevation e;
    // Dark shadows are stronger, since a faint one would vanish on a dark surface: 0x33 is 20
    // percent, against about 6 percent in the light set.
    e.level1.shadows = {{black(0x33), {0, 1}, 4, 0}};
    e.level2.shadows = {{black(0x4D), {0, 4}, 12, 0}, {black(0x33), {0, 8}, 24, 0}};
    return e;
}

AppElevation AppElevation::lerp(const ThemeExtension *other, double t) const
{
    const AppElevation *o = sameKind(other);
    return (t >= 0.5 && o) ? *o : *this;
}

// ---- typography -----------------------------------------------------------------------------

QFont TextStyle::font() const
{
    QFont f(family);
    // Qt rejects pixel sizes of zero or less, hence the minimum of 1. Sizes are rounded to whole
    // pixels, so 13.5 becomes 14.
    f.setPixelSize(std::max(1, int(std::lround(size))));
    f.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    // With no spacing given, the font keeps its default. Height and colour have no place in a
    // QFont, so code that draws the text must apply them itself.
    if (letterSpacing) f.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    f.setStyleStrategy(QFont::PreferAntialias);
    // JetBrains Mono, the numeric face, has tabular figures by construction.
    return f;
}

TextStyle TextStyle::withColor(const QColor &c) const { TextStyle s = *this; s.color = c; return s; }
TextStyle TextStyle::withWeight(int w) const { TextStyle s = *this; s.weight = w; return s; }
TextStyle TextStyle::withSize(double v) const { TextStyle s = *this; s.size = v; return s; }
TextStyle TextStyle::withLetterSpacing(double ls) const
{
    TextStyle s = *this;
    s.letterSpacing = ls;
    return s;
}

TextStyle TextStyle::lerp(const TextStyle &a, const TextStyle &b, double t)
{
    // The family and the other fields not blended below come from the nearer style, switching at
    // 0.5.
    TextStyle r = t < 0.5 ? a : b;
    r.size = lerpD(a.size, b.size, t);
    // Weights move in steps of 100, as type weights come.
    r.weight = std::clamp(int(std::lround(lerpD(a.weight, b.weight, t) / 100.0)) * 100, 100, 900);
    // An absent spacing counts as 0 when only one side has it: -0.5 against none gives -0.25
    // halfway. If both lack it, it stays absent.
    if (a.letterSpacing || b.letterSpacing)
        r.letterSpacing = lerpD(a.letterSpacing.value_or(0), b.letterSpacing.value_or(0), t);
    r.height = lerpD(a.height, b.height, t);
    r.color = lerpColor(a.color, b.color, t);
    return r;
}

AppTypography AppTypography::scale(const QColor &c)
{
    const QString inter = QStringLiteral("Inter");
    const QString mono = QStringLiteral("JetBrainsMono");
    const auto st = [&](const QString &fam, double size, int w, std::optional<double> ls,
                        double h, bool tnum = false) {
        // The values are matched by position, so their order must follow the field order of
        // TextStyle.
        return TextStyle{fam, size, w, ls, h, tnum, c};
    };
    AppTypography y;
    y.displayLarge = st(inter, 57, 700, -0.5, 1.12);
    y.displayMedium = st(inter, 45, 700, -0.3, 1.16);
    y.displaySmall = st(inter, 36, 700, 0, 1.22);
    y.headlineLarge = st(inter, 32, 700, 0, 1.25);
    y.headlineMedium = st(inter, 28, 600, 0, 1.28);
    y.headlineSmall = st(inter, 24, 600, 0, 1.33);
    y.titleLarge = st(inter, 22, 600, 0, 1.27);
    y.titleMedium = st(inter, 18, 600, 0, 1.33);
    y.titleSmall = st(inter, 16, 600, 0, 1.5);
    y.bodyLarge = st(inter, 16, 400, 0, 1.45);
    y.bodyMedium = st(inter, 14, 400, 0, 1.45);
    y.bodySmall = st(inter, 12, 400, 0, 1.4);
    y.labelLarge = st(inter, 14, 500, 0.1, 1.43);
    y.labelMedium = st(inter, 12, 500, 0.15, 1.33);
    y.labelSmall = st(inter, 11, 500, 0.2, 1.45);
    y.labelXSmall = st(inter, 10, 500, 0.2, 1.4);
    // The monospaced styles leave the letter spacing unset, so font() does not touch it; a 0, as
    // in the styles above, would be set explicitly.
    y.numericLarge = st(mono, 24, 600, std::nullopt, 1.2, true);
    y.numericMedium = st(mono, 16, 500, std::nullopt, 1.3, true);
    y.numericSmall = st(mono, 13, 500, std::nullopt, 1.3, true);
    y.mono = st(mono, 13, 400, std::nullopt, 1.5);
    return y;
}

AppTypography AppTypography::lerp(const ThemeExtension *other, double t) const
{
    const AppTypography *o = sameKind(other);
    if (!o) return *this;
    const auto l = [t](const TextStyle &a, const TextStyle &b) { return TextStyle::lerp(a, b, t); };
    AppTypography r;
    r.displayLarge = l(displayLarge, o->displayLarge);
    r.displayMedium = l(displayMedium, o->displayMedium);
    r.displaySmall = l(displaySmall, o->displaySmall);
    r.headlineLarge = l(headlineLarge, o->headlineLarge);
    r.headlineMedium = l(headlineMedium, o->headlineMedium);
    r.headlineSmall = l(headlineSmall, o->headlineSmall);
    r.titleLarge = l(titleLarge, o->titleLarge);
    r.titleMedium = l(titleMedium, o->titleMedium);
    r.titleSmall = l(titleSmall, o->titleSmall);
    r.bodyLarge = l(bodyLarge, o->bodyLarge);
    r.bodyMedium = l(bodyMedium, o->bodyMedium);
    r.bodySmall = l(bodySmall, o->bodySmall);
    r.labelLarge = l(labelLarge, o->labelLarge);
    r.labelMedium = l(labelMedium, o->labelMedium);
    r.labelSmall = l(labelSmall, o->labelSmall);
    r.labelXSmall = l(labelXSmall, o->labelXSmall);
    r.numericLarge = l(numericLarge, o->numericLarge);
    r.numericMedium = l(numericMedium, o->numericMedium);
    r.numericSmall = l(numericSmall, o->numericSmall);
    r.mono = l(mono, o->mono);
    return r;
}

// ---- gradients ------------------------------------------------------------------------------

QBrush GradientSpec::brush(const QRectF &rect) const
{
    // Maps alignment coordinates to points: (-1, -1) is the top left corner, (0, 0) the centre and
    // (1, 1) the bottom right. In a 200 by 100 rectangle at the origin, (-0.8, -0.9) lands at (20,
    // 5).
    const auto at = [&rect](QPointF a) {
        return QPointF(rect.center().x() + a.x() * rect.width() / 2.0,
                       rect.center().y() + a.y() * rect.height() / 2.0);
    };
    QGradientStops gs;
    const int n = colors.size();
    for (int i = 0; i < n; ++i) {
        // Colours without a stop of their own are placed evenly by index: four colours and no
        // stops give 0, 1/3, 2/3 and 1. A single colour sits at 0, which avoids dividing by zero.
        const double s = i < stops.size() ? stops[i] : (n > 1 ? double(i) / (n - 1) : 0.0);
        gs.append({s, colors[i]});
    }
    switch (kind) {
    case Kind::linear: {
        QLinearGradient g(at(begin), at(end));
        g.setStops(gs);
        return QBrush(g);
    }
    case Kind::radial: {
        // The radius is a fraction of the shorter side, so 1.2 in a 200 by 100 rectangle gives 120
        // pixels.
        const double r = radius * std::min(rect.width(), rect.height());
        QRadialGradient g(at(center), r);
        g.setStops(gs);
        return QBrush(g);
    }
    case Kind::sweep: {
        // Qt's conical gradient turns counter-clockwise on screen; ours turns clockwise.
        const double span = (endAngle - startAngle) / (2 * M_PI);
        // Each position p becomes 1 - p * span, where span is the share of a full turn covered.
        // Over a full turn 0.25 becomes 0.75, and three quarters counter-clockwise is the same ray
        // as one quarter clockwise. Walking the stops backwards keeps the new positions ascending.
        QGradientStops rev;
        for (auto it = gs.crbegin(); it != gs.crend(); ++it)
            rev.append({std::clamp(1.0 - it->first * span, 0.0, 1.0), it->second});
        // Qt wants degrees and counts them counter-clockwise, hence the conversion and the minus
        // sign.
        QConicalGradient g(at(center), -startAngle * 180.0 / M_PI);
        g.setStops(rev);
        return QBrush(g);
    }
    }
    return QBrush();
}

namespace {
// Both brightnesses share the shapes and stops; only the aurora and glass colours depend on the
// flag.
AppGradients build(AppRole role, bool dark)
{
    const ColorScale &p = AppColors::primaryScale(role);
    const ColorScale &s = AppColors::secondaryScale(role);
    AppGradients g;
    g.aurora.kind = GradientSpec::Kind::radial;
    g.aurora.center = {-0.8, -0.9};
    g.aurora.radius = 1.2;
    g.aurora.stops = {0, 0.5, 1};
    // The last colour is fully transparent, so the glow fades out and whatever lies beneath shows
    // through.
    g.aurora.colors = dark
        ? QList<QColor>{withAlpha(p.shade500, 0.18), withAlpha(s.shade500, 0.08), QColor(0, 0, 0, 0)}
        : QList<QColor>{withAlpha(p.shade200, 0.35), withAlpha(s.shade100, 0.15), QColor(0, 0, 0, 0)};
    g.premiumBorder.kind = GradientSpec::Kind::sweep;
    g.premiumBorder.stops = {0, 0.25, 0.5, 0.75, 1};
    // The first and last colours are the same, so no seam shows where the sweep closes on itself.
    g.premiumBorder.colors = {p.shade400, s.shade400, p.shade500, s.shade500, p.shade400};
    g.glass.kind = GradientSpec::Kind::linear;
    g.glass.begin = {-1, -1};
    g.glass.end = {1, 1};
    g.glass.colors = dark ? QList<QColor>{white(0.08), white(0.04)}
                          : QList<QColor>{white(0.85), white(0.65)};
    g.activeNavIndicator.kind = GradientSpec::Kind::linear;
    g.activeNavIndicator.begin = {0, -1};
    g.activeNavIndicator.end = {0, 1};
    // No stops are given, so brush() puts these two colours at 0 and 1, running from top to
    // bottom.
    g.activeNavIndicator.colors = {p.shade400, p.shade600};
    return g;
}
} // namespace

AppGradients AppGradients::light(AppRole role) { return build(role, false); }
AppGradients AppGradients::dark(AppRole role) { return build(role, true); }

AppGradients AppGradients::lerp(const ThemeExtension *other, double t) const
{
    const AppGradients *o = sameKind(other);
    // Switches whole gradients, so kinds and stop lists that differ never need to be matched up.
    return (t >= 0.5 && o) ? *o : *this;
}
