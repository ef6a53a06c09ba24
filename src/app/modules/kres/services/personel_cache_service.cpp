/*
 * Stores the staff module's rows, stamps and fetch times as text in one key-value box, whose
 * pointer sits in a function-local static shared by all the methods. Until init() has filled that
 * pointer, or after a failed open, reads come back empty and writes do nothing. Row changes go
 * through setList: upsertItem and removeItem load the whole list with getList, alter it in memory
 * and hand it back to be serialized with a new stamp. The fetch time is separate, so isFresh can
 * hold only after a caller has also called markFetch.
 */
#include "app/modules/kres/services/personel_cache_service.h"

#include "app/records/json_parse.h"
#include "app/modules/ortak/auth/session_hooks.h"
#include "platform/json/json_writer.h"
#include "platform/log/dev_log.h"
#include "platform/storage/box_store.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace {

// One account's staff records go with its session.
const SessionCaches::Entry kClearedWithSession{QStringLiteral("personel"), &PersonelCacheService::clearAll};

// Returned by reference so that init can fill the pointer and _resetForTests can release it. As a
// function-local static it is built on first use, whatever the order in which other files' globals
// start.
std::shared_ptr<Box> &handle()
{
    static std::shared_ptr<Box> box;
    return box;
}
std::function<QDateTime()> &saat()
{
    static std::function<QDateTime()> now;
    return now;
}
QDateTime now()
{
    // An empty std::function tests false, which selects the system clock.
    return saat() ? saat()() : QDateTime::currentDateTime();
}
const QString kLog = QStringLiteral("CACHE");
const QString kPersonel = QStringLiteral("personel");

// The closing underscore separates institutions: "kkull_12_" is no prefix of
// "kkull_123_personel_data", which clearKurum depends on.
QString prefix(int kurumId)
{
    return QStringLiteral("kkull_") + QString::number(kurumId) + QLatin1Char('_');
}

// The raw string under a key; a stored JSON text value or any other JSON value in its text form.
std::optional<QString> readText(const QString &key)
{
    // The copied pointer keeps the box alive for the length of the call.
    auto b = handle();
    if (!b) return std::nullopt;
    const auto v = b->get(key);
    if (!v || v->is_null()) return std::nullopt;
    // A string is returned as its bare characters; serializing it would wrap it in quotes, and the
    // later JSON or number parse would then see a string literal.
    if (const auto *s = v->if_string()) return JsonParse::toQString(*s);
    return JsonParse::toQString(JsonWriter::serialize(*v));
}

void writeText(const QString &key, const QString &text)
{
    // Text is stored as a JSON string even when it holds JSON itself, so readers parse it a second
    // time. With no box the write is dropped silently.
    if (auto b = handle()) b->put(key, json::value(json::string(text.toStdString())));
}

void drop(const QString &key)
{
    if (auto b = handle()) b->remove(key);
}

// Without an `aktif` field the item counts as active, so a partial update can't remove a row by
// accident. Null and other JSON types count as active too.
bool inactive(const json::object &item)
{
    const json::value *a = item.if_contains("aktif");
    if (!a) return false;
    if (a->is_bool()) return !a->as_bool();
    // Both forms must be zero, so a fraction such as 0.5 stays active even if its integer form
    // comes out as 0.
    if (a->is_number()) return JsonParse::numberAsInt(*a) == 0 && JsonParse::asDouble(*a) == 0.0;
    if (const auto *s = a->if_string()) return *s == "0";
    return false;
}

} // namespace

QString PersonelCacheService::_listKey(int kurumId, const QString &name) { return prefix(kurumId) + name + QStringLiteral("_data"); }
QString PersonelCacheService::_metaKey(int kurumId, const QString &name) { return prefix(kurumId) + name + QStringLiteral("_meta"); }
QString PersonelCacheService::_fetchKey(int kurumId, const QString &name) { return prefix(kurumId) + name + QStringLiteral("_fetched_at"); }
QString PersonelCacheService::_mapKey(int kurumId, const QString &name) { return prefix(kurumId) + name + QStringLiteral("_map"); }

QCoro::Task<> PersonelCacheService::init()
{
    // A second call keeps the open box and its entries.
    if (handle())
        co_return;
    QString error;
    auto box = BoxStore::open(QString::fromLatin1(kBoxName), &error);
    if (!box) {
        DevLog::log(QStringLiteral("PersonelCache init başarısız — cache devre dışı: ")
                        + (error.isEmpty() ? QStringLiteral("kutu açılamadı") : error),
                    kLog, 900);
        co_return;
    }
    handle() = std::move(box);
    DevLog::log(QStringLiteral("PersonelCache init OK (entries=%1)").arg(handle()->count()), kLog);
}

QCoro::Task<> PersonelCacheService::clearAll()
{
    // The box is emptied but the handle stays, so the next session can use the cache without
    // another init().
    if (auto box = handle()) {
        if (!box->clear())
            DevLog::log(QStringLiteral("PersonelCache clearAll başarısız"), kLog, 900);
    }
    co_return;
}

// A missing entry, broken JSON and a value that is no array all give an empty list. Callers
// therefore can't tell a miss from a stored empty list, and an upsert on either starts a new list.
PersonelCacheService::Rows PersonelCacheService::getList(int kurumId, const QString &name)
{
    Rows out;
    const QString key = _listKey(kurumId, name);
    const auto text = readText(key);
    if (!text || text->isEmpty()) {
        DevLog::log(QStringLiteral("PersonelCache miss ") + key, kLog);
        return out;
    }
    boost::system::error_code ec;
    // The error_code overload reports broken text through `ec` where the other overload would
    // throw.
    const json::value v = json::parse(text->toStdString(), ec);
    if (ec) {
        DevLog::log(QStringLiteral("PersonelCache bozuk liste ") + key + QStringLiteral(": ")
                        + QString::fromStdString(ec.message()),
                    kLog, 900);
        return out;
    }
    const auto *a = v.if_array();
    if (!a) return out;
    for (const json::value &e : *a) {
        // Elements that aren't objects are skipped: [{"id":1},5] yields one row, and the next
        // setList writes the list back without the 5.
        if (const auto *o = e.if_object()) out.append(*o);
    }
    DevLog::log(QStringLiteral("PersonelCache hit %1 (%2 satır)").arg(key).arg(out.size()), kLog);
    return out;
}

std::optional<QString> PersonelCacheService::_calcMaxUpdated(const Rows &rows)
{
    std::optional<QString> best;
    for (const json::object &row : rows) {
        const json::value *stamp = nullptr;
        // The first field that is present and not null decides for its row; the later ones are not
        // compared with it.
        for (const char *k : {"updated_at", "son_guncelleme", "kayit_tarihi"}) {
            const json::value *v = row.if_contains(k);
            if (v && !v->is_null()) {
                stamp = v;
                break;
            }
        }
        if (!stamp) continue;
        const QString text = JsonParse::textForm(*stamp);
        // Text order equals time order only while stamps share one zero-padded layout:
        // "2024-05-10" beats "2024-05-09", but "2024-5-9" would beat both.
        if (!text.isEmpty() && (!best || text > *best)) best = text;
    }
    return best;
}

void PersonelCacheService::setList(int kurumId, const Rows &rows, const QString &name)
{
    if (!handle()) return;
    json::array a;
    a.reserve(size_t(rows.size()));
    for (const json::object &o : rows) a.push_back(o);
    const QString key = _listKey(kurumId, name);
    writeText(key, JsonParse::toQString(JsonWriter::serialize(a)));
    // The stamp is computed from the rows passed in, not held at its old maximum: after the row
    // stamped "2024-05-10" is removed, a remaining "2024-05-09" becomes the stored stamp.
    const auto stamp = _calcMaxUpdated(rows);
    if (stamp) writeText(_metaKey(kurumId, name), *stamp);
    else if (rows.isEmpty()) drop(_metaKey(kurumId, name));
    DevLog::log(QStringLiteral("PersonelCache yazıldı %1 (%2 satır, damga %3)")
                    .arg(key)
                    .arg(rows.size())
                    .arg(stamp.value_or(QStringLiteral("(yok)"))),
                kLog);
}

bool PersonelCacheService::sameId(const json::value *a, const json::value *b)
{
    const auto ia = JsonParse::asId(a);
    const auto ib = JsonParse::asId(b);
    // Once either side reads as a whole number, both must: 5 matches "5", while 5 against "abc" is
    // false without trying the comparison below.
    if (ia || ib) return ia && ib && *ia == *ib;
    // Missing or null ids match nothing, so an item without an id is appended on each upsert.
    return a && b && !a->is_null() && *a == *b;
}

void PersonelCacheService::upsertItem(int kurumId, const json::object &item, const QString &name, bool removeOnInactive)
{
    if (!handle()) return;
    // The list is read, changed and rewritten whole, so the cost grows with its length even for
    // one item.
    Rows rows = getList(kurumId, name);
    const bool remove = removeOnInactive && inactive(item);
    const json::value *id = item.if_contains("id");
    qsizetype at = -1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (sameId(rows[i].if_contains("id"), id)) {
            at = i;
            break;
        }
    }
    if (remove) {
        // An inactive item that isn't in the list changes no row, yet the list is still written
        // back below.
        if (at >= 0) rows.removeAt(at);
    } else if (at < 0) {
        rows.append(item);
    } else {
        // The merge is shallow: {"id":5,"ad":"A","x":2} with {"id":5,"ad":"B"} keeps x and takes
        // the new ad. A null in the item overwrites the old value, and a nested object is replaced
        // whole.
        json::object merged = rows[at];
        for (const auto &kv : item) merged[kv.key()] = kv.value();
        rows[at] = std::move(merged);
    }
    setList(kurumId, rows, name);
}

void PersonelCacheService::removeItem(int kurumId, qint64 id, const QString &name)
{
    if (!handle()) return;
    Rows rows = getList(kurumId, name);
    const json::value wanted(id);
    // Unlike upsertItem, which stops at the first match, this takes out all rows with the id.
    rows.removeIf([&](const json::object &r) { return sameId(r.if_contains("id"), &wanted); });
    setList(kurumId, rows, name);
}

void PersonelCacheService::markFetch(int kurumId, const QString &name)
{
    writeText(_fetchKey(kurumId, name), QString::number(now().toMSecsSinceEpoch()));
}

std::optional<QDateTime> PersonelCacheService::lastFetch(int kurumId, const QString &name)
{
    const auto text = readText(_fetchKey(kurumId, name));
    if (!text || text->isEmpty()) return std::nullopt;
    // Text that doesn't parse as a number is treated as never fetched, which makes isFresh false.
    const auto ms = JsonParse::parseInt(QStringView(*text));
    if (!ms) return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*ms);
}

bool PersonelCacheService::isFresh(int kurumId, const QString &name)
{
    const auto last = lastFetch(kurumId, name);
    if (!last) return false;
    // The limit itself still passes: 60000 ms is fresh, 60001 is not. A negative difference passes
    // as well.
    if (last->msecsTo(now()) > kFreshMs) return false;
    // Checked last because it parses the whole list. A fetch that returned no rows is never fresh,
    // so it doesn't suppress the next one.
    return !getList(kurumId, name).isEmpty();
}

std::optional<QString> PersonelCacheService::getLocalMaxUpdated(int kurumId)
{
    const QString key = _metaKey(kurumId, kPersonel);
    const auto v = readText(key);
    DevLog::log(QStringLiteral("PersonelCache damga ") + key + QStringLiteral(" = ") + v.value_or(QStringLiteral("(yok)")), kLog);
    return v;
}

// The "personel" map and entries under other dataset names stay; clearKurum removes those as well.
void PersonelCacheService::invalidate(int kurumId)
{
    drop(_listKey(kurumId, kPersonel));
    drop(_metaKey(kurumId, kPersonel));
    drop(_fetchKey(kurumId, kPersonel));
}

std::optional<json::object> PersonelCacheService::getMap(int kurumId, const QString &name)
{
    const auto text = readText(_mapKey(kurumId, name));
    if (!text || text->isEmpty()) return std::nullopt;
    boost::system::error_code ec;
    json::value v = json::parse(text->toStdString(), ec);
    if (ec || !v.is_object()) return std::nullopt;
    // Moves the object out of the local parse result to spare a deep copy.
    return std::move(v.as_object());
}

void PersonelCacheService::setMap(int kurumId, const json::object &map, const QString &name)
{
    writeText(_mapKey(kurumId, name), JsonParse::toQString(JsonWriter::serialize(map)));
}

void PersonelCacheService::clearKurum(int kurumId)
{
    auto b = handle();
    if (!b) return;
    const QString p = prefix(kurumId);
    for (const QString &key : b->keys()) {
        if (key.startsWith(p)) b->remove(key);
    }
}

// These three take the key as given, without an institution prefix. Such entries share the box, so
// clearAll removes them, but clearKurum does so only if the key happens to start with its prefix.
std::optional<QString> PersonelCacheService::getString(const QString &key) { return readText(key); }

void PersonelCacheService::putString(const QString &key, const QString &value) { writeText(key, value); }

void PersonelCacheService::remove(const QString &key) { drop(key); }

bool PersonelCacheService::isOpen()
{
    return handle() != nullptr;
}

std::shared_ptr<Box> PersonelCacheService::box()
{
    return handle();
}

// Releases this class's pointer without clearing the stored entries; a later init() opens the box
// again.
void PersonelCacheService::_resetForTests()
{
    handle().reset();
}

void PersonelCacheService::_setClockForTests(std::function<QDateTime()> fn)
{
    saat() = std::move(fn);
}
