/*
 * Turns the theme's fractional spacing steps into whole pixels at each call. Nothing is kept
 * between calls, so a layout that was given a gap earlier holds the old number until it asks
 * again.
 */
#include "app/core/ui/kit/app_gap.h"

#include "app/core/theme/app_theme_context.h"

#include <cmath>

namespace {
const AppSpacing &steps() { return AppThemeContext(nullptr).spacing(); }
int px(double v) { return int(std::lround(v)); }
// Averages first and rounds once: 6 and 9 give 7.5, hence 8. Rounding the steps beforehand could
// shift the result by a pixel.
int mid(double a, double b) { return px((a + b) / 2); }
} // namespace

namespace AppGap {
int hair() { return px(steps().xxs / 2); }
int xxs() { return px(steps().xxs); }
int xxsXs() { return mid(steps().xxs, steps().xs); }
int xs() { return px(steps().xs); }
int xsSm() { return mid(steps().xs, steps().sm); }
int sm() { return px(steps().sm); }
int smMd() { return mid(steps().sm, steps().md); }
int md() { return px(steps().md); }
int smLg() { return mid(steps().sm, steps().lg); }
int mdLg() { return mid(steps().md, steps().lg); }
int lg() { return px(steps().lg); }
int lgXl() { return mid(steps().lg, steps().xl); }
int xl() { return px(steps().xl); }
int xlXxl() { return mid(steps().xl, steps().xxl); }
int xxl() { return px(steps().xxl); }
int xxlXxxl() { return mid(steps().xxl, steps().xxxl); }
int xxxl() { return px(steps().xxxl); }
} // namespace AppGap
