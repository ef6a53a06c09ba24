#pragma once
// Gaps and insets for layouts, in whole pixels of the spacing tokens of the application theme,
// so that every page follows the density preference. Besides the eight steps there are the
// half steps pages use between two neighbouring ones (xsSm is 10 in the comfortable density,
// 7.5 rounded to 8 in the compact one), smLg midway between sm and lg, and `hair`, half of xxs.
namespace AppGap {
int hair();
int xxs();
int xxsXs();
int xs();
int xsSm();
int sm();
int smMd();
int md();
int smLg();
int mdLg();
int lg();
int lgXl();
int xl();
int xlXxl();
int xxl();
int xxlXxxl();
int xxxl();
// The one-pixel outline of a bordered box (AppOutlinedBox), kept clear by what sits inside it.
constexpr int outline() { return 1; }
} // namespace AppGap
