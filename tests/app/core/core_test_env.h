#pragma once
// Shared set-up of the design-system suites: bundled fonts, a captured developer log, a fresh
// preferences file and a known application theme.
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "platform/log/dev_log.h"
#include "platform/storage/preferences.h"

#include <QStringList>
#include <QTemporaryDir>

namespace CoreTestEnv {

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
    static QTemporaryDir dir;
    Preferences::setFilePath(dir.filePath(QStringLiteral("prefs.ini")));
}

inline std::shared_ptr<const AppThemeData> theme(AppRole role, bool dark)
{
    return std::make_shared<AppThemeData>(
        ThemeMerger::mergeV2(role, dark ? AppTheme::darkTheme(role) : AppTheme::lightTheme(role)));
}

inline void useTheme(AppRole role, bool dark) { AppThemeHost::apply(theme(role, dark)); }

} // namespace CoreTestEnv
