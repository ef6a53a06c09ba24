#pragma once
// Workers: react to the changes of one observable (Rx, RxList or RxMap).
//
//   ever(rx, fn)              fn(value) after every change.
//   once(rx, fn)              fn(value) after the first change only.
//   debounce(rx, fn, period)  fn(latest) once the value has not changed for `period`
//                             (every change restarts the wait).
//   interval(rx, fn, period)  fn(latest) at most once per `period`: the first change starts a
//                             window, changes inside it are collected, and fn gets the latest
//                             value when the window closes.
//
// A "change" is a notification (see rx.h: equal values set on an Rx do not notify).
// Every worker returns a Subscription; cancelling it (or destroying it) stops the worker, and
// the timed ones stop and delete their QTimer. Keep the Subscription, typically with
// Controller::own(). fn may cancel its own subscription while it runs.
#include "platform/reactive/rx.h"

#include <QTimer>

#include <chrono>
#include <optional>

template<class V>
Subscription ever(const RxBase<V> &source, std::type_identity_t<std::function<void(const V &)>> fn)
{
    return source.listen(std::move(fn));
}

template<class V>
Subscription once(const RxBase<V> &source, std::type_identity_t<std::function<void(const V &)>> fn)
{
    // The inner subscription is cancelled by the first call; the returned one can end it earlier.
    auto inner = std::make_shared<Subscription>();
    std::weak_ptr<Subscription> weak = inner;
    *inner = source.listen([weak, fn = std::move(fn)](const V &value) mutable {
        const auto self = weak.lock();
        if (!self || !self->isActive())
            return;
        auto call = std::move(fn);
        self->cancel(); // the slot stays valid until the notification ends
        call(value);
    });
    return Subscription([inner] { inner->cancel(); });
}

namespace rx_detail {

// The shared state of a timed worker: its QTimer and the latest value seen.
template<class V>
struct TimedWorker {
    explicit TimedWorker(std::chrono::milliseconds period, std::function<void(const V &)> f)
        : fn(std::move(f))
    {
        timer.setSingleShot(true);
        timer.setInterval(period);
    }
    QTimer timer;
    std::optional<V> latest;
    std::function<void(const V &)> fn;
};

template<class V>
Subscription timedWorker(const RxBase<V> &source, std::function<void(const V &)> fn,
                         std::chrono::milliseconds period, bool restartOnChange)
{
    auto state = std::make_shared<TimedWorker<V>>(period, std::move(fn));
    std::weak_ptr<TimedWorker<V>> weak = state;
    QObject::connect(&state->timer, &QTimer::timeout, [weak] {
        // Holding the state keeps fn alive while it runs, even if fn cancels the worker.
        const auto s = weak.lock();
        if (!s || !s->latest || !s->fn)
            return;
        const V value = std::move(*s->latest);
        s->latest.reset();
        auto fnCopy = s->fn;
        fnCopy(value);
    });
    Subscription sub = source.listen([weak, restartOnChange](const V &value) {
        const auto s = weak.lock();
        if (!s)
            return;
        s->latest = value;
        if (restartOnChange || !s->timer.isActive())
            s->timer.start();
    });
    sub.addCleanup([state]() mutable {
        state->timer.stop();
        state->fn = nullptr;
        state.reset();
    });
    return sub;
}

} // namespace rx_detail

template<class V>
Subscription debounce(const RxBase<V> &source, std::type_identity_t<std::function<void(const V &)>> fn,
                      std::chrono::milliseconds period)
{
    return rx_detail::timedWorker<V>(source, std::move(fn), period, true);
}

template<class V>
Subscription interval(const RxBase<V> &source, std::type_identity_t<std::function<void(const V &)>> fn,
                      std::chrono::milliseconds period)
{
    return rx_detail::timedWorker<V>(source, std::move(fn), period, false);
}
