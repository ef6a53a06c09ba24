/*
 * Resolves which theme applies to a widget and tells widgets when it changes. Scoped themes sit in
 * a map keyed by widget and the application theme in a single slot, both shared by every
 * AppThemeContext. A context looks its theme up once, at construction, so one made before a theme
 * change keeps reading the old tokens. Both setters store the new theme before sending the change
 * event, so a handler that builds a fresh context finds the new values.
 */
#include "app/core/theme/app_theme_context.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_tokens.h"
#include "app/core/theme/theme_merger.h"
#include "platform/overlay/motion.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
std::shared_ptr<const AppThemeData> &appTheme()
{
    static std::shared_ptr<const AppThemeData> t;
    return t;
}

QHash<const QWidget *, std::shared_ptr<const AppThemeData>> &scopes()
{
    static QHash<const QWidget *, std::shared_ptr<const AppThemeData>> s;
    return s;
}

std::optional<bool> &reducedMotionOverrideSlot()
{
    static std::optional<bool> v;
    return v;
}

// The reference points into the theme itself, so it is valid only while some shared pointer still
// holds that theme.
template <class T>
const T &family(const AppThemeData &t)
{
    const T *v = t.extension<T>();
    // Every application theme passes through ThemeMerger::mergeV2; a missing family is a
    // programming error.
    Q_ASSERT_X(v, "AppThemeContext", "theme lacks a token family; build it with ThemeMerger::mergeV2");
    if (!v) {
        // One fallback for each family type, built on first need; being static, it outlives the
        // returned reference.
        static const AppThemeData fallback = ThemeMerger::mergeV2(AppRole::misafir, AppTheme::lightTheme(AppRole::misafir));
        return *fallback.extension<T>();
    }
    return *v;
}
} // namespace

AppThemeContext::AppThemeContext(const QWidget *context) : m_theme(themeOf(context)) {}

std::shared_ptr<const AppThemeData> AppThemeContext::themeOf(const QWidget *context)
{
    const auto &s = scopes();
    if (!s.isEmpty()) {
        // The walk starts at the widget itself, so a scope covers its own root, and the nearest
        // scope wins over outer ones. A null context falls through to the application theme.
        for (const QWidget *w = context; w; w = w->parentWidget()) {
            auto it = s.constFind(w);
            if (it != s.constEnd()) return it.value();
        }
    }
    return applicationTheme();
}

std::shared_ptr<const AppThemeData> AppThemeContext::applicationTheme()
{
    // Built on demand, so a lookup before a theme is set, or after it was set to null, still gets
    // a light theme.
    if (!appTheme())
        appTheme() = std::make_shared<AppThemeData>(
            ThemeMerger::mergeV2(AppRole::misafir, AppTheme::lightTheme(AppRole::misafir)));
    return appTheme();
}

void AppThemeContext::setApplicationTheme(std::shared_ptr<const AppThemeData> theme)
{
    // Compared before the slot is overwritten, while the old theme is still there. If either theme
    // is missing, sizes are taken as changed.
    const bool geometry = !appTheme() || !theme || !sameGeometry(*appTheme(), *theme);
    appTheme() = std::move(theme);
    if (!qApp) return;
    for (QWidget *w : QApplication::topLevelWidgets()) notifyThemeChanged(w, geometry);
}

bool AppThemeContext::sameGeometry(const AppThemeData &a, const AppThemeData &b)
{
    const auto *sa = a.extension<AppSpacing>(), *sb = b.extension<AppSpacing>();
    const auto *ra = a.extension<AppRadius>(), *rb = b.extension<AppRadius>();
    const auto *ia = a.extension<AppIconSize>(), *ib = b.extension<AppIconSize>();
    const auto *ta = a.extension<AppTypography>(), *tb = b.extension<AppTypography>();
    // A missing family counts as a difference: a needless layout pass costs time, a skipped one
    // could leave stale sizes.
    if (!sa || !sb || !ra || !rb || !ia || !ib || !ta || !tb) return false;
    if (a.textScale != b.textScale) return false;
    if (!(*sa == *sb) || !(*ra == *rb) || !(*ia == *ib)) return false;
    // Type sizes only: the text colour follows the brightness.
    const AppTypography &tbInA = *tb;
    const auto same = [](const TextStyle &x, const TextStyle &y) {
        return x.family == y.family && x.size == y.size && x.weight == y.weight
            && x.letterSpacing == y.letterSpacing && x.height == y.height;
    };
    return same(ta->bodyMedium, tbInA.bodyMedium) && same(ta->titleMedium, tbInA.titleMedium)
        && same(ta->labelSmall, tbInA.labelSmall) && same(ta->numericLarge, tbInA.numericLarge)
        && same(ta->displayLarge, tbInA.displayLarge) && same(ta->headlineSmall, tbInA.headlineSmall);
}

void AppThemeContext::setScopeTheme(QWidget *scope, std::shared_ptr<const AppThemeData> theme)
{
    if (!scope) return;
    if (!theme) {
        scopes().remove(scope);
    } else {
        // Connected only when the widget has no entry yet, so swapping one scope theme for another
        // adds no second connection. The handler uses the pointer just as a key, because the
        // QWidget part is already gone when destroyed arrives.
        if (!scopes().contains(scope))
            QObject::connect(scope, &QObject::destroyed, [scope] { scopes().remove(scope); });
        scopes().insert(scope, std::move(theme));
    }
    notifyThemeChanged(scope);
}

bool &AppThemeContext::lastChangeAffectsGeometry()
{
    static bool geometry = true;
    return geometry;
}

QEvent::Type AppThemeContext::themeChangeEvent()
{
    static const QEvent::Type t = QEvent::Type(QEvent::registerEventType());
    return t;
}

void AppThemeContext::notifyThemeChanged(QWidget *root, bool geometry)
{
    if (!root) return;
    QList<QWidget *> all{root};
    all.append(root->findChildren<QWidget *>());
    // Set before the events go out, because handlers read it while they run.
    lastChangeAffectsGeometry() = geometry;
    for (QWidget *w : all) {
        QEvent e(themeChangeEvent());
        QCoreApplication::sendEvent(w, &e);
        if (geometry) w->updateGeometry();
    }
    // Repaints are asked for once every widget has taken the new theme: asked for in between
    // the widgets' own handlers, the window was painted twice after a switch.
    for (QWidget *w : all) w->update();
}

void AppThemeContext::setPlatformReducedMotion(bool on) { reducedMotionOverrideSlot() = on; }

bool AppThemeContext::prefersReducedMotion() const
{
    // An explicit setting wins even when it is false: the test is whether a value is present.
    if (reducedMotionOverrideSlot()) return *reducedMotionOverrideSlot();
    // The platform layer's switch follows the same accessibility setting.
    if (Motion::reduced()) return true;
#ifdef Q_OS_WIN
    BOOL animations = TRUE;
    // Windows reports whether animations are on, hence the inversion; if the call fails, motion
    // counts as not reduced.
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0)) return !animations;
#endif
    return false;
}

const AppColors &AppThemeContext::colors() const { return family<AppColors>(*m_theme); }
const AppSpacing &AppThemeContext::spacing() const { return family<AppSpacing>(*m_theme); }
const AppRadius &AppThemeContext::radius() const { return family<AppRadius>(*m_theme); }
const AppTypography &AppThemeContext::text() const { return family<AppTypography>(*m_theme); }
const AppElevation &AppThemeContext::elevation() const { return family<AppElevation>(*m_theme); }
const AppIconSize &AppThemeContext::iconSize() const { return family<AppIconSize>(*m_theme); }
const AppDurations &AppThemeContext::durations() const { return family<AppDurations>(*m_theme); }
const AppCurves &AppThemeContext::curves() const { return family<AppCurves>(*m_theme); }
const AppGradients &AppThemeContext::gradients() const { return family<AppGradients>(*m_theme); }
