#pragma once
// PageController: the base of every page's controller. It carries the load discipline each
// page would otherwise repeat:
//
//   - load(state, source): the controller is kept alive across every co_await; the newest load
//     of a state wins (an older answer never lands on a newer choice of child, class, day or
//     filter); nothing is touched after close or after a logout; a record that fails to convert
//     (ModelHatasi from fromJson) turns into the state's error, never into "no data"; with a
//     cache key the cached value is shown first and the backend asked after it; large answers
//     and large cached entries are parsed and converted into records on a worker thread and
//     handed back to the GUI thread (the cache box itself is read on the GUI thread only).
//   - joinRefresh(key): membership in the role shells' refresh registry, ended by close.
//     reload() is what a refresh (and a region's retry button) runs.
//   - SaveAction (save_action.h) for writes: a second click while one runs does nothing.
//
//   class YoklamaController : public PageController {
//   public:
//       LoadState<QList<YoklamaKaydi>> kayitlar;
//       Rx<QDate> tarih{QDate::currentDate()};
//       QCoro::Task<> reload() override
//       {
//           co_await load(kayitlar, {.fetch = [d = tarih.peek()] { return YoklamaApiService::list(d); },
//                                    .decode = &YoklamaKaydi::listFromJson,
//                                    .cacheKey = QStringLiteral("yoklama_") + tarih.peek().toString(Qt::ISODate)});
//       }
//   protected:
//       void onInit() override { joinRefresh(OgretmenPage::yoklama); spawn(reload()); }
//   };
//
// A LoadSource is named before it is awaited (GCC 12 destroys an aggregate temporary inside a
// co_await expression twice): `LoadSource<T> src{...}; co_await load(state, std::move(src));`
// or pass it straight to load() as above, which takes it by value before suspending.
#include "app/core/page/load_state.h"
#include "app/core/refresh/gorunurde_tazelenir.h"
#include "app/core/refresh/refresh_registry.h"
#include "app/services/api_services/api_response.h"
#include "app/services/fetch_time.h"
#include "platform/reactive/controller.h"

#include <QCoroFuture>
#include <QFuture>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <boost/json/value.hpp>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Where one load's data comes from and how it becomes the page's value.
template<class T>
struct LoadSource {
    // The backend request.
    std::function<QCoro::Task<ApiResponse>()> fetch;
    // Turns the answer's "data" into the value; may throw (a record's fromJson does). Runs on a
    // worker thread for large answers: it may use records, JsonParse and Qt value types, never
    // widgets or observables.
    std::function<T(const boost::json::value &data)> decode;
    // When set, the cached "data" under this key is shown first, and the backend is asked only
    // when the entry is older than ttl (or the load is forced).
    QString cacheKey;
    std::chrono::milliseconds ttl = std::chrono::minutes(5);
    // Shown when the backend gives no message of its own, and when the answer cannot be read.
    QString failMessage = QStringLiteral("Veriler yüklenemedi");
};

namespace page_detail {

template<class T>
struct Decoded {
    std::optional<T> value;
    QString failure;   // for the developer log
};

// The number of records an answer holds: its length when it is a list, or the longest list
// among the members of an object (one level down).
qsizetype recordCount(const boost::json::value &data);
// From this many records on, conversion runs on a worker thread.
qsizetype &workerThreshold();
// From this many bytes of cached text on, parsing it (and converting it) runs on a worker.
qsizetype &workerBytes();
// Builds, on the GUI thread, what record conversion reads that is made once per run.
void prepareWorkers();
QString describe(const std::exception_ptr &error);
void logFailure(const QString &area, const QString &what);
// The cached entry's stored text, unparsed: the box is read here, on the GUI thread, which is
// the only thread that uses its connection.
std::optional<std::string> cacheReadText(const QString &key);
// The entry's "data" and when it was written; false when the text is no readable entry or
// holds no data. Touches no shared state: runs on a worker too.
bool cacheParse(std::string_view text, boost::json::value &data, FetchInstant &fetchedAt);
void cacheWrite(const QString &key, const ApiResponse &response);
void cacheTouch(const QString &key);
bool saysNotModified(const ApiResponse &response);
int logoutGeneration();

template<class T>
Decoded<T> decodeHere(const boost::json::value &data, const std::function<T(const boost::json::value &)> &decode)
{
    Decoded<T> out;
    try {
        out.value = decode(data);
    } catch (...) {
        out.failure = describe(std::current_exception());
    }
    return out;
}

// A cached entry converted: `found` when the text held data; then `decoded` says how it went.
template<class T>
struct CachedDecoded {
    bool found = false;
    FetchInstant fetchedAt{};
    Decoded<T> decoded;
};

template<class T>
CachedDecoded<T> decodeCachedHere(std::string_view text, const std::function<T(const boost::json::value &)> &decode)
{
    CachedDecoded<T> out;
    boost::json::value data;
    if (!cacheParse(text, data, out.fetchedAt))
        return out;
    out.found = true;
    out.decoded = decodeHere<T>(data, decode);
    return out;
}

// Parses and converts a cached entry's text, on a worker when it is large.
template<class T>
QCoro::Task<CachedDecoded<T>> decodeCached(std::string text, std::function<T(const boost::json::value &)> fn)
{
    if (qsizetype(text.size()) < workerBytes())
        co_return decodeCachedHere<T>(text, fn);
    prepareWorkers();
    QFuture<std::shared_ptr<CachedDecoded<T>>> future = QtConcurrent::run([text = std::move(text), fn = std::move(fn)]() mutable {
        auto out = std::make_shared<CachedDecoded<T>>(decodeCachedHere<T>(text, fn));
        std::string().swap(text);
        return out;
    });
    std::shared_ptr<CachedDecoded<T>> result = co_await future;
    co_return std::move(*result);
}

// Converts `data`, on a worker for large answers. The answer is moved to the worker and freed
// there; the result comes back through a shared pointer so the GUI thread copies nothing.
template<class T>
QCoro::Task<Decoded<T>> decode(boost::json::value data, std::function<T(const boost::json::value &)> fn)
{
    if (recordCount(data) < workerThreshold())
        co_return decodeHere<T>(data, fn);
    prepareWorkers();
    QFuture<std::shared_ptr<Decoded<T>>> future = QtConcurrent::run([data = std::move(data), fn = std::move(fn)]() mutable {
        auto out = std::make_shared<Decoded<T>>(decodeHere<T>(data, fn));
        data = nullptr;
        return out;
    });
    std::shared_ptr<Decoded<T>> result = co_await future;
    co_return std::move(*result);
}

} // namespace page_detail

class PageController : public Controller, public GorunurdeTazelenir {
public:
    // Loads everything the page shows again; a refresh of its tab and a region's retry run it.
    virtual QCoro::Task<> reload() { co_return; }
    QCoro::Task<> tazeleImpl() override;

    // Runs reload() as a detached task (for retry buttons and simple callers).
    void retry();

protected:
    // Registers this page under `key` in the refresh registry until the controller closes.
    void joinRefresh(const RefreshKey &key);

    // One load of `state` from `source`. True when a value landed (from the cache or the
    // backend); false when the load failed, or lost to a newer load, a close or a logout.
    template<class T>
    QCoro::Task<bool> load(LoadState<T> &state, LoadSource<T> source, bool forceRefresh = false)
    {
        auto self = keepAlive();
        if (isClosed())
            co_return false;
        const int generation = page_detail::logoutGeneration();
        const LoadTicket ticket = state.begin([this] { return !isClosed(); });
        const auto current = [&ticket, generation] {
            return ticket.current() && generation == page_detail::logoutGeneration();
        };
        state.setLoading();

        bool shown = false;
        if (!source.cacheKey.isEmpty()) {
            if (std::optional<std::string> text = page_detail::cacheReadText(source.cacheKey)) {
                page_detail::CachedDecoded<T> cached = co_await page_detail::decodeCached<T>(std::move(*text), source.decode);
                if (!current())
                    co_return false;
                // A cached value that no longer converts is not shown; the backend decides.
                if (cached.found && cached.decoded.value) {
                    state.setValue(std::move(*cached.decoded.value));
                    shown = true;
                } else if (cached.found) {
                    page_detail::logFailure(logName(), QStringLiteral("cached ") + source.cacheKey + QStringLiteral(": ")
                                                           + cached.decoded.failure);
                }
                const bool fresh = FetchTime::now() - cached.fetchedAt <= source.ttl;
                if (shown && fresh && !forceRefresh)
                    co_return true;
            }
        }

        ApiResponse response;
        try {
            response = co_await source.fetch();
        } catch (...) {
            response.success = false;
            response.message.clear();
            page_detail::logFailure(logName(), page_detail::describe(std::current_exception()));
        }
        if (!current())
            co_return false;
        if (page_detail::saysNotModified(response) && shown) {
            page_detail::cacheTouch(source.cacheKey);
            co_return true;
        }
        if (!response.success) {
            state.setError(response.message.isEmpty() ? source.failMessage : response.message);
            co_return shown;
        }
        if (!source.cacheKey.isEmpty())
            page_detail::cacheWrite(source.cacheKey, response);
        page_detail::Decoded<T> decoded = co_await page_detail::decode<T>(std::move(response.data), source.decode);
        if (!current())
            co_return false;
        if (!decoded.value) {
            // An answer that cannot be read is a failed load, never an empty one.
            page_detail::logFailure(logName(), decoded.failure);
            state.setError(source.failMessage);
            co_return false;
        }
        state.setValue(std::move(*decoded.value));
        co_return true;
    }
};
