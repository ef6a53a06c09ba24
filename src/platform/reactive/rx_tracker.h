#pragma once
// The tracking scope behind Reactive and effect (reactive_widget.h): runs a body, records the
// observables it reads and re-runs it on a later event-loop turn when one of them notifies.
#include "platform/reactive/rx.h"

#include <unordered_set>
#include <vector>

namespace rx_detail {

// Records reads while it runs its body; when any recorded observable notifies, the body is
// re-run on a later event-loop turn (at most once per turn; outer scopes before inner ones).
class Tracker {
public:
    explicit Tracker(std::function<void()> body);
    ~Tracker();
    Tracker(const Tracker &) = delete;
    Tracker &operator=(const Tracker &) = delete;

    // Drops the old reads, runs the body now and records what it reads.
    void run();
    // Drops every recorded read and any pending re-run; the body never runs again by itself.
    void dispose();
    bool isDisposed() const { return m_disposed; }
    std::size_t observedCount() const { return m_subs.size(); }

    void track(const std::shared_ptr<Host> &host);
    void changed();

    std::uint64_t sequence() const { return m_seq; }

private:
    friend class Scheduler;
    std::function<void()> m_body;
    std::vector<Subscription> m_subs;
    std::vector<Host *> m_seen;
    std::unordered_set<Host *> m_seenSet; // used once m_seen grows large
    Host *m_last = nullptr;
    std::uint64_t m_seq;
    bool m_dirty = false; // queued for a re-run
    bool m_running = false;
    bool m_disposed = false;
};

} // namespace rx_detail
