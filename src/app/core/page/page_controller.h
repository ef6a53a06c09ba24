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
//     handed back to the GUI thread (the cache box itself is read on the GUI thread only). It
//     never throws and never leaves the state loading: whatever throws on the way ends the
//     load as the state's error (a value already shown stays).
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
//           LoadSource<QList<YoklamaKaydi>> source{
//               .fetch = [d = tarih.peek()] { return YoklamaApiService::list(d); },
//               .decode = &YoklamaKaydi::listFromJson,
//               .cacheKey = QStringLiteral("yoklama_") + tarih.peek().toString(Qt::ISODate)};
//           co_await load(kayitlar, std::move(source));
//       }
//   protected:
//       void onInit() override { joinRefresh(OgretmenPage::yoklama); spawn(reload()); }
//   };
//
// A LoadSource is named before it is awaited: GCC 12 destroys an aggregate temporary or a
// capturing lambda written inside a co_await expression twice (a release-only heap
// corruption; scripts/check-shape finds them). A function returning the source is fine.
#include "app/core/page/load_state.h"
#include "app/core/refresh/gorunurde_tazelenir.h"
#include "app/core/refresh/refresh_registry.h"
#include "app/records/api_response.h"
#include "platform/reactive/controller.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <boost/json/value.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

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

// A decoded value of the load's type behind a shared_ptr<void>: the load path, the cache read
// and the hand-over to worker threads are compiled once, not once per value type.
using Boxed = std::shared_ptr<void>;
using BoxedDecode = std::function<Boxed(const boost::json::value &data)>;

struct BoxedSource {
    std::function<QCoro::Task<ApiResponse>()> fetch;
    BoxedDecode decode;
    QString cacheKey;
    std::chrono::milliseconds ttl;
    QString failMessage;
};

template<class T>
BoxedSource boxed(LoadSource<T> source)
{
    return BoxedSource{
        .fetch = std::move(source.fetch),
        .decode = [fn = std::move(source.decode)](const boost::json::value &data) -> Boxed {
            return std::make_shared<T>(fn(data));
        },
        .cacheKey = std::move(source.cacheKey),
        .ttl = source.ttl,
        .failMessage = std::move(source.failMessage),
    };
}

// From this many records on, conversion runs on a worker thread.
qsizetype &workerThreshold();
// From this many bytes of cached text on, parsing it (and converting it) runs on a worker.
qsizetype &workerBytes();

} // namespace page_detail

class PageController : public Controller, public GorunurdeTazelenir {
public:
    // Loads everything the page shows again; a refresh of its tab and a region's retry run it.
    virtual QCoro::Task<> reload() { co_return; }
    QCoro::Task<> tazeleImpl() override;

    // Runs reload() as a detached task (for retry buttons and simple callers).
    void retry();

    // A widget that shows this page (its view calls it once). reloadWhenShown() waits while
    // every such widget is hidden, e.g. in a tab not shown now.
    void watchShown(QWidget *page);

    // The latest load of some state of this page failed and none has succeeded since: the page
    // shows a failure that the next time it is shown should try again.
    bool hasFailedLoad() const { return !m_failed.isEmpty(); }
    // A load or a reload of this page is running: its answer is on the way, so a retry now
    // would only ask twice.
    bool isBusy() const { return m_running > 0; }
    // A load started less than the refresh gate's interval ago: a page's first showing after its
    // own load is fresh, so the gated refresh of the pages in view leaves it (the registry's gate
    // itself is marked by the registry's refreshes only).
    bool loadedRecently() const { return m_lastLoad && RefreshGate::now() - *m_lastLoad < refreshGate.aralik(); }

protected:
    // Reloads now while the page is shown, or when no widget was ever watched; else once a
    // watched widget is shown again (a page whose widgets were let go waits for the new ones). For changes that concern pages opened earlier, not only the one
    // in view (another child chosen).
    void reloadWhenShown();

    // Registers this page under `key` in the refresh registry until the controller closes.
    void joinRefresh(const RefreshKey &key);

    // One load of `state` from `source`. True when a value landed (from the cache or the
    // backend); false when the load failed, or lost to a newer load, a close or a logout.
    // It does not throw: a throw on the way is the load's failure.
    template<class T>
    QCoro::Task<bool> load(LoadState<T> &state, LoadSource<T> source, bool forceRefresh = false)
    {
        return loadBoxed(state, page_detail::boxed(std::move(source)), forceRefresh);
    }

private:
    class ShowWatch;
    QList<QPointer<QWidget>> m_shownBy;
    bool m_reloadOnShow = false;
    bool m_watched = false;   // some widget showed this page once
    // The states whose latest load failed (compared by address only, never read).
    QSet<const void *> m_failed;
    int m_running = 0;   // loads and reloads in flight
    std::optional<RefreshGate::Micros> m_lastLoad;

    QCoro::Task<> runReload();

    QCoro::Task<bool> loadBoxed(LoadStateBase &state, page_detail::BoxedSource source, bool forceRefresh);
};
