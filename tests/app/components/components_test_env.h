#pragma once
// Shared set-up of the component suites: bundled fonts, a captured developer log and a known
// application theme (light or dark).
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/core/ui/app_text.h"
#include "platform/log/dev_log.h"

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

namespace ComponentsTestEnv {

inline QStringList &logLines()
{
    static QStringList lines;
    return lines;
}

inline void captureLog(const QString &name, int, const QString &message)
{
    logLines().append(name + QLatin1Char('|') + message);
}

inline void init()
{
    static bool done = false;
    if (done) return;
    done = true;
    AppFonts::registerBundled();
    DevLog::setSink(&captureLog);
    AppThemeContext::setPlatformReducedMotion(false);
}

inline std::shared_ptr<const AppThemeData> theme(AppRole role, bool dark)
{
    return std::make_shared<AppThemeData>(
        ThemeMerger::mergeV2(role, dark ? AppTheme::darkTheme(role) : AppTheme::lightTheme(role)));
}

inline void useTheme(bool dark, AppRole role = AppRole::kres) { AppThemeHost::apply(theme(role, dark)); }

// Texts of the visible AppText children, in creation order.
inline QStringList texts(const QWidget *root)
{
    QStringList out;
    for (AppText *t : root->findChildren<AppText *>())
        if (t->isVisibleTo(root)) out << t->text();
    return out;
}

inline void settle(int turns = 4)
{
    for (int i = 0; i < turns; ++i) QCoreApplication::processEvents();
}

} // namespace ComponentsTestEnv
