/*
 * Keeps the theme mode and the platform's brightness as two observables and works out from them
 * whether the theme is dark. onInit() loads the stored mode through parseMode(); setMode() changes
 * it and writes it back through modeText(), whose texts parseMode() turns into the same modes
 * again.
 */
#include "app/core/theme/theme_controller.h"

#include "platform/log/dev_log.h"
#include "platform/reactive/di.h"
#include "platform/storage/preferences.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSettings>

namespace {
bool probePlatformDark()
{
#ifdef Q_OS_WIN
    QSettings s(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
                QSettings::NativeFormat);
    // The default 1 makes a missing value read as light.
    return s.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
#else
    return false;
#endif
}
} // namespace

Rx<bool> &ThemeController::platformDark()
{
    // Probed on the first call and shared by every instance; afterwards the value changes only
    // when someone assigns it, as reprobePlatform() does.
    static Rx<bool> dark{probePlatformDark()};
    return dark;
}

void ThemeController::reprobePlatform() { platformDark() = probePlatformDark(); }

ThemeController *ThemeController::registered()
{
    return Di::isRegistered<ThemeController>() ? &Di::find<ThemeController>() : nullptr;
}

ThemeController &ThemeController::registerPermanent()
{
    return Di::findOrPut<ThemeController>(Di::PutOptions{.permanent = true});
}

ThemeMode ThemeController::parseMode(const QString &stored)
{
    if (stored == QLatin1String("dark")) return ThemeMode::dark;
    if (stored == QLatin1String("system")) return ThemeMode::system;
    return ThemeMode::light;
}

QString ThemeController::modeText(ThemeMode m)
{
    switch (m) {
    case ThemeMode::dark: return QStringLiteral("dark");
    case ThemeMode::system: return QStringLiteral("system");
    case ThemeMode::light: break;
    }
    return QStringLiteral("light");
}

void ThemeController::onInit()
{
    const auto stored = Preferences::getString(QString::fromLatin1(kPrefKey));
    // Sets the observable directly, since setMode() would write the value just read back to the
    // preferences.
    mode = parseMode(stored.value_or(QString()));
}

void ThemeController::setMode(ThemeMode m)
{
    mode = m;
    if (!Preferences::setString(QString::fromLatin1(kPrefKey), modeText(m)))
        DevLog::log(QStringLiteral("theme mode not stored"), QStringLiteral("theme.app"), 900);
}

// Leaves system mode: on a dark platform isDark() is true, so the mode becomes light and no longer
// follows the platform.
void ThemeController::toggle() { setMode(isDark() ? ThemeMode::light : ThemeMode::dark); }

bool ThemeController::isDark() const
{
    // The platform's brightness counts only in system mode; in the other two a change of it leaves
    // the result as it is.
    if (mode() == ThemeMode::system) return platformIsDark();
    return mode() == ThemeMode::dark;
}
