/*
 * Holds the text styles as one theme entry: scale() builds them for a text colour, and the
 * ThemeExtensionOf base calls lerp() to blend two sets while the theme animates.
 */
#pragma once
// The theme's text styles.
#include "app/core/theme/app_text_style.h"
#include "app/core/theme/theme_extension.h"

class AppTypography : public ThemeExtensionOf<AppTypography> {
public:
    TextStyle displayLarge, displayMedium, displaySmall, headlineLarge, headlineMedium,
        headlineSmall, titleLarge, titleMedium, titleSmall, bodyLarge, bodyMedium, bodySmall,
        labelLarge, labelMedium, labelSmall, labelXSmall, numericLarge, numericMedium,
        numericSmall, mono;

    static AppTypography scale(const QColor &textColor);
    AppTypography lerp(const ThemeExtension *other, double t) const;
    // Compares the styles one by one; the base's operator== returns true, so these members alone
    // decide.
    bool operator==(const AppTypography &) const = default;
};
