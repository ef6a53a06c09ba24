#include "app/services/rp_cache.h"

#include "app/core/network/json_parse.h"
#include "app/services/api_services/api_base.h"
#include "platform/log/dev_log.h"
#include "platform/storage/box_store.h"

#include "platform/json/json_reader.h"

#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

const QString kLogName = QStringLiteral("RP_CACHE");
const QString kChats = QStringLiteral("sohbet");

std::shared_ptr<Box> g_box;

bool isNumber(const boost::json::value &v)
{
    return v.is_int64() || v.is_uint64() || v.is_double();
}

// Milliseconds since the epoch of a stamp text; 0 when it cannot be read.
qint64 stampMillis(QString text)
{
    text.replace(QLatin1Char(' '), QLatin1Char('T'));
    const auto time = JsonParse::parseDateTime(QStringView(text));
    return time ? time->toMSecsSinceEpoch() : 0;
}

// The id as a whole number when it is one (ids compare by value across number kinds).
std::optional<qint64> wholeId(const boost::json::value &v)
{
    if (v.is_int64())
        return v.get_int64();
    if (v.is_uint64()) {
        if (v.get_uint64() > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(v.get_uint64());
    }
    if (v.is_double()) {
        const double d = v.get_double();
        // Only where a double holds every whole number exactly.
        if (std::trunc(d) == d && std::abs(d) < 9.0e15)
            return qint64(d);
    }
    return std::nullopt;
}

// The object rows of a stored list: the array itself, or an older entry's text holding it.
boost::json::array rowsOf(boost::json::value stored)
{
    if (const auto *text = stored.if_string()) {
        if (text->empty())
            return {};
        QString error;
        auto parsed = JsonReader::parse(std::string_view(text->data(), text->size()), &error);
        if (!parsed) {
            DevLog::log(QStringLiteral("RpCache parse err: ") + error, kLogName);
            return {};
        }
        stored = std::move(*parsed);
    }
    auto *array = stored.if_array();
    if (!array)
        return {};
    boost::json::array rows;
    rows.reserve(array->size());
    for (auto &member : *array) {
        if (member.is_object())
            rows.push_back(std::move(member));
    }
    return rows;
}

} // namespace

void RpCache::init()
{
    if (g_box)
        return;
    QString error;
    g_box = BoxStore::open(QString::fromLatin1(kBoxName), &error);
    if (!g_box)
        DevLog::log(QStringLiteral("RpCache.init başarısız — cache devre dışı: ") + error, kLogName);
}

bool RpCache::isOpen()
{
    return g_box != nullptr;
}

void RpCache::_resetForTests()
{
    g_box.reset();
}

QString RpCache::_listKey(const QString &ns, const QString &role, qint64 userId)
{
    return ns + QLatin1Char(':') + role + QLatin1Char(':') + QString::number(userId);
}

QString RpCache::_metaKey(const QString &ns, const QString &role, qint64 userId)
{
    return _listKey(ns, role, userId) + QStringLiteral(":meta");
}

bool RpCache::_sameId(const boost::json::value &a, const boost::json::value &b)
{
    if (isNumber(a) && isNumber(b)) {
        if (a.is_double() || b.is_double())
            return a.to_number<double>() == b.to_number<double>();
        if (a.is_int64() && b.is_int64())
            return a.get_int64() == b.get_int64();
        if (a.is_uint64() && b.is_uint64())
            return a.get_uint64() == b.get_uint64();
        const auto &signedV = a.is_int64() ? a : b;
        const auto &unsignedV = a.is_int64() ? b : a;
        return signedV.get_int64() >= 0
            && std::uint64_t(signedV.get_int64()) == unsignedV.get_uint64();
    }
    return a == b;
}

bool RpCache::_isDeletion(const boost::json::object &row)
{
    if (const auto *silindi = row.if_contains("silindi")) {
        if (silindi->is_bool() && silindi->get_bool())
            return true;
        if (isNumber(*silindi) && silindi->to_number<double>() == 1.0)
            return true;
        if (silindi->is_string() && silindi->get_string() == "1")
            return true;
    }
    if (const auto *deletedAt = row.if_contains("deleted_at")) {
        if (!JsonParse::textForm(*deletedAt).isEmpty())
            return true;
    }
    return false;
}

std::optional<QString> RpCache::_maxUpdated(const boost::json::array &rows)
{
    qint64 best = 0;
    std::optional<QString> stamp;
    for (const auto &item : rows) {
        const auto *row = item.if_object();
        if (!row)
            continue;
        const boost::json::value *source = row->if_contains("updated_at");
        if (!source || source->is_null())
            source = row->if_contains("created_at");
        if (!source)
            continue;
        const QString text = JsonParse::textForm(*source);
        if (text.isEmpty())
            continue;
        const qint64 millis = stampMillis(text);
        if (millis > best) {
            best = millis;
            stamp = text;
        }
    }
    return stamp;
}

boost::json::array RpCache::getList(const QString &ns, const QString &role, qint64 userId)
{
    if (!g_box)
        return {};
    std::optional<boost::json::value> stored = g_box->get(_listKey(ns, role, userId));
    if (!stored)
        return {};
    return rowsOf(std::move(*stored));
}

std::optional<std::string> RpCache::getListText(const QString &ns, const QString &role, qint64 userId)
{
    if (!g_box)
        return std::nullopt;
    return g_box->getText(_listKey(ns, role, userId));
}

boost::json::array RpCache::listFromText(std::string_view text)
{
    if (text.empty())
        return {};
    QString error;
    auto parsed = JsonReader::parse(text, &error);
    if (!parsed) {
        DevLog::log(QStringLiteral("RpCache parse err: ") + error, kLogName);
        return {};
    }
    return rowsOf(std::move(*parsed));
}

void RpCache::setList(const QString &ns, const QString &role, qint64 userId,
                      const boost::json::array &rows)
{
    if (!g_box || ApiBase::loggingOut)
        return;
    g_box->put(_listKey(ns, role, userId), rows);
    const auto stamp = _maxUpdated(rows);
    if (stamp)
        g_box->put(_metaKey(ns, role, userId), boost::json::string(stamp->toStdString()));
    else if (rows.empty())
        g_box->remove(_metaKey(ns, role, userId));
}

boost::json::array RpCache::upsertMany(const QString &ns, const QString &role, qint64 userId,
                                       const boost::json::array &changes)
{
    boost::json::array rows = getList(ns, role, userId);
    if (ApiBase::loggingOut || changes.empty())
        return rows;

    // Rows by whole-number id, found at once; ids of other kinds are looked for one by one.
    std::unordered_map<qint64, std::size_t> byId;
    byId.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (const auto *rowId = rows[i].get_object().if_contains("id"))
            if (const auto key = wholeId(*rowId))
                byId.emplace(*key, i);
    std::vector<bool> dropped(rows.size(), false);
    bool anyDropped = false;
    const auto find = [&](const boost::json::value &id) -> std::optional<std::size_t> {
        if (const auto key = wholeId(id)) {
            const auto it = byId.find(*key);
            return it == byId.end() ? std::nullopt : std::optional<std::size_t>(it->second);
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto *rowId = rows[i].get_object().if_contains("id");
            if (!dropped[i] && rowId && _sameId(*rowId, id))
                return i;
        }
        return std::nullopt;
    };

    for (const auto &item : changes) {
        const auto *change = item.if_object();
        if (!change)
            continue;
        const auto *id = change->if_contains("id");
        if (!id || id->is_null())
            continue;
        const std::optional<std::size_t> found = find(*id);
        if (_isDeletion(*change)) {
            if (found) {
                dropped[*found] = true;
                anyDropped = true;
                if (const auto key = wholeId(*id))
                    byId.erase(*key);
            }
        } else if (!found) {
            rows.push_back(*change);
            dropped.push_back(false);
            if (const auto key = wholeId(*id))
                byId.emplace(*key, rows.size() - 1);
        } else {
            auto &existing = rows[*found].get_object();
            for (const auto &member : *change)
                existing[member.key()] = member.value();
        }
    }
    if (anyDropped) {
        boost::json::array kept;
        kept.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!dropped[i])
                kept.push_back(std::move(rows[i]));
        rows = std::move(kept);
    }
    setList(ns, role, userId, rows);
    return rows;
}

boost::json::array RpCache::upsert(const QString &ns, const QString &role, qint64 userId,
                                   const boost::json::object &row)
{
    boost::json::array one;
    one.push_back(row);
    return upsertMany(ns, role, userId, one);
}

void RpCache::clear(const QString &ns, const QString &role, qint64 userId)
{
    if (!g_box)
        return;
    g_box->remove(_listKey(ns, role, userId));
    g_box->remove(_metaKey(ns, role, userId));
}

void RpCache::removeItem(const QString &role, qint64 userId, qint64 chatId)
{
    boost::json::array rows = getList(kChats, role, userId);
    const boost::json::value id(chatId);
    boost::json::array kept;
    for (auto &row : rows) {
        const auto *rowId = row.get_object().if_contains("id");
        if (!(rowId && _sameId(*rowId, id)))
            kept.push_back(std::move(row));
    }
    setList(kChats, role, userId, kept);
}

std::optional<QString> RpCache::lastUpdatedAt(const QString &role, qint64 userId)
{
    if (!g_box)
        return std::nullopt;
    const auto stored = g_box->get(_metaKey(kChats, role, userId));
    if (!stored)
        return std::nullopt;
    if (stored->is_null())
        return std::nullopt;
    return JsonParse::textForm(*stored);
}

void RpCache::clearAll()
{
    if (g_box)
        g_box->clear();
}
