#include "app/services/rp_cache.h"

#include "app/records/json_parse.h"
#include "app/services/api_services/api_base.h"
#include "platform/log/dev_log.h"
#include "platform/storage/box_store.h"
#include "platform/storage/box_writer.h"

#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

#include <boost/json/monotonic_resource.hpp>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

const QString kLogName = QStringLiteral("RP_CACHE");
const QString kChats = QStringLiteral("sohbet");

// Lists held in memory: the last few used, within a budget of their texts' sizes (the list in
// use always stays).
constexpr std::size_t kHeldLists = 4;
constexpr std::size_t kHeldBytes = 8u << 20;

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

// A row's stamp text: its "updated_at", else its "created_at"; nothing when empty.
std::optional<QString> stampOf(const boost::json::object &row)
{
    const boost::json::value *source = row.if_contains("updated_at");
    if (!source || source->is_null())
        source = row.if_contains("created_at");
    if (!source)
        return std::nullopt;
    QString text = JsonParse::textForm(*source);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

qint64 millisOf(const boost::json::value &row)
{
    const auto *o = row.if_object();
    if (!o)
        return 0;
    const auto stamp = stampOf(*o);
    return stamp ? stampMillis(*stamp) : 0;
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

// Memory mapped from the system for each block and handed back whole: a parse tree that is
// thrown away leaves nothing behind in the heap of the thread that built it (a worker thread's
// heap keeps its freed top resident, and a trim does not reach it).
class MappedBlocks final : public boost::json::memory_resource {
#ifdef _WIN32
    void *do_allocate(std::size_t n, std::size_t) override
    {
        void *p = ::VirtualAlloc(nullptr, n, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    void do_deallocate(void *p, std::size_t, std::size_t) override { ::VirtualFree(p, 0, MEM_RELEASE); }
#else
    void *do_allocate(std::size_t n, std::size_t) override
    {
        void *p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        return p;
    }
    void do_deallocate(void *p, std::size_t n, std::size_t) override { ::munmap(p, n); }
#endif
    bool do_is_equal(const boost::json::memory_resource &other) const noexcept override { return this == &other; }
};

MappedBlocks g_mappedBlocks;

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
    boost::json::array rows(stored.storage());
    rows.reserve(array->size());
    for (auto &member : *array) {
        if (member.is_object())
            rows.push_back(std::move(member));
    }
    return rows;
}

std::string textOf(const boost::json::value &v)
{
    return JsonWriter::serialize(v);
}

} // namespace

// One list as it is stored: the JSON text of the array, where each row lies in it, and the rows
// by id. The text is shared with the write that stores it, and copied before a change while
// shared.
struct RpCacheKept {
    // 32 bits for places: a list's text stays far below the largest value the box stores
    // (about 1e9 bytes).
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length : 31 = 0;
        std::uint32_t object : 1 = 1;
        qint64 millis = 0;       // the time of its stamp; 0 when it has none that can be read
        boost::json::value id;   // null when the row has none (or is no object)
    };

    // Whole-number ids and their first rows, sorted by id: a flat table, as ids mostly arrive
    // ascending (a new one goes at the end).
    struct WholeIndex {
        using Item = std::pair<qint64, std::uint32_t>;
        std::vector<Item> items;

        std::vector<Item>::iterator at(qint64 key)
        {
            return std::lower_bound(items.begin(), items.end(), key, [](const Item &a, qint64 k) { return a.first < k; });
        }
        std::optional<std::size_t> find(qint64 key) const
        {
            const auto it = std::lower_bound(items.begin(), items.end(), key, [](const Item &a, qint64 k) { return a.first < k; });
            return it != items.end() && it->first == key ? std::optional<std::size_t>(it->second) : std::nullopt;
        }
        // False when the id is there already.
        bool emplace(qint64 key, std::size_t row)
        {
            if (items.empty() || items.back().first < key) {
                items.emplace_back(key, std::uint32_t(row));
                return true;
            }
            const auto it = at(key);
            if (it != items.end() && it->first == key)
                return false;
            items.insert(it, Item(key, std::uint32_t(row)));
            return true;
        }
        void set(qint64 key, std::size_t row)
        {
            const auto it = at(key);
            if (it != items.end() && it->first == key)
                it->second = std::uint32_t(row);
            else
                items.insert(it, Item(key, std::uint32_t(row)));
        }
        void erase(qint64 key)
        {
            const auto it = at(key);
            if (it != items.end() && it->first == key)
                items.erase(it);
        }
    };

    std::shared_ptr<std::string> text = std::make_shared<std::string>("[]");
    std::vector<Span> spans;
    WholeIndex byWhole;    // the first row of each whole-number id
    std::unordered_map<std::string, std::size_t> byText;   // of each text id
    bool duplicates = false;   // some id is there twice: a deletion looks for the next one
    bool others = false;       // ids of other kinds (or rows that are no objects) are there
    std::optional<QString> meta;   // the stored stamp
    quint64 used = 0;

    static std::shared_ptr<RpCacheKept> of(const boost::json::array &rows, std::size_t sizeHint = 0)
    {
        auto kept = std::make_shared<RpCacheKept>();
        std::string &out = *kept->text;
        out.clear();
        // Room for the next few rows, so that the first merges grow nothing.
        if (sizeHint)
            out.reserve(sizeHint + sizeHint / 32 + 1024);
        out.push_back('[');
        kept->spans.reserve(rows.size() + rows.size() / 32 + 16);
        for (const auto &row : rows) {
            if (kept->spans.size())
                out.push_back(',');
            Span span;
            const std::size_t offset = out.size();
            JsonWriter::append(out, row);
            span.offset = std::uint32_t(offset);
            span.length = std::uint32_t(out.size() - offset);
            span.object = row.is_object();
            if (const auto *o = row.if_object())
                if (const auto *id = o->if_contains("id"))
                    span.id = *id;
            span.millis = millisOf(row);
            kept->spans.push_back(std::move(span));
        }
        out.push_back(']');
        kept->reindex();
        return kept;
    }

    void reindex()
    {
        byWhole.items.clear();
        byText.clear();
        duplicates = false;
        others = false;
        // Whole-number ids all at once, sorted, the first row of each kept; the others one by one.
        std::vector<WholeIndex::Item> &items = byWhole.items;
        items.reserve(spans.capacity());
        bool ascending = true;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            if (!spans[i].object || spans[i].id.is_null()) {
                index(i);
                continue;
            }
            if (const auto key = wholeId(spans[i].id)) {
                ascending = ascending && (items.empty() || items.back().first < *key);
                items.emplace_back(*key, std::uint32_t(i));
            } else {
                index(i);
            }
        }
        if (!ascending) {
            std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            const auto end = std::unique(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.first == b.first; });
            duplicates = duplicates || end != items.end();
            items.erase(end, items.end());
        }
    }

    void index(std::size_t i)
    {
        const auto &id = spans[i].id;
        if (!spans[i].object) {
            others = true;
            return;
        }
        if (id.is_null())
            return;
        bool added = true;
        if (const auto key = wholeId(id))
            added = byWhole.emplace(*key, i);
        else if (const auto *s = id.if_string())
            added = byText.emplace(std::string(s->data(), s->size()), i).second;
        else
            others = true;
        duplicates = duplicates || !added;
    }

    std::optional<std::size_t> find(const boost::json::value &id, const std::vector<char> &dropped) const
    {
        if (const auto key = wholeId(id))
            return byWhole.find(*key);
        if (const auto *s = id.if_string()) {
            const auto it = byText.find(std::string(s->data(), s->size()));
            return it == byText.end() ? std::nullopt : std::optional<std::size_t>(it->second);
        }
        for (std::size_t i = 0; i < spans.size(); ++i)
            if (!dropped[i] && spans[i].object && RpCache::_sameId(spans[i].id, id))
                return i;
        return std::nullopt;
    }

    // Row `i` leaves the index; the next row of the same id, if any, takes its place.
    void unindex(std::size_t i, const std::vector<char> &dropped)
    {
        const auto &id = spans[i].id;
        const auto next = [&]() -> std::optional<std::size_t> {
            if (!duplicates)
                return std::nullopt;
            for (std::size_t j = i + 1; j < spans.size(); ++j)
                if (!dropped[j] && spans[j].object && RpCache::_sameId(spans[j].id, id))
                    return j;
            return std::nullopt;
        }();
        if (const auto key = wholeId(id)) {
            if (next)
                byWhole.set(*key, *next);
            else
                byWhole.erase(*key);
        } else if (const auto *s = id.if_string()) {
            std::string k(s->data(), s->size());
            if (next)
                byText[k] = *next;
            else
                byText.erase(k);
        }
    }

    std::string_view rowText(std::size_t i) const { return std::string_view(*text).substr(spans[i].offset, spans[i].length); }

    // The text, for a change; copied first while a queued write shares it.
    std::string &own()
    {
        if (text.use_count() > 1)
            text = std::make_shared<std::string>(*text);
        else
            std::atomic_thread_fence(std::memory_order_acquire);   // after the writer let go of it
        return *text;
    }

    // Merges the changes by id, in their order.
    void apply(const boost::json::array &changes)
    {
        const std::size_t stored = spans.size();
        std::vector<char> dropped(stored, 0);
        std::vector<std::optional<std::string>> fresh(stored);
        // A row of the stored text changed or went (or rows that are no objects are dropped, as
        // a merge keeps objects only): the text is built again; else new rows are appended.
        bool again = others && std::any_of(spans.begin(), spans.end(), [](const Span &s) { return !s.object; });
        bool anyDropped = false;
        for (const auto &item : changes) {
            const auto *change = item.if_object();
            if (!change)
                continue;
            const auto *id = change->if_contains("id");
            if (!id || id->is_null())
                continue;
            const std::optional<std::size_t> found = find(*id, dropped);
            if (RpCache::_isDeletion(*change)) {
                if (found) {
                    unindex(*found, dropped);
                    dropped[*found] = 1;
                    anyDropped = true;
                    again = again || *found < stored;
                }
            } else if (!found) {
                Span span;
                span.id = *id;
                span.millis = millisOf(item);
                spans.push_back(std::move(span));
                dropped.push_back(0);
                fresh.push_back(textOf(item));
                index(spans.size() - 1);
            } else {
                const std::size_t i = *found;
                std::optional<boost::json::value> row =
                    fresh[i] ? JsonReader::parse(std::string_view(*fresh[i])) : JsonReader::parse(rowText(i));
                if (!row || !row->is_object())
                    row = boost::json::object();
                auto &existing = row->as_object();
                for (const auto &member : *change)
                    existing[member.key()] = member.value();
                spans[i].id = existing["id"];
                spans[i].millis = millisOf(*row);
                fresh[i] = textOf(*row);
                again = again || i < stored;
            }
        }
        if (!again) {
            if (spans.size() == stored)
                return;
            std::string &out = own();
            out.pop_back();   // the closing bracket
            for (std::size_t i = stored; i < spans.size(); ++i) {
                if (dropped[i])
                    continue;
                if (out.size() > 1)
                    out.push_back(',');
                spans[i].offset = std::uint32_t(out.size());
                spans[i].length = std::uint32_t(fresh[i]->size());
                out += *fresh[i];
            }
            out.push_back(']');
            if (anyDropped)
                compact(dropped);
            return;
        }
        rebuild(dropped, fresh, anyDropped);
    }

    // Builds the text again from the rows kept, each as it was or as it changed; rows that are
    // no objects go.
    void rebuild(const std::vector<char> &dropped, std::vector<std::optional<std::string>> &fresh, bool anyDropped)
    {
        auto next = std::make_shared<std::string>();
        next->reserve(text->size() + 64);
        next->push_back('[');
        std::vector<Span> kept;
        kept.reserve(spans.size());
        for (std::size_t i = 0; i < spans.size(); ++i) {
            if (dropped[i] || !spans[i].object)
                continue;
            if (kept.size())
                next->push_back(',');
            Span span = std::move(spans[i]);
            const std::size_t offset = next->size();
            if (fresh[i])
                *next += *fresh[i];
            else
                next->append(std::string_view(*text).substr(span.offset, span.length));
            span.offset = std::uint32_t(offset);
            span.length = std::uint32_t(next->size() - offset);
            kept.push_back(std::move(span));
        }
        next->push_back(']');
        const bool reindexAll = anyDropped || kept.size() != spans.size();
        text = std::move(next);
        spans = std::move(kept);
        if (reindexAll)
            reindex();
    }

    // Drops every row whose id equals `id`.
    void removeAll(const boost::json::value &id)
    {
        std::vector<char> dropped(spans.size(), 0);
        std::vector<std::optional<std::string>> fresh(spans.size());
        for (std::size_t i = 0; i < spans.size(); ++i)
            dropped[i] = spans[i].object && RpCache::_sameId(spans[i].id, id) ? 1 : 0;
        rebuild(dropped, fresh, true);
    }

    void compact(const std::vector<char> &dropped)
    {
        std::vector<Span> kept;
        kept.reserve(spans.size());
        for (std::size_t i = 0; i < spans.size(); ++i)
            if (!dropped[i])
                kept.push_back(std::move(spans[i]));
        spans = std::move(kept);
        reindex();
    }

    // The stamp the list gets when stored: the first row with the newest readable time.
    std::optional<QString> newestStamp() const
    {
        qint64 best = 0;
        std::optional<std::size_t> at;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            if (spans[i].object && spans[i].millis > best) {
                best = spans[i].millis;
                at = i;
            }
        }
        if (!at)
            return std::nullopt;
        const auto row = JsonReader::parse(rowText(*at));
        return row && row->is_object() ? stampOf(row->as_object()) : std::nullopt;
    }

    boost::json::array rows() const
    {
        auto parsed = JsonReader::parse(std::string_view(*text));
        return parsed ? rowsOf(std::move(*parsed)) : boost::json::array();
    }
};

namespace {

using Kept = std::shared_ptr<RpCacheKept>;

// A list's write waiting for the writer; a newer state of the list takes its place until it
// starts. Shared between the GUI thread and the writer, under g_pendingLock.
struct PendingWrite {
    enum Meta { Keep, Set, Remove };
    std::shared_ptr<const std::string> text;   // null: dropped by a clear
    Meta meta = Keep;
    std::string stamp;   // the JSON text of the stamp to set
    bool started = false;
};

std::mutex g_pendingLock;
std::unordered_map<QString, std::shared_ptr<PendingWrite>> g_pending;

// The lists in memory (GUI thread), and when each key last changed: rows parsed from a text read
// before that are stale.
std::unordered_map<QString, Kept> g_held;
std::unordered_map<QString, quint64> g_changedAt;
quint64 g_clock = 1;
quint64 g_clearedAt = 0;
quint64 g_useClock = 0;

void changed(const QString &key)
{
    g_changedAt[key] = ++g_clock;
}

void pushJob(const QString &key, BoxWriter::Job::Scope scope, std::function<void(Box &)> run)
{
    BoxWriter::push({g_box, key, scope, std::move(run)});
}

// Queues the store of the list's text and stamp, or gives the newer state to the write of the
// list that has not started yet.
void queueStore(const QString &key, const QString &metaKey, std::shared_ptr<const std::string> text,
                PendingWrite::Meta meta, std::string stamp)
{
    std::shared_ptr<PendingWrite> write;
    {
        std::lock_guard guard(g_pendingLock);
        auto &entry = g_pending[key];
        if (entry && !entry->started) {
            entry->text = std::move(text);
            // A list that keeps its stamp keeps the one the waiting write was to store.
            if (meta != PendingWrite::Keep) {
                entry->meta = meta;
                entry->stamp = std::move(stamp);
            }
            return;
        }
        write = std::make_shared<PendingWrite>();
        write->text = std::move(text);
        write->meta = meta;
        write->stamp = std::move(stamp);
        entry = write;
    }
    pushJob(key, BoxWriter::Job::Key, [key, metaKey, write](Box &box) {
        std::shared_ptr<const std::string> text;
        PendingWrite::Meta meta;
        std::string stamp;
        {
            std::lock_guard guard(g_pendingLock);
            write->started = true;
            if (auto it = g_pending.find(key); it != g_pending.end() && it->second == write)
                g_pending.erase(it);
            text = std::move(write->text);
            meta = write->meta;
            stamp = std::move(write->stamp);
        }
        if (!text)
            return;
        if (!box.putText(key, *text))
            DevLog::log(QStringLiteral("could not store ") + key, kLogName, 900);
        if (meta == PendingWrite::Set)
            box.putText(metaKey, stamp);
        else if (meta == PendingWrite::Remove)
            box.remove(metaKey);
    });
}

// Waiting writes of the key (or of every key) are dropped: a removal queued after them wins.
void dropPending(const QString *key)
{
    std::lock_guard guard(g_pendingLock);
    for (auto it = g_pending.begin(); it != g_pending.end();) {
        if (key && it->first != *key) {
            ++it;
            continue;
        }
        it->second->text.reset();
        it->second->meta = PendingWrite::Keep;
        it = g_pending.erase(it);
    }
}

void forgetHeld()
{
    g_held.clear();
}

// Keeps the most recently used lists within the budget; `current` always stays.
void trimHeld(const QString &current)
{
    for (;;) {
        std::size_t bytes = 0;
        for (const auto &[k, kept] : g_held)
            bytes += kept->text->size();
        if (g_held.size() <= kHeldLists && bytes <= kHeldBytes)
            return;
        auto oldest = g_held.end();
        for (auto it = g_held.begin(); it != g_held.end(); ++it)
            if (it->first != current && (oldest == g_held.end() || it->second->used < oldest->second->used))
                oldest = it;
        if (oldest == g_held.end())
            return;
        g_held.erase(oldest);
    }
}

void hold(const QString &key, Kept kept)
{
    kept->used = ++g_useClock;
    g_held[key] = std::move(kept);
    trimHeld(key);
}

std::optional<QString> storedMeta(const QString &metaKey)
{
    const auto stored = g_box->get(metaKey);
    if (!stored || stored->is_null())
        return std::nullopt;
    return JsonParse::textForm(*stored);
}

// The list in memory, read from the box first when it is not (after its queued writes).
RpCacheKept &held(const QString &ns, const QString &role, qint64 userId)
{
    const QString key = RpCache::_listKey(ns, role, userId);
    if (auto it = g_held.find(key); it != g_held.end()) {
        it->second->used = ++g_useClock;
        return *it->second;
    }
    BoxWriter::waitFor(g_box.get(), key);
    boost::json::array rows;
    if (std::optional<boost::json::value> stored = g_box->get(key))
        rows = rowsOf(std::move(*stored));
    Kept kept = RpCacheKept::of(rows);
    kept->meta = storedMeta(RpCache::_metaKey(ns, role, userId));
    RpCacheKept &out = *kept;
    hold(key, std::move(kept));
    return out;
}

// Stores the list as it is in memory, with its stamp: the newest row's, none when the list is
// empty, else the stamp it had.
void store(const QString &ns, const QString &role, qint64 userId, RpCacheKept &list)
{
    const QString key = RpCache::_listKey(ns, role, userId);
    PendingWrite::Meta meta = PendingWrite::Keep;
    std::string stamp;
    if (const auto newest = list.newestStamp()) {
        meta = PendingWrite::Set;
        stamp = textOf(boost::json::string(newest->toStdString()));
        list.meta = newest;
    } else if (list.spans.empty()) {
        meta = PendingWrite::Remove;
        list.meta.reset();
    }
    changed(key);
    queueStore(key, RpCache::_metaKey(ns, role, userId), list.text, meta, std::move(stamp));
}

} // namespace

void RpCache::init()
{
    if (g_box)
        return;
    BoxWriter::shutdownWithApplication();
    QString error;
    g_box = BoxStore::open(QString::fromLatin1(kBoxName), &error);
    if (!g_box)
        DevLog::log(QStringLiteral("RpCache.init başarısız — cache devre dışı: ") + error, kLogName);
}

bool RpCache::isOpen()
{
    return g_box != nullptr;
}

void RpCache::flush()
{
    BoxWriter::flush();
}

void RpCache::_resetForTests()
{
    BoxWriter::flush();
    forgetHeld();
    g_changedAt.clear();
    g_clearedAt = ++g_clock;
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
        const auto text = stampOf(*row);
        if (!text)
            continue;
        const qint64 millis = stampMillis(*text);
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
    return held(ns, role, userId).rows();
}

std::optional<std::string> RpCache::getListText(const QString &ns, const QString &role, qint64 userId,
                                                quint64 *version)
{
    if (version)
        *version = 0;
    if (!g_box)
        return std::nullopt;
    const QString key = _listKey(ns, role, userId);
    if (auto it = g_held.find(key); it != g_held.end()) {
        it->second->used = ++g_useClock;
        return *it->second->text;
    }
    BoxWriter::waitFor(g_box.get(), key);
    if (version)
        *version = g_clock;
    return g_box->getText(key);
}

boost::json::array RpCache::listFromText(std::string_view text)
{
    if (text.empty())
        return {};
    QString error;
    // The rows live in blocks of their own, about twice the text, freed together with them.
    auto parsed = JsonReader::parse(text, &error,
                                    boost::json::make_shared_resource<boost::json::monotonic_resource>(
                                        std::max<std::size_t>(text.size() * 2, 4096), boost::json::storage_ptr(&g_mappedBlocks)));
    if (!parsed) {
        DevLog::log(QStringLiteral("RpCache parse err: ") + error, kLogName);
        return {};
    }
    return rowsOf(std::move(*parsed));
}

RpCache::Kept RpCache::keep(const boost::json::array &rows, std::size_t sizeHint)
{
    return RpCacheKept::of(rows, sizeHint);
}

void RpCache::adopt(const QString &ns, const QString &role, qint64 userId, quint64 version, Kept kept)
{
    if (!g_box || !kept || version == 0 || g_clearedAt > version)
        return;
    const QString key = _listKey(ns, role, userId);
    if (g_held.count(key))
        return;
    if (auto it = g_changedAt.find(key); it != g_changedAt.end() && it->second > version)
        return;
    // Nothing was queued for the list since its text was read: the stamp stored is its own.
    kept->meta = storedMeta(_metaKey(ns, role, userId));
    hold(key, std::move(kept));
}

void RpCache::setList(const QString &ns, const QString &role, qint64 userId,
                      const boost::json::array &rows)
{
    if (!g_box || ApiBase::loggingOut)
        return;
    const QString key = _listKey(ns, role, userId);
    Kept kept = RpCacheKept::of(rows);
    if (auto it = g_held.find(key); it != g_held.end()) {
        kept->meta = it->second->meta;
    } else {
        BoxWriter::waitFor(g_box.get(), key);
        kept->meta = storedMeta(_metaKey(ns, role, userId));
    }
    store(ns, role, userId, *kept);
    hold(key, std::move(kept));
}

boost::json::array RpCache::upsertMany(const QString &ns, const QString &role, qint64 userId,
                                       const boost::json::array &changes)
{
    if (ApiBase::loggingOut || changes.empty())
        return getList(ns, role, userId);
    if (!g_box) {
        RpCacheKept list;
        list.apply(changes);
        return list.rows();
    }
    RpCacheKept &list = held(ns, role, userId);
    list.apply(changes);
    store(ns, role, userId, list);
    return list.rows();
}

boost::json::array RpCache::upsert(const QString &ns, const QString &role, qint64 userId,
                                   const boost::json::object &row)
{
    boost::json::array one;
    one.push_back(row);
    return upsertMany(ns, role, userId, one);
}

void RpCache::upsertManyQuiet(const QString &ns, const QString &role, qint64 userId,
                              const boost::json::array &changes)
{
    if (!g_box || ApiBase::loggingOut || changes.empty())
        return;
    RpCacheKept &list = held(ns, role, userId);
    list.apply(changes);
    store(ns, role, userId, list);
}

void RpCache::upsertQuiet(const QString &ns, const QString &role, qint64 userId,
                          const boost::json::object &row)
{
    boost::json::array one;
    one.push_back(row);
    upsertManyQuiet(ns, role, userId, one);
}

void RpCache::clear(const QString &ns, const QString &role, qint64 userId)
{
    if (!g_box)
        return;
    const QString key = _listKey(ns, role, userId);
    const QString metaKey = _metaKey(ns, role, userId);
    dropPending(&key);
    changed(key);
    // Known to be empty from now on, without waiting for the removal.
    hold(key, std::make_shared<RpCacheKept>());
    pushJob(key, BoxWriter::Job::Key, [key, metaKey](Box &box) {
        box.remove(key);
        box.remove(metaKey);
    });
}

void RpCache::removeItem(const QString &role, qint64 userId, qint64 chatId)
{
    if (!g_box || ApiBase::loggingOut)
        return;
    RpCacheKept &list = held(kChats, role, userId);
    list.removeAll(boost::json::value(chatId));
    store(kChats, role, userId, list);
}

std::optional<QString> RpCache::lastUpdatedAt(const QString &role, qint64 userId)
{
    if (!g_box)
        return std::nullopt;
    const QString key = _listKey(kChats, role, userId);
    if (auto it = g_held.find(key); it != g_held.end())
        return it->second->meta;
    BoxWriter::waitFor(g_box.get(), key);
    return storedMeta(_metaKey(kChats, role, userId));
}

void RpCache::clearAll()
{
    if (!g_box)
        return;
    dropPending(nullptr);
    forgetHeld();
    g_changedAt.clear();
    g_clearedAt = ++g_clock;
    pushJob(QString(), BoxWriter::Job::All, [](Box &box) { box.clear(); });
}
