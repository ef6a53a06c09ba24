#pragma once
// Text styles the pages of every role share, read from the current role's theme at each paint.
#include "app/core/theme/app_colors.h"
#include "app/core/theme/app_text_style.h"

#include <QColor>

#include <functional>

class AppThemeContext;

namespace AppStil {
using StyleFn = std::function<TextStyle(const AppThemeContext &)>;
using ColorFn = std::function<QColor(const AppThemeContext &)>;

// The body text in `size` and `weight`, in `color` when given, else the body's own colour.
StyleFn metin(double size, int weight, ColorFn color = {});
// Bold, in the primary text colour.
StyleFn kalin(double size = 14);
// The small body text in the tertiary colour.
StyleFn soluk(double size = 12);
// A card's heading: the small title, bold, in the primary text colour.
StyleFn baslik();
// Running text in the primary text colour, with room between its lines.
StyleFn govde();
// A note under a heading or beside a value: small, in the secondary text colour.
StyleFn aciklama();
// A record's title: the body text in bold, in the body's own colour.
StyleFn kayitBasligi();
// A record's lines under its title: the small body text in the secondary colour.
StyleFn ikincil();
// A fixed colour, whatever the theme (white on a gradient).
ColorFn sabit(const QColor &color);
// A shade of one of the theme's colour families, read at each paint:
// ton(&AppColors::success, &ColorScale::shade600).
ColorFn ton(ColorScale AppColors::*aile, QColor ColorScale::*shade = &ColorScale::shade500);
} // namespace AppStil
