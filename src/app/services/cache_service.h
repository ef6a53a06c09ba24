#pragma once
// The general cache: one box ("zd_cache") holding one JSON entry per key, so that pages can
// show what they had at once and refresh in the background. Static members only.
#include "app/services/fetch_time.h"

#include <QString>
#include <boost/json/value.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct CacheEntry {
    boost::json::value v;        // the cached data; null when the entry holds none
    FetchInstant fa{};           // written or last confirmed; the epoch when unreadable
    std::optional<QString> su;   // the server's stamp of the data

    QDateTime fetchedAt() const { return FetchTime::toDateTime(fa); }
};

// An entry's stored text as the box holds it, with the time a "not modified" answer renewed it
// (kept beside the text, so renewing it rewrites nothing else).
struct CachedText {
    std::string text;
    std::string touchedAt;
};

// Writes, touches and removals are queued in order to one writer thread, which serialises the
// value and stores it; the GUI thread only queues them. A read of a key waits for the queued
// changes that concern it, so a read always sees the writes asked for before it.
class CacheService {
public:
    CacheService() = delete;

    static constexpr const char *kBoxName = "zd_cache";

    // Opens the box at most once per run; when that fails the cache is off for the run.
    static void init();
    static bool isOpen();

    static std::optional<CacheEntry> read(const QString &key);
    // read() in two steps, so that the parsing can leave the GUI thread: readText is the box
    // read alone, parseEntry turns its text into the entry and touches no shared state, so any
    // thread may run it. The entry's value lives in `storage` (the default resource when none).
    static std::optional<CachedText> readText(const QString &key);
    static std::optional<CacheEntry> parseEntry(const CachedText &stored, boost::json::storage_ptr storage = {});
    // Queues {"v", "fa" = now, "su" when non-empty}. Refused (and true) while logging out or
    // without a box. False when the value has no JSON form (a NaN or infinity); the value is
    // copied, so the caller may change it afterwards.
    static bool write(const QString &key, const boost::json::value &value,
                      const std::optional<QString> &serverUpdatedAt = std::nullopt);
    // The same without a copy: the writer shares the value (which nobody may change any more)
    // and lets go of it once stored. A value JSON cannot hold is refused there and logged.
    static void write(const QString &key, std::shared_ptr<const boost::json::value> value,
                      const std::optional<QString> &serverUpdatedAt = std::nullopt);
    // Renews "fa" of an existing entry, touching nothing else of it; refused while logging out.
    static void touch(const QString &key);
    // Removal works also while logging out.
    static void remove(const QString &key);
    static void removePrefix(const QString &prefix);
    static void clear();

    // Waits until every queued change is stored.
    static void flush();
    // Stores what is queued and ends the writer thread; later changes are stored at once on
    // the calling thread. Runs by itself when the application object goes away.
    static void shutdown();

    // Stores what is queued, then forgets the box and the attempt, so that a test can open a
    // fresh one.
    static void _resetForTests();
    // The writer waits this long before each queued change (a test's slow disk).
    static void _slowWritesForTests(std::chrono::milliseconds delay);
};
