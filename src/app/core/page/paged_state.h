#pragma once
// PagedState<Item>: a list that arrives page by page (a feed, the notifications), as observables.
//
//   first   the first page's LoadState. Load it, and every refresh, with PageController::load:
//           a new value replaces the whole list and drops any further page asked for the old one
//   next    a further page's LoadState. Load it with PageController::load once canLoadMore()
//           said yes: its value is appended; its failure is an error of its own at the list end
//           (moreError(), retried by loading the next page again) and leaves the list alone
//
//   phase()          loading (nothing shown yet) | error (the first page failed, nothing shown)
//                    | empty | data: a failed first load is an error, never "no data"
//   items()          the list shown; kept while a refresh runs and after a refresh failed
//   refreshing()     a reload of the first page runs over a shown list
//   refreshError()   why the last reload failed over a shown list (empty when it did not fail)
//   hasMore(), loadingMore(), moreError()
//   listTicket()     current while the same list is shown (no newer first page, no reset): a
//                    change undone after a write failed goes back only onto the list it left
//
//   class AkisController : public PageController {
//   public:
//       PagedState<AkisModel> akis;
//       QCoro::Task<> yukle(bool force = false)
//       {
//           LoadSource<PageOf<AkisModel>> source{.fetch = ..., .decode = ...};
//           co_await load(akis.first, std::move(source), force);
//       }
//       QCoro::Task<> dahaFazlaYukle()
//       {
//           if (!akis.canLoadMore()) co_return;      // once at a time, only while more follow
//           const qint64 once = akis.peekItems().last().id();
//           LoadSource<PageOf<AkisModel>> source{.fetch = [once] { ... }, .decode = ...};
//           co_await load(akis.next, std::move(source));
//       }
//   };
//
// Items are changed through replace / removeAt / insert / setItems (a like, a read mark, a
// delete), so every reader follows.
#include "app/core/page/load_state.h"
#include "app/records/ortak/page_of.h"
#include "platform/reactive/rx.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

template<class Item>
class PagedState {
public:
    using Page = PageOf<Item>;

    LoadState<Page> first;
    LoadState<Page> next;

    // `hasMoreAtStart`: what hasMore() says before any page arrived (and after reset()).
    explicit PagedState(bool hasMoreAtStart = false) : m_hasMoreAtStart(hasMoreAtStart), m_hasMore(hasMoreAtStart)
    {
        idleNext();
        m_firstSub = first.listen([this] { applyFirst(); });
        m_nextSub = next.listen([this] { applyNext(); });
    }
    PagedState(const PagedState &) = delete;
    PagedState &operator=(const PagedState &) = delete;

    // ---- Reading (tracked, like Rx's operator()) ----------------------------------------------

    LoadPhase phase() const
    {
        const LoadPhase p = first.phase();
        if (!first.hasValue())
            return p == LoadPhase::error ? LoadPhase::error : LoadPhase::loading;
        return m_items().isEmpty() ? LoadPhase::empty : LoadPhase::data;
    }
    const QList<Item> &items() const { return m_items(); }
    const QList<Item> &peekItems() const { return m_items.peek(); }
    // The list as an observable, for widgets that follow a list in place.
    const RxList<Item> &itemList() const { return m_items; }
    // The first page's error while nothing is shown.
    QString error() const { return first.hasValue() ? QString() : first.error(); }
    bool refreshing() const { return first.phase() == LoadPhase::loading && first.hasValue(); }
    QString refreshError() const
    {
        return first.hasValue() && first.phase() != LoadPhase::loading ? first.error() : QString();
    }
    bool hasMore() const { return m_hasMore(); }
    bool loadingMore() const { return next.phase() == LoadPhase::loading; }
    QString moreError() const { return next.phase() == LoadPhase::loading ? QString() : next.error(); }

    // Whether a further page may be asked for now: a list is shown, more follow and no further
    // page is on its way.
    bool canLoadMore() const
    {
        return m_shown && m_hasMore.peek() && next.peekPhase() != LoadPhase::loading;
    }

    // ---- Changing the list ----------------------------------------------------------------------

    void replace(qsizetype i, Item item) { m_items.replace(i, std::move(item)); }
    void removeAt(qsizetype i) { m_items.removeAt(i); }
    void insert(qsizetype i, Item item) { m_items.insert(i, std::move(item)); }
    // The list as a whole (putting a list back after a refused change); hasMore() stays.
    void setItems(QList<Item> items) { m_items.assign(std::move(items)); }

    template<class Pred>
    qsizetype indexWhere(Pred &&pred) const
    {
        const QList<Item> &l = m_items.peek();
        for (qsizetype i = 0; i < l.size(); ++i)
            if (pred(l[i]))
                return i;
        return -1;
    }

    // Current while the list shown now is the one shown when the ticket was taken.
    LoadTicket listTicket() const { return LoadTicket(m_list, *m_list, {}); }

    // Back to a first load (another child, a logout): no list, every load and ticket stale.
    void reset()
    {
        const rx_detail::NoTracking quiet;
        ++*m_list;
        m_shown = false;
        first.reset();
        idleNext();
        m_items.clear();
        m_hasMore = m_hasMoreAtStart;
    }

private:
    // A further page that is not running: a value (an empty page), so a failure of the next one
    // is recorded beside it rather than turning the state into an error.
    void idleNext()
    {
        // The kit's own reads: never recorded by a view that happens to be building.
        const rx_detail::NoTracking quiet;
        m_idling = true;
        next.reset();
        next.setValue(Page{});
        m_nextApplied = next.valueVersion();
        m_idling = false;
    }

    void applyFirst()
    {
        const rx_detail::NoTracking quiet;
        if (!first.hasValue() || first.valueVersion() == m_firstApplied)
            return;
        m_firstApplied = first.valueVersion();
        ++*m_list;
        m_shown = true;
        idleNext();
        const Page &page = first.value();
        m_hasMore = page.hasMore;
        m_items.assign(page.items);
    }

    void applyNext()
    {
        const rx_detail::NoTracking quiet;
        if (m_idling || !next.hasValue() || next.valueVersion() == m_nextApplied)
            return;
        m_nextApplied = next.valueVersion();
        const Page &page = next.value();
        m_hasMore = page.hasMore;
        m_items.appendAll(page.items);
    }

    bool m_hasMoreAtStart;
    RxList<Item> m_items;
    Rx<bool> m_hasMore;
    std::shared_ptr<int> m_list = std::make_shared<int>(0);
    bool m_shown = false;
    bool m_idling = false;
    quint64 m_firstApplied = 0;
    quint64 m_nextApplied = 0;
    Subscription m_firstSub;
    Subscription m_nextSub;
};
