/*
 * Reads and writes settings as JSON text in an INI file. A setter turns its value into text
 * through storedText() and hands it to commit(), which applies the change, syncs and checks the
 * outcome. A typed getter goes through read(), which parses the text back, and then checks the
 * kind itself. No settings object is kept between calls; the lasting state here is the chosen
 * path. A Batch collects texts and removals in memory and applies them in one commit().
 */
#include "platform/storage/preferences.h"

#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <boost/json.hpp>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// An empty path stands for the default location, so setting an empty one goes back to it.
QString &chosenPath()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings> settings()
{
    // One QSettings per call: QSettings shares the parsed file between instances, and a
    // short-lived instance never keeps a stale copy after another one wrote.
    return std::make_unique<QSettings>(Preferences::filePath(), QSettings::IniFormat);
}

// Applies `change` and writes the file; true when it reached the disk. A file with a
// damaged line still gets written (QSettings then reports the format error it met while
// reading, which says nothing about the write); only an access error is a failure.
template <typename Change>
bool commit(Change change)
{
    auto s = settings();
    change(*s);
    // The status is asked after sync(), because a failed write shows only once the write has been
    // tried.
    s->sync();
    return s->status() != QSettings::AccessError;
}

std::optional<boost::json::value> read(const QString &key)
{
    const QVariant raw = settings()->value(key);
    if (!raw.isValid())
        return std::nullopt;
    return JsonReader::parse(raw.toString().toUtf8());
}

// The text a value is kept as; none when it has none (a decimal that is not finite).
std::optional<QString> storedText(const boost::json::value &value)
{
    bool finite = true;
    const std::string text = JsonWriter::serialize(value, &finite);
    if (!finite)
        return std::nullopt;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool write(const QString &key, const boost::json::value &value)
{
    const std::optional<QString> stored = storedText(value);
    if (!stored)
        return false;
    return commit([&](QSettings &s) { s.setValue(key, *stored); });
}

boost::json::string_view view(const QByteArray &utf8)
{
    return {utf8.constData(), static_cast<std::size_t>(utf8.size())};
}

} // namespace

void Preferences::setFilePath(const QString &path)
{
    chosenPath() = path;
}

QString Preferences::filePath()
{
    if (!chosenPath().isEmpty())
        return chosenPath();
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The folder may not exist on a first run; mkpath() also succeeds when it is already there.
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("preferences.ini"));
}

std::optional<QString> Preferences::getString(const QString &key)
{
    const auto v = read(key);
    if (!v || !v->is_string())
        return std::nullopt;
    const auto &s = v->get_string();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::optional<bool> Preferences::getBool(const QString &key)
{
    const auto v = read(key);
    if (!v || !v->is_bool())
        return std::nullopt;
    return v->get_bool();
}

std::optional<int> Preferences::getInt(const QString &key)
{
    const auto v = read(key);
    if (!v)
        return std::nullopt;
    if (v->is_int64()) {
        const auto n = v->get_int64();
        // The range is checked in 64 bits before the cast: 3000000000 is above the int limit of
        // 2147483647, so the caller gets none instead of a wrapped number.
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
    }
    return std::nullopt;
}

std::optional<double> Preferences::getDouble(const QString &key)
{
    const auto v = read(key);
    if (!v)
        return std::nullopt;
    if (v->is_double())
        return v->get_double();
    // A 5 saved by setInt() reads here as 5.0; the reverse does not hold, since getInt() refuses a
    // double.
    if (v->is_int64())
        return static_cast<double>(v->get_int64());
    return std::nullopt;
}

std::optional<QStringList> Preferences::getStringList(const QString &key)
{
    const auto v = read(key);
    if (!v || !v->is_array())
        return std::nullopt;
    QStringList list;
    for (const auto &item : v->get_array()) {
        // One item of another kind voids the whole list: ["1",2] gives none, not ["1"]. An empty
        // array gives an empty list, which is not the same as none.
        if (!item.is_string())
            return std::nullopt;
        const auto &s = item.get_string();
        list.append(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
    }
    return list;
}

bool Preferences::setString(const QString &key, const QString &value)
{
    // The view points into the temporary UTF-8 bytes, which live until the end of this statement;
    // the JSON string has copied them by then.
    return write(key, boost::json::string(view(value.toUtf8())));
}

bool Preferences::setBool(const QString &key, bool value)
{
    return write(key, boost::json::value(value));
}

bool Preferences::setInt(const QString &key, int value)
{
    return write(key, boost::json::value(static_cast<std::int64_t>(value)));
}

bool Preferences::setDouble(const QString &key, double value)
{
    // JSON has no number for infinity or NaN, so nothing is written and the earlier value stays.
    if (!std::isfinite(value))
        return false;
    return write(key, boost::json::value(value));
}

bool Preferences::setStringList(const QString &key, const QStringList &value)
{
    boost::json::array list;
    list.reserve(static_cast<std::size_t>(value.size()));
    for (const QString &item : value)
        list.emplace_back(boost::json::string(view(item.toUtf8())));
    return write(key, list);
}

bool Preferences::contains(const QString &key)
{
    // True for any stored text, even one the typed getters refuse, so it does not promise a value
    // from, say, getInt().
    return settings()->contains(key);
}

bool Preferences::remove(const QString &key)
{
    // QSettings removes sub-keys as well: removing "a" also drops "a/b".
    return commit([&](QSettings &s) { s.remove(key); });
}

QStringList Preferences::keys()
{
    return settings()->allKeys();
}

void Preferences::clear()
{
    commit([](QSettings &s) { s.clear(); });
}

Preferences::Batch &Preferences::Batch::setString(const QString &key, const QString &value)
{
    // The text is made now, not at commit(). An entry without text means removal, which works
    // because a string or a flag always has a text; a decimal would need a finite check before
    // being added this way.
    m_changes.append({key, storedText(boost::json::string(view(value.toUtf8())))});
    return *this;
}

Preferences::Batch &Preferences::Batch::setBool(const QString &key, bool value)
{
    m_changes.append({key, storedText(boost::json::value(value))});
    return *this;
}

Preferences::Batch &Preferences::Batch::remove(const QString &key)
{
    m_changes.append({key, std::nullopt});
    return *this;
}

bool Preferences::Batch::commit()
{
    // Empties the batch before the write, so it can be reused; after a failed write the caller
    // must add the changes again to retry.
    const auto changes = std::exchange(m_changes, {});
    // The leading :: picks the free function, which the member of the same name hides.
    return ::commit([&](QSettings &s) {
        // Applied in the order added, so for a key that is set and later removed, the removal
        // wins.
        for (const auto &[key, stored] : changes) {
            if (stored)
                s.setValue(key, *stored);
            else
                s.remove(key);
        }
    });
}
