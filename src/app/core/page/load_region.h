#pragma once
// The view side of a LoadState: one region that shows, from the state,
//   loading without a value yet   -> the skeleton (three list rows unless the page gives its own);
//                                    while the load reads its cached entry off the GUI thread a
//                                    region with nothing on it yet stays blank ("loadWaiting"):
//                                    the cached value follows in a moment, and a skeleton would
//                                    only flash before it (after cacheWaitMs() it comes all the same)
//   error                         -> ErrorState with the message and "Tekrar dene"
//   empty                         -> EmptyState
//   data (also while reloading)   -> the page's content, rebuilt only when a new value arrived;
//                                    with `update`, a new value goes into the content shown
//                                    when update(shown, value) takes it (true), so a poll
//                                    keeps the scroll, a map's zoom and centre, the focus
//                                    and open editors; false rebuilds it
//
//   auto *liste = LoadRegion::of<QList<CocukModel>>(this, c.cocuklar,
//       [&c](const QList<CocukModel> &cocuklar) { return new CocukListe(cocuklar); },
//       {.retry = [&c] { c.retry(); }, .emptyTitle = QStringLiteral("Sınıfta çocuk yok")});
//
// The widget shown has the object name "loadSkeleton", "loadError", "loadEmpty" or
// "loadContent" (tests and accessibility tools find it by that), and shownPhase() says which.
//
// bindBusy(button, action) disables the button (and shows its spinner, when it has one) while
// the SaveAction runs.
#include "app/core/page/load_state.h"
#include "app/core/page/page_refresh.h"
#include "app/core/page/save_action.h"
#include "platform/reactive/reactive_widget.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

struct LoadViews {
    std::function<QWidget *()> skeleton;
    std::function<QWidget *(const QString &message)> error;
    std::function<QWidget *()> empty;
    // The error view's "Tekrar dene".
    std::function<void()> retry;
    QString emptyTitle = QStringLiteral("Henüz kayıt yok");
    std::optional<QString> emptyMessage;
    QString errorTitle = QStringLiteral("Yüklenemedi");
};

class LoadRegion : public Reactive {
    Q_OBJECT
public:
    template<class T>
    static LoadRegion *of(QWidget *parent, LoadState<T> &state, std::function<QWidget *(const T &)> content,
                          LoadViews views = {}, std::function<bool(QWidget *shown, const T &)> update = {})
    {
        auto *region = new LoadRegion(parent);
        region->start([&state, content = std::move(content), update = std::move(update), region](Reactive &r) {
            const LoadPhase phase = state.phase();
            PageRefresh::katil(region, state);
            const quint64 version = state.valueVersion();
            const bool hasValue = state.hasValue();
            if (phase == LoadPhase::loading && !hasValue) {
                if (state.readingCache() && region->waitForCache(r))
                    return;
                return region->show(r, LoadPhase::loading, {}, 0, {});
            }
            if (phase == LoadPhase::error)
                return region->show(r, LoadPhase::error, state.error(), 0, {});
            // A reload over an empty value (a day revisited that had none) is still empty: the
            // content is only ever built for a value that holds something.
            if (!hasValue || phase == LoadPhase::empty || state.valueIsEmpty())
                return region->show(r, LoadPhase::empty, {}, 0, {});
            const T &value = state.value();
            const std::function<bool(QWidget *)> inPlace = update ? [&](QWidget *shown) { return update(shown, value); }
                                                                  : std::function<bool(QWidget *)>();
            region->show(r, LoadPhase::data, {}, version, [&] { return content(value); }, inPlace);
        }, std::move(views));
        return region;
    }

    LoadPhase shownPhase() const { return m_shown; }

    // The `update` of content that follows the state by itself (a long list updating its rows
    // in place): a new value keeps what is shown.
    template<class T>
    static std::function<bool(QWidget *, const T &)> followsItself()
    {
        return [](QWidget *, const T &) { return true; };
    }

    // How long a region stays blank for a cached entry being read before the skeleton shows
    // (100 ms: a wait shorter than that reads as none); tests may change it.
    static int &cacheWaitMs();

private:
    explicit LoadRegion(QWidget *parent);
    void start(Build build, LoadViews views);
    void show(Reactive &r, LoadPhase phase, const QString &message, quint64 version,
              const std::function<QWidget *()> &content, const std::function<bool(QWidget *)> &update = {});
    bool waitForCache(Reactive &r);

    LoadViews m_views;
    LoadPhase m_shown = LoadPhase::loading;
    quint64 m_version = 0;
    bool m_started = false;
    bool m_waiting = false;        // blank while the cached entry is read
    bool m_waitedEnough = false;   // cacheWaitMs() passed: the skeleton shows
};

namespace load_detail {
// Holds a subscription for as long as the widget it is a child of.
class Follow : public QObject {
public:
    Follow(QObject *owner, Subscription subscription) : QObject(owner), m_subscription(std::move(subscription)) {}

private:
    Subscription m_subscription;
};
} // namespace load_detail

// Disables `button` while `action` runs (at once, in the call that started or ended the run);
// a button with setBusy(bool) shows its spinner instead. The button carries the dynamic
// property "saveAction" (true): checks over every page find the controls that write by it.
template<class Button>
void bindBusy(Button *button, SaveAction &action)
{
    button->setProperty("saveAction", true);
    const auto apply = [button](bool busy) {
        if constexpr (requires { button->setBusy(busy); })
            button->setBusy(busy);
        else
            button->setEnabled(!busy);
    };
    apply(action.peekBusy());
    new load_detail::Follow(button, action.listen(apply));
}
