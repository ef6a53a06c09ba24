/*
 * Replaces and blends the extensions of a theme, matching them by kind.
 */
#include "app/core/theme/app_theme_data.h"

#include "app/core/theme/color_scale.h"

void AppThemeData::setExtension(std::shared_ptr<const ThemeExtension> ext)
{
    for (auto it = extensions.begin(); it != extensions.end(); ++it) {
        // At most one entry per kind is expected, so the loop stops at the first match; erasing
        // also invalidates the iterator.
        if ((*it)->kind() == ext->kind()) {
            extensions.erase(it);
            break;
        }
    }
    extensions.append(std::move(ext));
}

AppThemeData AppThemeData::lerp(const AppThemeData &a, const AppThemeData &b, double t)
{
    // Fields not blended below, such as brightness and fonts, switch at 0.5.
    AppThemeData r = t < 0.5 ? a : b;
    r.scaffoldBackground = lerpColor(a.scaffoldBackground, b.scaffoldBackground, t);
    r.inputFill = lerpColor(a.inputFill, b.inputFill, t);
    r.extensions.clear();
    for (const auto &e : a.extensions) {
        const ThemeExtension *other = nullptr;
        for (const auto &f : b.extensions)
            if (f->kind() == e->kind()) other = f.get();
        r.extensions.append(e->lerpExtension(other, t));
    }
    return r;
}
