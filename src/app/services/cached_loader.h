#pragma once
// Serve from the cache, then refresh from the backend. Controllers hand over how to fetch,
// how to turn "data" into their value and where the value goes; the loader delivers the
// cached value (if any) and then the fresh one, each at most once.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>
#include <boost/json/value.hpp>

#include <chrono>
#include <functional>
#include <optional>
#include <type_traits>

struct CachedLoadOptions {
    bool forceRefresh = false;
    // Asked before each delivery whether the caller still wants this result.
    std::function<bool()> isValid;
    // The fetch failed and there was no cached entry.
    std::function<void(const QString &)> onError;
    // The fetch failed and a cached entry had been delivered (or existed).
    std::function<void(const QString &)> onRefreshError;
    // An entry exactly this old still counts as fresh.
    std::chrono::milliseconds ttl = std::chrono::seconds(300);
};

class CachedLoader {
public:
    CachedLoader() = delete;

    // The backend request, given the stamp of the cached entry (sent as `since`).
    using Fetch = std::function<QCoro::Task<ApiResponse>(std::optional<QString> since)>;
    // Converts raw data and hands the value on; may throw (a record's fromJson does).
    using Deliver = std::function<void(const boost::json::value &raw, bool fromCache)>;

    // `fromJson`: value(const boost::json::value &); `onData`: void(value, bool fromCache).
    template <typename FromJson, typename OnData>
    static QCoro::Task<> load(Fetch fetch, FromJson fromJson, QString key, OnData onData,
                              CachedLoadOptions options = {})
    {
        Deliver deliver = [fromJson = std::move(fromJson), onData = std::move(onData)](
                              const boost::json::value &raw, bool fromCache) {
            onData(fromJson(raw), fromCache);
        };
        return loadRaw(std::move(fetch), std::move(key), std::move(deliver), std::move(options));
    }

    static QCoro::Task<> loadRaw(Fetch fetch, QString key, Deliver deliver, CachedLoadOptions options);

    // The stamp of an answer: data "_su" in text form when it is not empty.
    static std::optional<QString> stampOf(const ApiResponse &response);
};
