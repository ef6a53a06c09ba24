#pragma once
// Subscription, the move-only handle of a listener on an observable (rx.h), on its own: code
// that only keeps subscriptions (controllers, workers' owners) need not see the observables.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace rx_detail {

// The listener list of one observable (rx.h).
class Host;

} // namespace rx_detail

class Subscription {
public:
    Subscription() = default;
    // A subscription that runs onCancel once when cancelled or destroyed; useful for wrapping
    // other resources (a QMetaObject::Connection, a timer) so they can be own()ed alike.
    explicit Subscription(std::function<void()> onCancel) : m_cleanup(std::move(onCancel)) {}
    // Made by the observables' listen().
    Subscription(std::weak_ptr<rx_detail::Host> host, std::uint64_t id)
        : m_host(std::move(host)), m_id(id) {}

    Subscription(Subscription &&other) noexcept
        : m_host(std::move(other.m_host)), m_id(std::exchange(other.m_id, 0)),
          m_cleanup(std::move(other.m_cleanup))
    {
        other.m_cleanup = nullptr;
    }
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_host = std::move(other.m_host);
            m_id = std::exchange(other.m_id, 0);
            m_cleanup = std::move(other.m_cleanup);
            other.m_cleanup = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { cancel(); }

    // Removes the listener and runs the cleanup; safe to call more than once.
    void cancel();
    // True until cancelled (also true when the observable has died in the meantime).
    bool isActive() const { return m_id != 0 || m_cleanup != nullptr; }
    // Adds work to run after the listener is removed (workers use it to stop their timer).
    void addCleanup(std::function<void()> fn);

private:
    std::weak_ptr<rx_detail::Host> m_host;
    std::uint64_t m_id = 0;
    std::function<void()> m_cleanup;
};
