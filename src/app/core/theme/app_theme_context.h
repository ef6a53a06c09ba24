#pragma once
// The token lookup every view uses: the theme that applies to a widget is the one of its
// nearest themed ancestor (a theme scope), else the application's theme.
#include "app/core/theme/app_colors.h"
#include "app/core/theme/app_theme_data.h"
#include "app/core/theme/app_metrics.h"
#include "app/core/theme/app_typography.h"

#include <QEvent>

#include <memory>

class QWidget;
// Used by fewer files: include app_elevation.h or app_gradients.h to read their members.
class AppElevation;
class AppGradients;

class AppThemeContext {
public:
    explicit AppThemeContext(const QWidget *context);

    const AppThemeData &theme() const { return *m_theme; }
    const AppColors &colors() const;
    const AppSpacing &spacing() const;
    const AppRadius &radius() const;
    const AppTypography &text() const;
    const AppElevation &elevation() const;
    const AppIconSize &iconSize() const;
    const AppDurations &durations() const;
    const AppCurves &curves() const;
    const AppGradients &gradients() const;
    bool isDark() const { return m_theme->isDark(); }
    // The text scale of this context, which the theme's type sizes already carry.
    double textScale() const { return m_theme->textScale; }
    // A type size given in design pixels, at the text scale of this context.
    double textSize(double designSize) const { return designSize * m_theme->textScale; }
    // The platform's accessibility request to disable animations (not a user preference).
    bool prefersReducedMotion() const;

    static std::shared_ptr<const AppThemeData> themeOf(const QWidget *context);

    // The theme of every widget without a scope of its own. Notifies all widgets.
    static void setApplicationTheme(std::shared_ptr<const AppThemeData> theme);
    static std::shared_ptr<const AppThemeData> applicationTheme();
    // Makes `scope` and everything under it use `theme` (null removes the scope). Notifies the
    // subtree.
    static void setScopeTheme(QWidget *scope, std::shared_ptr<const AppThemeData> theme);

    // Sent to every widget of a subtree whose theme changed; widgets that cache fonts or
    // colours refresh them on it. Geometry and painting are refreshed for them.
    static QEvent::Type themeChangeEvent();
    // `geometry`: sizes may have changed (density, type scale), so layouts are redone too;
    // otherwise only colours changed and a repaint is enough.
    static void notifyThemeChanged(QWidget *root, bool geometry = true);
    // During a theme-change event: whether sizes may have changed with it.
    static bool &lastChangeAffectsGeometry();
    // Whether two themes differ in anything that changes sizes.
    static bool sameGeometry(const AppThemeData &a, const AppThemeData &b);

    // The platform's reduced-motion setting; tests and platforms that report it set it.
    static void setPlatformReducedMotion(bool on);

private:
    std::shared_ptr<const AppThemeData> m_theme;
};
