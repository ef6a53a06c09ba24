#pragma once
// Shared set-up of the design-system suites: bundled fonts, a captured developer log, a fresh
// preferences file and a known application theme.
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "platform/storage/preferences.h"
#include "support/log_capture.h"

#include <QStringList>
#include <QTemporaryDir>

namespace CoreTestEnv {

// The developer log, captured for the whole run.
inline LogCapture &devLog()
{
    static LogCapture capture;
    return capture;
}

// What reached it, as "name|message".
inline QStringList logLines()
{
    QStringList out;
    for (const LogCapture::Line &line : devLog().lines())
        out << line.name + QLatin1Char('|') + line.message;
    return out;
}

inline void init()
{
    static bool done = false;
    if (done) return;
    done = true;
    AppFonts::registerBundled();
    devLog();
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
