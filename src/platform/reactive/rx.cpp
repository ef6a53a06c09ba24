#include "platform/reactive/rx.h"
#include "platform/reactive/rx_tracker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <map>

void Subscription::cancel()
{
    if (m_id != 0) {
        const auto id = std::exchange(m_id, 0);
        const auto host = std::exchange(m_host, {}).lock();
        if (host)
            host->cancel(id);
    }
    if (m_cleanup) {
        auto cleanup = std::exchange(m_cleanup, nullptr);
        cleanup();
    }
}

void Subscription::addCleanup(std::function<void()> fn)
{
    if (!fn)
        return;
    if (!m_cleanup) {
        m_cleanup = std::move(fn);
        return;
    }
    m_cleanup = [first = std::move(m_cleanup), second = std::move(fn)] {
        first();
        second();
    };
}

namespace rx_detail {

Tracker *g_current = nullptr;

std::uint64_t Host::add(Listener fn)
{
    const std::uint64_t id = m_nextId++;
    // While notifying, slots must not move: a running listener lives in one of them.
    (m_depth ? m_pending : m_slots).push_back(Slot{id, true, std::move(fn)});
    return id;
}

std::uint64_t Host::addSignal(std::function<void()> fn)
{
    return add([fn = std::move(fn)](const void *) { fn(); });
}

void Host::cancel(std::uint64_t id)
{
    auto it = std::lower_bound(m_slots.begin(), m_slots.end(), id,
                               [](const Slot &s, std::uint64_t v) { return s.id < v; });
    if (it != m_slots.end() && it->id == id) {
        if (!it->live)
            return;
        if (m_depth) {
            // Destroyed after the notification ends: the listener may be the one running.
            it->live = false;
            m_holes = true;
        } else {
            m_slots.erase(it);
        }
        return;
    }
    for (auto p = m_pending.begin(); p != m_pending.end(); ++p) {
        if (p->id == id) {
            m_pending.erase(p);
            return;
        }
    }
}

void Host::notify(const void *value)
{
    NoTracking noTracking;
    struct Depth { // also when a listener throws
        Host *host;
        explicit Depth(Host *h) : host(h) { ++host->m_depth; }
        ~Depth()
        {
            if (--host->m_depth == 0)
                host->compact();
        }
    } depth(this);
    const std::size_t n = m_slots.size();
    for (std::size_t i = 0; i < n && !m_dead; ++i) {
        Slot &slot = m_slots[i];
        if (slot.live)
            slot.fn(value);
    }
}

void Host::detach()
{
    m_dead = true;
    if (m_depth) {
        for (auto &s : m_slots)
            s.live = false;
        m_holes = true;
        m_pending.clear();
    } else {
        std::vector<Slot> gone;
        gone.swap(m_slots);
        m_pending.clear();
    }
}

std::size_t Host::size() const
{
    std::size_t n = m_pending.size();
    for (const auto &s : m_slots)
        n += s.live ? 1 : 0;
    return n;
}

void Host::compact()
{
    if (m_holes) {
        m_holes = false;
        std::vector<Slot> gone;
        auto keep = std::stable_partition(m_slots.begin(), m_slots.end(), [](const Slot &s) { return s.live; });
        std::move(keep, m_slots.end(), std::back_inserter(gone));
        m_slots.erase(keep, m_slots.end());
        // `gone` is destroyed here, after the slots are consistent again: a listener's
        // destructor may cancel other subscriptions.
    }
    if (!m_pending.empty()) {
        for (auto &s : m_pending)
            m_slots.push_back(std::move(s));
        m_pending.clear();
    }
}

// Collects the scopes that must re-run and runs them in one queued call per event-loop turn,
// oldest scope first: an outer region rebuilds (and disposes its old inner regions) before an
// inner one would re-run against state that no longer fits it.
class Scheduler {
public:
    static Scheduler &instance()
    {
        static Scheduler *s = new Scheduler; // never destroyed: trackers may outlive statics
        return *s;
    }

    void add(Tracker *t)
    {
        m_dirty.emplace(t->sequence(), t);
        post();
    }

    void remove(Tracker *t)
    {
        m_dirty.erase(t->sequence());
        m_batch.erase(t->sequence());
    }

private:
    void post()
    {
        if (m_posted)
            return;
        auto *app = QCoreApplication::instance();
        if (!app) {
            qWarning("reactive: no application object, cannot schedule a re-run");
            return;
        }
        m_posted = true;
        QMetaObject::invokeMethod(app, [this] { flush(); }, Qt::QueuedConnection);
    }

    void flush()
    {
        m_posted = false;
        if (m_flushing) { // a nested event loop inside a re-run: try again on the next turn
            post();
            return;
        }
        m_flushing = true;
        m_batch.swap(m_dirty);
        while (!m_batch.empty()) {
            auto it = m_batch.begin();
            Tracker *t = it->second;
            m_batch.erase(it);
            t->m_dirty = false;
            t->run();
        }
        m_flushing = false;
    }

    std::map<std::uint64_t, Tracker *> m_dirty; // waiting for the next turn
    std::map<std::uint64_t, Tracker *> m_batch; // being run now
    bool m_posted = false;
    bool m_flushing = false;
};

namespace {
std::uint64_t g_nextSequence = 1;
}

Tracker::Tracker(std::function<void()> body) : m_body(std::move(body)), m_seq(g_nextSequence++) {}

Tracker::~Tracker()
{
    dispose();
}

void Tracker::dispose()
{
    m_disposed = true;
    if (m_dirty) {
        m_dirty = false;
        Scheduler::instance().remove(this);
    }
    auto subs = std::move(m_subs);
    m_subs.clear();
    subs.clear();
    m_seen.clear();
    m_seenSet.clear();
    m_last = nullptr;
}

void Tracker::run()
{
    if (m_disposed)
        return;
    if (m_running) { // asked to run from inside its own body: once more, later
        changed();
        return;
    }
    if (m_dirty) { // this run satisfies the queued one
        m_dirty = false;
        Scheduler::instance().remove(this);
    }
    {
        auto old = std::move(m_subs);
        m_subs.clear();
    }
    m_seen.clear();
    m_seenSet.clear();
    m_last = nullptr;

    struct Scope {
        Tracker *self;
        Tracker *saved;
        explicit Scope(Tracker *t) : self(t), saved(std::exchange(g_current, t)) { t->m_running = true; }
        ~Scope()
        {
            g_current = saved;
            self->m_running = false;
        }
    } scope(this);
    m_body();
}

void recordRead(const std::shared_ptr<Host> &host) { g_current->track(host); }

void Tracker::track(const std::shared_ptr<Host> &host)
{
    Host *h = host.get();
    if (h == m_last || m_disposed)
        return;
    m_last = h;
    if (m_seenSet.empty()) {
        if (std::find(m_seen.begin(), m_seen.end(), h) != m_seen.end())
            return;
        m_seen.push_back(h);
        if (m_seen.size() > 16)
            m_seenSet.insert(m_seen.begin(), m_seen.end());
    } else if (!m_seenSet.insert(h).second) {
        return;
    }
    const auto id = h->addSignal([this] { changed(); });
    m_subs.emplace_back(std::weak_ptr<Host>(host), id);
}

void Tracker::changed()
{
    if (m_disposed || m_dirty)
        return;
    m_dirty = true;
    Scheduler::instance().add(this);
}

} // namespace rx_detail
