#pragma once
// Observable values: Rx<T>, RxList<T>, RxMap<K,V>, and the Subscription handle.
//
// Reading and writing
//   rx()        reads the value and, inside a tracking scope (Reactive, effect), records the
//               read so the scope re-runs when the value changes.
//   rx.peek()   reads without recording.
//   rx = v / rx.set(v)
//               stores v and notifies, unless T has operator== and v equals the current value.
//   rx.refresh()   notifies without changing anything (after an in-place change of a member).
//   rx.update(fn)  calls fn(T&) to change the value in place, then always notifies.
//   RxList / RxMap: every mutating call notifies, even one that changes nothing (clear of an
//               empty list, removeIf that matched nothing), so callers never wonder.
//
// Listening
//   Subscription s = rx.listen([](const T &v) { ... });
//   Listeners run synchronously, in the order they were added, inside the call that changed the
//   value. A listener may cancel itself or any other subscription, add listeners, or change
//   observables while it runs. A listener added during a notification first hears the next one
//   that starts after the current one has ended. The value handed to a listener is the
//   observable's current value (after a nested change, the newer one). A cancelled listener is
//   not called again, even later in the same notification.
//   Reads made inside a listener are never recorded by a tracking scope that happens to be active.
//   Copying an Rx (or assigning one Rx to another) copies the value, never the listeners.
//
// Lifetime
//   Subscription is a move-only RAII handle: destroying it or calling cancel() removes the
//   listener. Either side may die first: a Subscription whose observable is gone does nothing.
//
// Tracking (used by Reactive and effect in reactive_widget.h): rx_detail::Tracker
// (rx_tracker.h) runs a body, records the observables it reads, and re-runs it on a later event-loop turn when one of them
// notifies. untracked(fn) runs fn without recording.
//
// RxBase<V> is the common base (V is T, QList<T> or QMap<K,V>); the workers accept any of them.
//
// Everything here belongs to the one GUI thread; nothing is locked.
#include "platform/reactive/subscription.h"

#include <QList>
#include <QMap>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace rx_detail {

class Tracker;
// The innermost active tracking scope, or null.
extern Tracker *g_current;

// Records the read of `host` in the active tracking scope (g_current, not null).
void recordRead(const std::shared_ptr<Host> &host);

// Suspends tracking for its lifetime (listeners, untracked()).
class NoTracking {
public:
    NoTracking() : m_saved(std::exchange(g_current, nullptr)) {}
    ~NoTracking() { g_current = m_saved; }
    NoTracking(const NoTracking &) = delete;
    NoTracking &operator=(const NoTracking &) = delete;

private:
    Tracker *m_saved;
};

// The listener list of one observable. Kept in a shared_ptr so that subscriptions can outlive
// the observable and a notification survives the observable dying inside a listener. Listeners
// take the value as a pointer to the observable's value type (RxBase restores the type), so the
// list is compiled once rather than once per value type.
class Host {
public:
    using Listener = std::function<void(const void *value)>;

    std::uint64_t add(Listener fn);
    // Adds a listener that ignores the value (used by tracking scopes).
    std::uint64_t addSignal(std::function<void()> fn);
    void cancel(std::uint64_t id);
    void notify(const void *value);
    // The observable is going away: drop every listener (now, or once the running
    // notification has ended).
    void detach();
    bool isEmpty() const { return m_slots.empty() && m_pending.empty(); }
    std::size_t size() const;

private:
    struct Slot {
        std::uint64_t id;
        bool live;
        Listener fn;
    };
    void compact();

    std::vector<Slot> m_slots; // sorted by id
    std::vector<Slot> m_pending;
    std::uint64_t m_nextId = 1;
    int m_depth = 0;
    bool m_holes = false;
    bool m_dead = false;
};

} // namespace rx_detail

// Runs fn without recording reads into the active tracking scope; returns what fn returns.
template<class F>
decltype(auto) untracked(F &&fn)
{
    rx_detail::NoTracking guard;
    return std::forward<F>(fn)();
}

// The common part of Rx, RxList and RxMap: a value of type V and its listeners.
template<class V>
class RxBase {
public:
    using Value = V;

    // Reads the value; inside a tracking scope the read is recorded.
    const V &operator()() const
    {
        track();
        return m_value;
    }
    // Reads the value without recording it.
    const V &peek() const { return m_value; }

    // Calls fn(value) after every notification until the subscription ends.
    Subscription listen(std::function<void(const V &)> fn) const
    {
        auto &h = host();
        const auto id = h.add([fn = std::move(fn)](const void *value) { fn(*static_cast<const V *>(value)); });
        return Subscription(std::weak_ptr<rx_detail::Host>(m_host), id);
    }

    // Notifies listeners without a change (after changing a member of the value in place).
    void refresh() { notify(); }

    // Changes the value in place and always notifies: update([](V &v) { v.x = 1; }).
    template<class F>
        requires std::invocable<F, V &>
    void update(F &&fn)
    {
        std::forward<F>(fn)(m_value);
        notify();
    }

    // Number of live listeners (diagnostics and tests).
    std::size_t listenerCount() const { return m_host ? m_host->size() : 0; }

protected:
    explicit RxBase(V value) : m_value(std::move(value)) {}
    RxBase(const RxBase &other) : m_value(other.m_value) {}
    RxBase &operator=(const RxBase &) = delete;
    ~RxBase()
    {
        if (m_host)
            m_host->detach();
    }

    void track() const
    {
        if (rx_detail::g_current) [[unlikely]] {
            host();
            rx_detail::recordRead(m_host);
        }
    }

    void notify()
    {
        if (!m_host || m_host->isEmpty())
            return;
        // Keeps the listener list alive if a listener destroys this observable.
        const auto keep = m_host;
        keep->notify(&m_value);
    }

    rx_detail::Host &host() const
    {
        if (!m_host)
            m_host = std::make_shared<rx_detail::Host>();
        return *m_host;
    }

    V m_value;

private:
    mutable std::shared_ptr<rx_detail::Host> m_host;
};

// One observable value.
template<class T>
class Rx : public RxBase<T> {
public:
    Rx(T initial = T{}) : RxBase<T>(std::move(initial)) {}
    // Copies the value only; the new Rx has no listeners.
    Rx(const Rx &other) : RxBase<T>(other) {}
    // Assigns the other's value (with the usual equal-value rule); listeners stay.
    Rx &operator=(const Rx &other)
    {
        if (this != &other)
            set(other.peek());
        return *this;
    }
    Rx &operator=(const T &value)
    {
        set(value);
        return *this;
    }
    Rx &operator=(T &&value)
    {
        set(std::move(value));
        return *this;
    }

    // Stores the value and notifies, unless it equals the current one.
    void set(T value)
    {
        if constexpr (std::equality_comparable<T>) {
            if (this->m_value == value)
                return;
        }
        this->m_value = std::move(value);
        this->notify();
    }
};

// An observable QList. Every mutation notifies.
template<class T>
class RxList : public RxBase<QList<T>> {
    using Base = RxBase<QList<T>>;

public:
    RxList(QList<T> initial = {}) : Base(std::move(initial)) {}
    RxList(std::initializer_list<T> initial) : Base(QList<T>(initial)) {}
    RxList(const RxList &other) : Base(other) {}
    RxList &operator=(const RxList &other)
    {
        if (this != &other)
            assign(other.peek());
        return *this;
    }
    RxList &operator=(QList<T> list)
    {
        assign(std::move(list));
        return *this;
    }

    // Tracked reads.
    qsizetype size() const { return (*this)().size(); }
    bool isEmpty() const { return (*this)().isEmpty(); }

    void assign(QList<T> list) { this->m_value = std::move(list); this->notify(); }
    void append(const T &v) { this->m_value.append(v); this->notify(); }
    void append(T &&v) { this->m_value.append(std::move(v)); this->notify(); }
    void appendAll(const QList<T> &list) { this->m_value.append(list); this->notify(); }
    void prepend(const T &v) { this->m_value.prepend(v); this->notify(); }
    void insert(qsizetype i, const T &v) { this->m_value.insert(i, v); this->notify(); }
    void replace(qsizetype i, const T &v) { this->m_value.replace(i, v); this->notify(); }
    void removeAt(qsizetype i) { this->m_value.removeAt(i); this->notify(); }
    // Removes every element for which pred is true; returns how many were removed.
    template<class Pred>
    qsizetype removeIf(Pred &&pred)
    {
        const qsizetype n = this->m_value.removeIf(std::forward<Pred>(pred));
        this->notify();
        return n;
    }
    void clear() { this->m_value.clear(); this->notify(); }
};

// An observable QMap. Every mutation notifies.
template<class K, class V>
class RxMap : public RxBase<QMap<K, V>> {
    using Base = RxBase<QMap<K, V>>;

public:
    RxMap(QMap<K, V> initial = {}) : Base(std::move(initial)) {}
    RxMap(const RxMap &other) : Base(other) {}
    RxMap &operator=(const RxMap &other)
    {
        if (this != &other)
            assign(other.peek());
        return *this;
    }
    RxMap &operator=(QMap<K, V> map)
    {
        assign(std::move(map));
        return *this;
    }

    // Tracked reads.
    V value(const K &key, const V &defaultValue = V{}) const { return (*this)().value(key, defaultValue); }
    bool contains(const K &key) const { return (*this)().contains(key); }
    qsizetype size() const { return (*this)().size(); }
    bool isEmpty() const { return (*this)().isEmpty(); }

    void assign(QMap<K, V> map) { this->m_value = std::move(map); this->notify(); }
    void insert(const K &key, const V &v) { this->m_value.insert(key, v); this->notify(); }
    void set(const K &key, const V &v) { insert(key, v); }
    // Returns whether the key was present.
    bool remove(const K &key)
    {
        const bool had = this->m_value.remove(key) > 0;
        this->notify();
        return had;
    }
    void clear() { this->m_value.clear(); this->notify(); }
};
