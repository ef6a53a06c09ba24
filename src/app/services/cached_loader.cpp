/*
 * Runs one cache-then-fetch cycle as a coroutine. A cached entry is delivered first, whatever its
 * age; the cycle ends there if the entry is fresh and no refresh is forced. Otherwise the fetch
 * gets the entry's stamp, and its answer either renews the entry, reports an error, or is stored
 * and then delivered. A logout during the fetch drops the outcome silently.
 */
#include "app/services/cached_loader.h"

#include "app/records/json_parse.h"
#include "app/services/api_services/api_base.h"
#include "app/services/cache_service.h"
#include "platform/log/dev_log.h"

#include <exception>

namespace {

const QString kLogName = QStringLiteral("CachedLoader");

QString textOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

bool stillWanted(const CachedLoadOptions &options)
{
    // With no callback set, the result counts as wanted.
    return !options.isValid || options.isValid();
}

bool saysNotModified(const ApiResponse &response)
{
    if (response.notModified)
        return true;
    const auto *data = response.data.if_object();
    const auto *flag = data ? data->if_contains("not_modified") : nullptr;
    // Only a JSON true counts; a string or number under this key is ignored.
    return flag && flag->is_bool() && flag->get_bool();
}

} // namespace

std::optional<QString> CachedLoader::stampOf(const ApiResponse &response)
{
    const auto *data = response.data.if_object();
    if (const auto *su = data ? data->if_contains("_su") : nullptr) {
        const QString text = JsonParse::textForm(*su);
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

QCoro::Task<> CachedLoader::loadRaw(Fetch fetch, QString key, Deliver deliver,
                                    CachedLoadOptions options)
{
    const std::optional<CacheEntry> entry = CacheService::read(key);
    const bool hadEntry = entry.has_value();

    if (entry && stillWanted(options)) {
        try {
            deliver(entry->v, true);
        } catch (...) {
            // A cached value that no longer converts is simply not shown; the fetch decides.
        }
    }

    // Without an entry the age is measured from the epoch, but stale is already true then. With a
    // ttl of 300 s, an age of 300.000001 s is stale.
    const auto age = FetchTime::now() - (entry ? entry->fa : FetchInstant{});
    const bool stale = !entry || age > options.ttl;
    if (!stale && !options.forceRefresh)
        co_return;

    const auto fail = [&](const QString &message) {
        // Chosen by whether an entry existed, even if delivering it threw or was skipped.
        const auto &callback = hadEntry ? options.onRefreshError : options.onError;
        if (callback)
            callback(message);
    };

    // Remembered before suspending, so that a change seen after the await shows the answer belongs
    // to an ended session.
    const int generation = ApiBase::logoutGeneration;
    // Formed apart from the co_await: GCC 12 mishandles a conditional expression inside one.
    std::optional<QString> since;
    if (entry)
        since = entry->su;
    ApiResponse response;
    try {
        response = co_await fetch(std::move(since));
    } catch (...) {
        if (generation == ApiBase::logoutGeneration)
            fail(textOf(std::current_exception()));
        co_return;
    }
    if (generation != ApiBase::logoutGeneration)
        co_return;

    if (saysNotModified(response)) {
        // The cached value was already offered above, so nothing is delivered again.
        CacheService::touch(key);
        co_return;
    }
    if (!response.success) {
        fail(response.message);
        co_return;
    }
    if (generation != ApiBase::logoutGeneration)
        co_return;

    // Shared with the cache's writer, which stores it off the GUI thread.
    const std::optional<QString> stamp = stampOf(response);
    // Moves the body out of response, so the stamp has to be read before this.
    const auto data = std::make_shared<const boost::json::value>(std::move(response.data));
    CacheService::write(key, data, stamp);

    // Asked only after the write, so an answer the caller no longer wants still fills the cache.
    if (!stillWanted(options))
        co_return;
    try {
        deliver(*data, false);
    } catch (...) {
        DevLog::log(QStringLiteral("fromJson error: ") + textOf(std::current_exception()), kLogName);
    }
}
