#pragma once
// The general cache: one box ("zd_cache") holding one JSON entry per key, so that pages can
// show what they had at once and refresh in the background. Static members only.
#include "app/services/fetch_time.h"

#include <QString>
#include <boost/json/value.hpp>

#include <optional>
#include <string>
#include <string_view>

struct CacheEntry {
    boost::json::value v;        // the cached data; null when the entry holds none
    FetchInstant fa{};           // written or last confirmed; the epoch when unreadable
    std::optional<QString> su;   // the server's stamp of the data

    QDateTime fetchedAt() const { return FetchTime::toDateTime(fa); }
};

class CacheService {
public:
    CacheService() = delete;

    static constexpr const char *kBoxName = "zd_cache";

    // Opens the box at most once per run; when that fails the cache is off for the run.
    static void init();
    static bool isOpen();

    static std::optional<CacheEntry> read(const QString &key);
    // read() in two steps, so that the parsing can leave the GUI thread: readText is the box
    // read alone (on the thread that uses the box), parseEntry turns its text into the entry
    // and touches no shared state, so any thread may run it.
    static std::optional<std::string> readText(const QString &key);
    static std::optional<CacheEntry> parseEntry(std::string_view text);
    // Stores {"v", "fa" = now, "su" when non-empty}. Refused (and true) while logging out or
    // without a box. False when the value has no JSON form (a NaN or infinity) or the box
    // could not store it.
    static bool write(const QString &key, const boost::json::value &value,
                      const std::optional<QString> &serverUpdatedAt = std::nullopt);
    // Renews "fa" of an existing entry; refused while logging out.
    static void touch(const QString &key);
    // Removal works also while logging out.
    static void remove(const QString &key);
    static void removePrefix(const QString &prefix);
    static void clear();

    // Forgets the box and the attempt, so that a test can open a fresh one.
    static void _resetForTests();
};
