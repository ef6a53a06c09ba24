#include "app/core/page/page_controller.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/cache_service.h"
#include "app/services/fetch_time.h"
#include "platform/log/dev_log.h"

#include <QCoroFuture>
#include <QFuture>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>
#include <boost/json/monotonic_resource.hpp>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace page_detail {

qsizetype &workerThreshold()
{
    // Below this a conversion takes well under a millisecond; the hop to a worker costs more.
    static qsizetype threshold = 200;
    return threshold;
}

qsizetype &workerBytes()
{
    // Parsing and converting a cached entry takes about 7 µs per kB here (a 134 kB entry of
    // 2,000 records 0.9-1.0 ms, 2026-12): 32 kB stay well under a millisecond, larger ones
    // leave the GUI thread.
    static qsizetype bytes = 32 * 1024;
    return bytes;
}

} // namespace page_detail

namespace {

using page_detail::Boxed;
using page_detail::BoxedDecode;

// The number of records an answer holds: its length when it is a list, or the longest list
// among the members of an object (one level down).
qsizetype recordCount(const boost::json::value &data)
{
    if (const auto *a = data.if_array())
        return qsizetype(a->size());
    qsizetype most = 0;
    if (const auto *o = data.if_object()) {
        for (const auto &member : *o) {
            if (const auto *a = member.value().if_array())
                most = std::max(most, qsizetype(a->size()));
        }
    }
    return most;
}

// Builds, on the GUI thread, what record conversion reads that is made once per run.
void prepareWorkers()
{
    // Made on first use and logged when the override is refused: first use belongs here.
    (void)ModelOkuma::backendOrigin();
}

QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void logFailure(const QString &area, const QString &what)
{
    DevLog::log(QStringLiteral("load failed: ") + what, area, 900);
}

// Queued to the cache's writer, which serialises and stores the answer off the GUI thread;
// the answer is shared with the conversion, not copied.
void cacheWrite(const QString &key, const std::shared_ptr<const boost::json::value> &data)
{
    std::optional<QString> stamp;
    if (const auto *o = data->if_object()) {
        if (const auto *su = o->if_contains("_su"); su && !su->is_null())
            stamp = JsonParse::textForm(*su);
    }
    CacheService::write(key, data, stamp);
}

void cacheTouch(const QString &key)
{
    if (!key.isEmpty())
        CacheService::touch(key);
}

bool saysNotModified(const ApiResponse &response)
{
    if (response.notModified)
        return true;
    const auto *data = response.data.if_object();
    const auto *flag = data ? data->if_contains("not_modified") : nullptr;
    return flag && flag->is_bool() && flag->get_bool();
}

struct Decoded {
    Boxed value;       // null when the conversion failed
    QString failure;   // for the developer log
};

Decoded decodeHere(const boost::json::value &data, const BoxedDecode &decode)
{
    Decoded out;
    try {
        out.value = decode(data);
    } catch (...) {
        out.failure = describe(std::current_exception());
    }
    return out;
}

// A cached entry converted: `found` when the text held data; then `decoded` says how it went.
struct CachedDecoded {
    bool found = false;
    FetchInstant fetchedAt{};
    Decoded decoded;
};

// Parses and converts a cached entry's text; touches no shared state, so a worker may run it.
// The entry is read once, converted and dropped, so it is parsed into blocks that are let go
// of together instead of piece by piece (a fifth of the parse and most of its teardown); a
// value that keeps a part of it keeps the blocks.
CachedDecoded decodeCachedHere(const CachedText &text, const BoxedDecode &decode)
{
    CachedDecoded out;
    std::optional<CacheEntry> entry = CacheService::parseEntry(
        text, boost::json::make_shared_resource<boost::json::monotonic_resource>(text.text.size()));
    if (!entry || entry->v.is_null())
        return out;
    out.found = true;
    out.fetchedAt = entry->fa;
    out.decoded = decodeHere(entry->v, decode);
    return out;
}

// Parses and converts a cached entry's text, on a worker when it is large; the state says so
// meanwhile.
QCoro::Task<CachedDecoded> decodeCached(CachedText text, BoxedDecode fn, LoadStateBase &state)
{
    if (qsizetype(text.text.size()) < page_detail::workerBytes())
        co_return decodeCachedHere(text, fn);
    prepareWorkers();
    state.setReadingCache();
    QFuture<CachedDecoded> future = QtConcurrent::run([text = std::move(text), fn = std::move(fn)]() mutable {
        CachedDecoded out = decodeCachedHere(text, fn);
        std::string().swap(text.text);
        return out;
    });
    co_return co_await future;
}

// Converts `data`, on a worker for large answers. The answer goes to the worker and is freed
// there (or by the cache's writer, whichever lets go last); the value comes back boxed, so the
// GUI thread copies nothing.
QCoro::Task<Decoded> decode(std::shared_ptr<const boost::json::value> data, BoxedDecode fn)
{
    if (recordCount(*data) < page_detail::workerThreshold())
        co_return decodeHere(*data, fn);
    prepareWorkers();
    QFuture<Decoded> future = QtConcurrent::run([data = std::move(data), fn = std::move(fn)]() mutable {
        Decoded out = decodeHere(*data, fn);
        data.reset();
        return out;
    });
    co_return co_await future;
}

} // namespace

QCoro::Task<bool> PageController::loadBoxed(LoadStateBase &state, page_detail::BoxedSource source, bool forceRefresh)
{
    auto self = keepAlive();
    if (isClosed())
        co_return false;
    const int generation = ApiBase::logoutGeneration;
    const LoadTicket ticket = state.begin([this] { return !isClosed(); });
    state.setOwner(keepAlive<PageController>());
    m_lastLoad = RefreshGate::now();
    ++m_running;
    const auto done = qScopeGuard([this] { --m_running; });
    const auto current = [&ticket, generation] { return ticket.current() && generation == ApiBase::logoutGeneration; };

    // Whatever throws on the way (the cache, the state's own steps, a listener), the load ends:
    // a state left loading would show its skeleton for good.
    bool shown = false;
    std::exception_ptr thrown;
    try {
        state.setLoading();

        if (!source.cacheKey.isEmpty()) {
            // The box is read here, on the GUI thread, the only thread that uses its connection.
            if (std::optional<CachedText> text = CacheService::readText(source.cacheKey)) {
                CachedDecoded cached = co_await decodeCached(std::move(*text), source.decode, state);
                if (!current())
                    co_return false;
                // Nothing to show from it: the region's skeleton until the backend answers.
                if (!cached.found || !cached.decoded.value)
                    state.setLoading();
                // A cached value that no longer converts is not shown; the backend decides.
                if (cached.found && cached.decoded.value) {
                    state.setBoxedValue(std::move(cached.decoded.value));
                    shown = true;
                } else if (cached.found) {
                    logFailure(logName(), QStringLiteral("cached ") + source.cacheKey + QStringLiteral(": ") + cached.decoded.failure);
                }
                const bool fresh = FetchTime::now() - cached.fetchedAt <= source.ttl;
                if (shown && fresh && !forceRefresh) {
                    m_failed.remove(&state);
                    co_return true;
                }
            }
        }

        ApiResponse response;
        try {
            response = co_await source.fetch();
        } catch (...) {
            response.success = false;
            response.message.clear();
            logFailure(logName(), describe(std::current_exception()));
        }
        if (!current())
            co_return false;
        if (saysNotModified(response) && shown) {
            cacheTouch(source.cacheKey);
            m_failed.remove(&state);
            co_return true;
        }
        if (!response.success) {
            state.setError(response.message.isEmpty() ? source.failMessage : response.message);
            m_failed.insert(&state);
            co_return shown;
        }
        auto data = std::make_shared<const boost::json::value>(std::move(response.data));
        if (!source.cacheKey.isEmpty())
            cacheWrite(source.cacheKey, data);
        Decoded decoded = co_await decode(std::move(data), source.decode);
        if (!current())
            co_return false;
        if (!decoded.value) {
            // An answer that cannot be read is a failed load, never an empty one.
            logFailure(logName(), decoded.failure);
            state.setError(source.failMessage);
            m_failed.insert(&state);
            co_return false;
        }
        state.setBoxedValue(std::move(decoded.value));
        m_failed.remove(&state);
        co_return true;
    } catch (...) {
        thrown = std::current_exception();
    }
    logFailure(logName(), describe(thrown));
    if (!current())
        co_return false;
    // A value that landed before the throw stays; a load still running is an error.
    if (state.peekPhase() == LoadPhase::loading)
        state.setError(source.failMessage);
    m_failed.insert(&state);
    co_return shown;
}

QCoro::Task<> PageController::tazeleImpl()
{
    auto self = keepAlive();
    if (isClosed())
        co_return;
    m_reloadOnShow = false;   // this reload is the one that waited
    co_await runReload();
}

QCoro::Task<> PageController::runReload()
{
    auto self = keepAlive();
    ++m_running;
    const auto done = qScopeGuard([this] { --m_running; });
    co_await reload();
}

void PageController::retry()
{
    if (!isClosed())
        spawn(runReload());
}

// Reloads the controller when its watched widget is shown and a reload waits for it.
class PageController::ShowWatch : public QObject {
public:
    ShowWatch(QWidget *page, std::weak_ptr<Controller> controller)
        : QObject(page), m_controller(std::move(controller))
    {
        page->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            if (auto c = std::static_pointer_cast<PageController>(m_controller.lock()); c && c->m_reloadOnShow && !c->isClosed()) {
                // The shell's refresh on showing the page would load it a second time.
                c->m_reloadOnShow = false;
                c->refreshGate.isaretle();
                c->spawn(c->runReload());
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::weak_ptr<Controller> m_controller;
};

void PageController::watchShown(QWidget *page)
{
    if (!page)
        return;
    m_shownBy.removeAll(nullptr);
    if (m_shownBy.contains(page))
        return;
    m_shownBy.append(page);
    m_watched = true;
    new ShowWatch(page, weak_from_this());
}

void PageController::reloadWhenShown()
{
    if (isClosed())
        return;
    m_shownBy.removeAll(nullptr);
    const bool shown = (m_shownBy.isEmpty() && !m_watched)
        || std::any_of(m_shownBy.cbegin(), m_shownBy.cend(), [](const QPointer<QWidget> &w) { return w->isVisible(); });
    if (!shown) {
        m_reloadOnShow = true;
        return;
    }
    m_reloadOnShow = false;
    spawn(runReload());
}

void PageController::joinRefresh(const RefreshKey &key)
{
    RefreshRegistry::kaydet(key, this);
    // Leaves only its own place: a newer page may have taken the key meanwhile.
    own(Subscription([this, key] {
        if (RefreshRegistry::sayfa(key) == this)
            RefreshRegistry::sil(key);
    }));
}
