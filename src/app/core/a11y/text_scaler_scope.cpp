/*
 * Keeps a text scale as a dynamic property on widgets and builds themes whose type sizes match it.
 * A lookup climbs the parents to the nearest property and falls back to the platform's factor. A
 * scope reads the scale around it, clamps it, stores the result on itself and sets a theme for its
 * subtree; theme changes, reparenting, polishing and showing make it read again. The platform
 * override and the application factor are shared by the whole process.
 */
#include "app/core/a11y/text_scaler_scope.h"

#include "app/core/theme/app_theme_context.h"

#include <QVBoxLayout>

#include <optional>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace {

const char *kFactorProperty = "_zd_textScale";

std::optional<double> &platformOverride()
{
    static std::optional<double> v;
    return v;
}

std::optional<double> &applicationFactor()
{
    static std::optional<double> v;
    return v;
}

} // namespace

double TextScale::platformFactor()
{
    if (platformOverride()) return *platformOverride();
#ifdef Q_OS_WIN
    // "Make text bigger" of the accessibility settings, in percent.
    QSettings s(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Accessibility"), QSettings::NativeFormat);
    // The setting is a percentage, so 125 becomes 1.25; a missing value counts as 100, and zero,
    // negative or unreadable ones fall through to 1.0.
    const int percent = s.value(QStringLiteral("TextScaleFactor"), 100).toInt();
    if (percent > 0) return percent / 100.0;
#endif
    return 1.0;
}

void TextScale::setPlatformFactor(double factor) { platformOverride() = factor; }

double TextScale::application()
{
    if (applicationFactor()) return *applicationFactor();
    const double f = platformFactor();
    return f > 0 ? f : 1.0;
}

void TextScale::applyAtRoot(QWidget *root, double factor)
{
    if (!root) {
        applicationFactor().reset();
        return;
    }
    // Both the stored factor and the property are set before the theme, so scopes that react to
    // the theme change already read the new factor.
    applicationFactor() = factor;
    root->setProperty(kFactorProperty, factor);
    const auto base = AppThemeContext::applicationTheme();
    // Scopes inside follow through the theme change this sends.
    AppThemeContext::setScopeTheme(root, std::make_shared<AppThemeData>(themeAt(*base, factor)));
}

AppThemeData TextScale::themeAt(const AppThemeData &base, double factor)
{
    AppThemeData t = base;
    const double carried = base.textScale > 0 ? base.textScale : 1.0;
    // Dividing by the factor already in the sizes keeps scales from multiplying. A 10 point style
    // carried at 1.25 is 12.5; asked for 1.5, f is 1.2 and the size becomes 15, which is 10 times
    // 1.5.
    const double f = factor / carried;
    t.textScale = factor;
    if (f == 1.0) return t;
    const auto scale = [f](TextStyle &s) { s.size *= f; };
    if (const AppTypography *ty = base.extension<AppTypography>()) {
        // Scales a copy and sets it on the result, leaving the base theme's typography as it was.
        AppTypography y = *ty;
        for (TextStyle *s : {&y.displayLarge, &y.displayMedium, &y.displaySmall, &y.headlineLarge, &y.headlineMedium,
                             &y.headlineSmall, &y.titleLarge, &y.titleMedium, &y.titleSmall, &y.bodyLarge,
                             &y.bodyMedium, &y.bodySmall, &y.labelLarge, &y.labelMedium, &y.labelSmall,
                             &y.labelXSmall, &y.numericLarge, &y.numericMedium, &y.numericSmall, &y.mono})
            scale(*s);
        t.setExtension(std::make_shared<AppTypography>(y));
    }
    BaseTextTheme &b = t.textTheme;
    for (TextStyle *s : {&b.displayLarge, &b.displayMedium, &b.displaySmall, &b.headlineLarge, &b.headlineMedium,
                         &b.headlineSmall, &b.titleLarge, &b.titleMedium, &b.titleSmall, &b.bodyLarge, &b.bodyMedium,
                         &b.bodySmall, &b.labelLarge, &b.labelMedium, &b.labelSmall})
        scale(*s);
    return t;
}

double TextScale::of(const QWidget *widget)
{
    // The search starts at the widget itself, so a widget with its own factor reports that one.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kFactorProperty);
        if (v.isValid()) {
            const double f = v.toDouble();
            return f > 0 ? f : 1.0;
        }
    }
    const double f = platformFactor();
    return f > 0 ? f : 1.0;
}

void TextScale::setFactor(QWidget *widget, double factor)
{
    if (!widget) return;
    widget->setProperty(kFactorProperty, factor);
    // Scopes inside follow the new enclosing scale.
    AppThemeContext::notifyThemeChanged(widget);
}

TextScalerScope::TextScalerScope(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (child) l->addWidget(child);
    refresh();
}

double TextScalerScope::clamp(double factor) { return std::clamp(factor, kMinScale, kMaxScale); }

// Asks from the parent, because this widget carries its own clamped factor and would otherwise
// read that back. With 1.6 outside, the subtree sees 1.3; when the outside falls to 1.1, it sees
// 1.1.
double TextScalerScope::factor() const { return clamp(TextScale::of(parentWidget())); }

void TextScalerScope::refresh()
{
    // Setting the theme below can send a theme change back to this widget, whose event handler
    // calls refresh again; the flag stops that loop.
    if (m_refreshing) return;
    const auto base = AppThemeContext::themeOf(parentWidget());
    const double f = factor();
    // The theme is compared by pointer, so a new theme object triggers a rebuild even at the same
    // factor.
    if (base == m_base && f == m_applied) return;
    m_refreshing = true;
    m_base = base;
    m_applied = f;
    setProperty(kFactorProperty, f);
    // The enclosing theme carries the enclosing scale; this one carries the clamped scale alone.
    AppThemeContext::setScopeTheme(this, std::make_shared<AppThemeData>(TextScale::themeAt(*base, f)));
    m_refreshing = false;
}

bool TextScalerScope::event(QEvent *e)
{
    // Built before it joined the page's tree, it learns the enclosing scale when it is shown.
    if (e->type() == AppThemeContext::themeChangeEvent() || e->type() == QEvent::ParentChange
        || e->type() == QEvent::Polish || e->type() == QEvent::Show)
        refresh();
    return QWidget::event(e);
}
