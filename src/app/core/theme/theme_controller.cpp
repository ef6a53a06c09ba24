#include "app/core/theme/theme_controller.h"

#include "platform/log/dev_log.h"
#include "platform/storage/preferences.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QSettings>

#include <optional>

namespace {
QPointer<ThemeController> &slot()
{
    static QPointer<ThemeController> c;
    return c;
}
std::optional<bool> &platformOverride()
{
    static std::optional<bool> v;
    return v;
}
QList<QPointer<ThemeController>> &all()
{
    static QList<QPointer<ThemeController>> v;
    return v;
}
} // namespace

ThemeController::ThemeController(QObject *parent) : QObject(parent)
{
    all().append(this);
    if (qApp) qApp->installEventFilter(this);
    m_lastDark = isDark();
}

ThemeController::~ThemeController() { all().removeAll(this); }

ThemeController *ThemeController::registered() { return slot().data(); }

ThemeController &ThemeController::registerPermanent()
{
    if (!slot()) {
        slot() = new ThemeController(qApp);
        slot()->load();
    }
    return *slot();
}

void ThemeController::unregister()
{
    delete slot().data();
    slot() = nullptr;
}

ThemeMode ThemeController::parseMode(const QString &stored)
{
    if (stored == QLatin1String("dark")) return ThemeMode::dark;
    if (stored == QLatin1String("system")) return ThemeMode::system;
    return ThemeMode::light;
}

QString ThemeController::modeText(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::dark: return QStringLiteral("dark");
    case ThemeMode::system: return QStringLiteral("system");
    case ThemeMode::light: break;
    }
    return QStringLiteral("light");
}

void ThemeController::load()
{
    const auto stored = Preferences::getString(QString::fromLatin1(kPrefKey));
    const ThemeMode m = parseMode(stored.value_or(QString()));
    if (m == m_mode) return;
    m_mode = m;
    Q_EMIT modeChanged(m_mode);
    platformMaybeChanged();
}

void ThemeController::setMode(ThemeMode mode)
{
    m_mode = mode;
    Q_EMIT modeChanged(m_mode);
    platformMaybeChanged();
    if (!Preferences::setString(QString::fromLatin1(kPrefKey), modeText(mode)))
        DevLog::log(QStringLiteral("theme mode not stored"), QStringLiteral("theme.app"), 900);
}

void ThemeController::toggle() { setMode(isDark() ? ThemeMode::light : ThemeMode::dark); }

bool ThemeController::isDark() const
{
    if (m_mode == ThemeMode::system) return platformIsDark();
    return m_mode == ThemeMode::dark;
}

bool ThemeController::platformIsDark()
{
    if (platformOverride()) return *platformOverride();
#ifdef Q_OS_WIN
    QSettings s(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
                QSettings::NativeFormat);
    return s.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
#else
    if (!qGuiApp) return false;
    const QPalette pal = QGuiApplication::palette();
    return pal.color(QPalette::Window).lightness() < pal.color(QPalette::WindowText).lightness();
#endif
}

void ThemeController::setPlatformDark(std::optional<bool> dark)
{
    platformOverride() = dark;
    for (const auto &c : all())
        if (c) c->platformMaybeChanged();
}

void ThemeController::platformMaybeChanged()
{
    const bool d = isDark();
    if (d == m_lastDark) return;
    m_lastDark = d;
    Q_EMIT brightnessChanged(d);
}

bool ThemeController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && (event->type() == QEvent::ApplicationPaletteChange
                            || event->type() == QEvent::ThemeChange))
        platformMaybeChanged();
    return QObject::eventFilter(watched, event);
}
