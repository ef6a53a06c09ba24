#pragma once
// LoadState<T>: what a page shows for one piece of data, as an observable.
//
//   phase()    loading | error | empty | data (tracked read, like Rx's operator())
//   value()    the last value that arrived; kept while a reload runs and after a reload fails,
//              so a refresh never blanks a page that had something to show
//   error()    the message of the last failed load (also when an older value is still shown)
//   readingCache()  a load reads its cached entry off the GUI thread (still loading): a region
//              with nothing on it yet stays blank meanwhile rather than flash its skeleton
//
// A load that fails before any value arrived is `error`, never `empty`: "no data" is only
// shown for an answer that really held none. Emptiness is asked of the value (isEmpty() /
// empty() / an empty optional by default; pass your own test to the constructor).
//
// Loads are numbered: begin() starts a new one and hands out its ticket; a ticket whose load
// is no longer the newest (or whose owner closed) is stale and its answer is dropped. The
// PageController load helpers do this for you.
#include "platform/reactive/rx.h"

#include <QString>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>

class PageController;

enum class LoadPhase { loading, error, empty, data };

namespace load_detail {

template<class T>
bool defaultIsEmpty(const T &value)
{
    if constexpr (requires { value.isEmpty(); })
        return value.isEmpty();
    else if constexpr (requires { value.empty(); })
        return value.empty();
    else if constexpr (requires { value.has_value(); })
        return !value.has_value();
    else
        return false;
}

} // namespace load_detail

// One load's claim on a state: current() while it is the newest load and its owner lives.
class LoadTicket {
public:
    LoadTicket() = default;
    LoadTicket(std::shared_ptr<int> counter, int number, std::function<bool()> alive)
        : m_counter(std::move(counter)), m_number(number), m_alive(std::move(alive)) {}
    bool current() const
    {
        const auto counter = m_counter.lock();
        return counter && *counter == m_number && (!m_alive || m_alive());
    }
    explicit operator bool() const { return current(); }

private:
    std::weak_ptr<int> m_counter;
    int m_number = 0;
    std::function<bool()> m_alive;
};

// What the page kit's load path needs of a state, whatever its value type: the load path is
// compiled once rather than once per value type. A value arrives boxed (a shared_ptr holding a
// T) from the decoding step.
class LoadStateBase {
public:
    LoadStateBase(const LoadStateBase &) = delete;
    LoadStateBase &operator=(const LoadStateBase &) = delete;

    // A new load: older tickets turn stale. `alive` is asked too (the owner's closed flag).
    LoadTicket begin(std::function<bool()> alive = {})
    {
        return LoadTicket(m_counter, ++*m_counter, std::move(alive));
    }

    virtual LoadPhase peekPhase() const = 0;
    virtual void setLoading() = 0;
    // Loading, while the cached entry is read off the GUI thread; any other step ends it.
    virtual void setReadingCache() = 0;
    virtual void setError(const QString &message) = 0;
    virtual void setBoxedValue(std::shared_ptr<void> value) = 0;

    // A later step of a sequence of reads that did not run because an earlier one failed: a
    // state still waiting for its first answer takes that failure (its region shows it with
    // "Tekrar dene"), instead of loading for good. One that shows a value keeps it.
    void notReached(const QString &because)
    {
        if (peekPhase() == LoadPhase::loading) setError(because);
    }

    // The controller whose load ran on this state last: a view showing the state joins that
    // controller's page refresh through it.
    std::weak_ptr<PageController> owner() const { return m_owner; }
    void setOwner(std::weak_ptr<PageController> owner) { m_owner = std::move(owner); }

protected:
    LoadStateBase() = default;
    ~LoadStateBase() = default;

    std::shared_ptr<int> m_counter = std::make_shared<int>(0);
    std::weak_ptr<PageController> m_owner;
};

template<class T>
class LoadState final : public LoadStateBase {
public:
    using EmptyTest = std::function<bool(const T &)>;

    explicit LoadState(EmptyTest isEmpty = &load_detail::defaultIsEmpty<T>) : m_isEmpty(std::move(isEmpty)) {}

    LoadPhase phase() const { return m_snap().phase; }
    bool isLoading() const { return phase() == LoadPhase::loading; }
    bool hasValue() const { return m_snap().value.has_value(); }
    // The last value that arrived; call only when hasValue().
    const T &value() const { return *m_snap().value; }
    std::optional<T> valueOr() const { return m_snap().value; }
    // The last value held nothing to show (also while a reload runs over it).
    bool valueIsEmpty() const { return m_snap().emptyValue; }
    QString error() const { return m_snap().message; }
    bool readingCache() const { return m_snap().readingCache; }
    // Grows with every setValue; a region rebuilds its content only when it changed.
    quint64 valueVersion() const { return m_snap().version; }
    LoadPhase peekPhase() const override { return m_snap.peek().phase; }

    void setLoading() override
    {
        m_snap.update([](Snap &s) {
            s.phase = LoadPhase::loading;
            s.message.clear();
            s.readingCache = false;
        });
    }
    void setReadingCache() override
    {
        m_snap.update([](Snap &s) {
            s.phase = LoadPhase::loading;
            s.message.clear();
            s.readingCache = true;
        });
    }
    // With no value shown yet the state is `error`; with one it stays on it and only records
    // the message (the page may show it as a notice).
    void setError(const QString &message) override
    {
        m_snap.update([&](Snap &s) {
            s.message = message;
            s.readingCache = false;
            if (!s.value)
                s.phase = LoadPhase::error;
            else
                s.phase = m_isEmpty(*s.value) ? LoadPhase::empty : LoadPhase::data;
        });
    }
    void setValue(T value)
    {
        const bool empty = m_isEmpty(value);
        m_snap.update([&](Snap &s) {
            s.value = std::move(value);
            s.emptyValue = empty;
            ++s.version;
            s.message.clear();
            s.readingCache = false;
            s.phase = empty ? LoadPhase::empty : LoadPhase::data;
        });
    }
    void setBoxedValue(std::shared_ptr<void> value) override { setValue(std::move(*static_cast<T *>(value.get()))); }
    // Back to a first load: no value, loading, every ticket stale.
    void reset()
    {
        ++*m_counter;
        m_snap.update([](Snap &s) {
            const quint64 version = s.version + 1;
            s = Snap{};
            s.version = version;
        });
    }

    template<class F>
    Subscription listen(F fn)
    {
        return m_snap.listen([fn = std::move(fn)](const auto &) { fn(); });
    }

private:
    struct Snap {
        LoadPhase phase = LoadPhase::loading;
        QString message;
        std::optional<T> value;
        bool emptyValue = false;
        quint64 version = 0;
        bool readingCache = false;
    };
    Rx<Snap> m_snap;
    EmptyTest m_isEmpty;
};
