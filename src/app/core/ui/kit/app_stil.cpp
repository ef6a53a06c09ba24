/*
 * Builds small functions that derive a text style or colour from the theme context they are
 * handed. They hold their parameters but no theme values, so one function can be kept and called
 * again after the theme changes, giving the new result.
 */
#include "app/core/ui/kit/app_stil.h"

#include "app/core/theme/app_theme_context.h"

namespace AppStil {

StyleFn metin(double size, int weight, ColorFn color)
{
    // Everything is captured by value, since the returned function outlives this call.
    return [size, weight, color = std::move(color)](const AppThemeContext &t) {
        const TextStyle s = t.text().bodyMedium.withSize(size).withWeight(weight);
        // An empty `color` must not be called, so the style's own colour stays.
        return color ? s.withColor(color(t)) : s;
    };
}

StyleFn kalin(double size)
{
    return metin(size, 700, [](const AppThemeContext &t) { return t.colors().textPrimary; });
}

StyleFn soluk(double size)
{
    return [size](const AppThemeContext &t) { return t.text().bodySmall.withSize(size).withColor(t.colors().textTertiary); };
}

StyleFn baslik()
{
    return [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800).withColor(t.colors().textPrimary); };
}

StyleFn govde()
{
    return [](const AppThemeContext &t) {
        TextStyle s = t.text().bodyMedium.withColor(t.colors().textPrimary);
        s.height = 1.45;
        return s;
    };
}

StyleFn aciklama()
{
    return [](const AppThemeContext &t) {
        TextStyle s = t.text().bodySmall.withColor(t.colors().textSecondary);
        s.height = 1.4;
        return s;
    };
}

StyleFn kayitBasligi()
{
    return [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); };
}

StyleFn ikincil()
{
    return [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().textSecondary); };
}

ColorFn sabit(const QColor &color)
{
    return [color](const AppThemeContext &) { return color; };
}

ColorFn ton(ColorScale AppColors::*aile, QColor ColorScale::*shade)
{
    // Two member pointers applied in turn: the first picks the family in the current colours, the
    // second the shade in it. With `&AppColors::success` and `&ColorScale::shade600` this reads
    // `t.colors().success.shade600`.
    return [aile, shade](const AppThemeContext &t) { return (t.colors().*aile).*shade; };
}

} // namespace AppStil
