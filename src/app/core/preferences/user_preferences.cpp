/*
 * Loads the interface preferences from a key-value box into observables and writes later changes
 * back to it. onInit runs _load, which opens the box, fills the observables through the typed
 * readers and then attaches the listeners that store changes. The assignments made while loading
 * therefore happen before any listener exists. Without a box the listeners are still attached but
 * store nothing, so the preferences work for this run only.
 */
#include "app/core/preferences/user_preferences.h"

#include "platform/log/dev_log.h"
#include "platform/reactive/di.h"
#include "platform/reactive/workers.h"
#include "platform/storage/box_store.h"

#include <boost/json/value.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kLog = QStringLiteral("prefs");

// Thrown inside the reading to stop at a value of the wrong kind.
struct WrongKind {};

// An absent or null entry gives nullopt, so the caller picks the default with value_or. A double
// counts as the wrong kind here, even a whole one such as 1.0.
std::optional<qint64> readInt(const Box &box, const char *key)
{
    const auto v = box.get(QString::fromLatin1(key));
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->as_int64();
    // An unsigned value above the largest qint64 would not survive the cast, so it falls through
    // to the throw.
    if (v->is_uint64() && v->as_uint64() <= quint64(std::numeric_limits<qint64>::max()))
        return qint64(v->as_uint64());
    throw WrongKind{};
}

std::optional<bool> readBool(const Box &box, const char *key)
{
    const auto v = box.get(QString::fromLatin1(key));
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_bool())
        return v->as_bool();
    throw WrongKind{};
}

// Takes integers as well as doubles, so a width stored as 720 reads as 720.0.
std::optional<double> readNumber(const Box &box, const char *key)
{
    const auto v = box.get(QString::fromLatin1(key));
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_double())
        return v->as_double();
    if (v->is_int64())
        return double(v->as_int64());
    if (v->is_uint64())
        return double(v->as_uint64());
    throw WrongKind{};
}

std::optional<QString> readText(const Box &box, const char *key)
{
    const auto v = box.get(QString::fromLatin1(key));
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_string())
        return QString::fromUtf8(v->as_string().data(), qsizetype(v->as_string().size()));
    throw WrongKind{};
}

// Encodes as UTF-8 because readText decodes UTF-8; the explicit size keeps text with an embedded
// null character whole.
boost::json::value textValue(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(utf8.constData(), std::size_t(utf8.size()));
}

} // namespace

UserPreferencesController *UserPreferencesController::registered()
{
    // The shared pointer is a temporary, so the result stays valid only while something else owns
    // the controller.
    return Di::findShared<UserPreferencesController>().get();
}

UserPreferencesController &UserPreferencesController::instance()
{
    if (auto *c = registered())
        return *c;
    return Di::put(std::make_shared<UserPreferencesController>(), {.permanent = true});
}

// NaN is handled first because std::clamp would hand it back: its comparisons with NaN are all
// false. Otherwise 2.0 becomes 1.4 and 0.5 becomes 0.85.
double UserPreferencesController::clampFontScale(double value)
{
    if (std::isnan(value))
        return 1.0;
    return std::clamp(value, kFontScaleMin, kFontScaleMax);
}

// The assignment is what reaches the listener that stores the value. Writing fontScale directly
// skips the clamp until the next load applies it.
double UserPreferencesController::setFontScale(double value)
{
    const double v = clampFontScale(value);
    fontScale = v;
    return v;
}

int UserPreferencesController::themeModeIndex(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::system:
        return 0;
    case ThemeMode::light:
        return 1;
    case ThemeMode::dark:
        return 2;
    }
    return 0;
}

// An unknown index, such as 7 or a negative one, gives system, so a stray stored number cannot
// produce an invalid mode.
ThemeMode UserPreferencesController::themeModeFromIndex(qint64 index)
{
    switch (index) {
    case 1:
        return ThemeMode::light;
    case 2:
        return ThemeMode::dark;
    default:
        return ThemeMode::system;
    }
}

void UserPreferencesController::onInit()
{
    _load();
}

// The inner try handles a value of the wrong kind and keeps the box, so later changes are still
// stored. The outer one handles standard exceptions and drops the box. WrongKind does not derive
// from std::exception, so the inner handler is the one that must catch it.
void UserPreferencesController::_load()
{
    try {
        QString error;
        _box = BoxStore::open(QString::fromLatin1(kBoxName), &error);
        if (!error.isEmpty())
            DevLog::log(QStringLiteral("user_prefs: ") + error, kLog, 900);
        if (_box) {
            const Box &b = *_box;
            // A value of the wrong kind stops the reading there: it and the later keys keep
            // their defaults; what the box holds is left untouched.
            try {
                themeMode = themeModeFromIndex(readInt(b, "themeMode").value_or(0));
                sidebarCollapsed = readBool(b, "sidebarCollapsed").value_or(false);
                detailPaneWidth = readNumber(b, "detailPaneWidth").value_or(720.0);
                const qint64 d = readInt(b, "density").value_or(0);
                // Only 1 selects compact; 0, a missing entry and other numbers give comfortable.
                density = d == 1 ? AppDensity::compact : AppDensity::comfortable;
                language = readText(b, "language").value_or(QStringLiteral("tr"));
                soundEnabled = readBool(b, "soundEnabled").value_or(false);
                reduceMotion = readBool(b, "reduceMotion").value_or(false);
                // Clamped on reading too, since the box may hold a number outside the range.
                fontScale = clampFontScale(readNumber(b, "fontScale").value_or(1.0));
            } catch (const WrongKind &) {
                DevLog::log(QStringLiteral("user_prefs: a stored value has the wrong kind; later keys keep their defaults"),
                            kLog, 900);
            }
        }
    } catch (const std::exception &e) {
        // With no box the listeners skip their writes; values read before the exception stay set.
        _box.reset();
        DevLog::log(QStringLiteral("user_prefs: ") + QString::fromUtf8(e.what()), kLog, 900);
    }
    _wireListeners();
}

// Each listener holds its own copy of store, which therefore outlives this function. It checks
// _box at every call, so writing stops once onClose resets the pointer.
void UserPreferencesController::_wireListeners()
{
    const auto store = [this](const char *key, const boost::json::value &value) {
        if (_box && !_box->put(QString::fromLatin1(key), value))
            DevLog::log(QStringLiteral("user_prefs: cannot store ") + QString::fromLatin1(key), kLog, 900);
    };
    own(ever(themeMode, [store](ThemeMode m) { store("themeMode", themeModeIndex(m)); }));
    own(ever(sidebarCollapsed, [store](bool v) { store("sidebarCollapsed", v); }));
    own(ever(detailPaneWidth, [store](double v) { store("detailPaneWidth", v); }));
    own(ever(density, [store](AppDensity d) { store("density", int(d)); }));
    own(ever(language, [store](const QString &v) { store("language", textValue(v)); }));
    own(ever(soundEnabled, [store](bool v) { store("soundEnabled", v); }));
    own(ever(reduceMotion, [store](bool v) { store("reduceMotion", v); }));
    own(ever(fontScale, [store](double v) { store("fontScale", v); }));
}

void UserPreferencesController::onClose()
{
    // The observables end with the controller; the box stays with the store so that another
    // controller of this run finds it open.
    _box.reset();
}
