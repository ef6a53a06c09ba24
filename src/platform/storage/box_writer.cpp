/*
 * Runs box changes on one background thread, in the order they were pushed. The public functions
 * forward to a single process-wide Writer, whose mutex guards the queue, the counters and the
 * flags. Each queued job gets a rising number; the loop runs the front job without the mutex, then
 * records its number as stored, and waiting callers compare against that.
 */
#include "platform/storage/box_writer.h"

#include <QCoreApplication>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

bool BoxWriter::Job::concerns(const Box *b, const QString &k) const
{
    if (box.get() != b)
        return false;
    switch (scope) {
    // A Prefix job with the key "chat/" concerns "chat/7" but not "chats".
    case Prefix:
        return k.startsWith(key);
    case All:
        return true;
    default:
        return k == key;
    }
}

namespace {

class Writer {
public:
    // Destroying a std::thread that is still joinable ends the program, so the queue is drained
    // and the thread joined first.
    ~Writer() { stop(false); }

    void push(BoxWriter::Job job)
    {
        std::unique_lock lock(m_mutex);
        if (m_inline) {
            // Unlocked before the work, so that a job may itself push another one without locking
            // the mutex twice.
            lock.unlock();
            if (job.box && job.run)
                job.run(*job.box);
            return;
        }
        // Numbers start at 1, which leaves 0 free to mean "no matching job" in waitFor().
        m_jobs.push_back({std::move(job), ++m_queued});
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_wake.notify_one();
    }

    void waitFor(const Box *box, const QString &key)
    {
        std::unique_lock lock(m_mutex);
        quint64 last = 0;
        for (const Queued &q : m_jobs) {
            // The last match counts: with jobs 4 and 6 on this key and 7 on another, the wait ends
            // at 6 while 7 may still be queued.
            if (q.job.concerns(box, key))
                last = q.seq;
        }
        if (last)
            m_done.wait(lock, [&] { return m_stored >= last; });
    }

    void flush()
    {
        std::unique_lock lock(m_mutex);
        // Taken once, so jobs pushed during the wait do not prolong it.
        const quint64 last = m_queued;
        m_done.wait(lock, [&] { return m_stored >= last; });
    }

    // Runs what is queued and ends the thread; with `inlineAfter` later jobs run at once.
    void stop(bool inlineAfter)
    {
        std::thread thread;
        {
            std::unique_lock lock(m_mutex);
            m_stopping = true;
            // A held writer would not drain its queue, and the join below would not return.
            m_hold = false;
            m_wake.notify_one();
            // Moved out so that join() runs without the mutex, which run() needs to finish; the
            // emptied m_thread also lets a later push start a new thread.
            thread = std::move(m_thread);
        }
        if (thread.joinable())
            thread.join();
        std::lock_guard lock(m_mutex);
        m_stopping = false;
        m_inline = inlineAfter;
    }

    void setDelay(std::chrono::milliseconds delay)
    {
        std::lock_guard lock(m_mutex);
        m_delay = delay;
    }

    void hold(bool on)
    {
        std::lock_guard lock(m_mutex);
        m_hold = on;
        m_wake.notify_one();
    }

private:
    struct Queued {
        BoxWriter::Job job;
        quint64 seq = 0;
    };

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || (!m_hold && !m_jobs.empty()); });
            if (m_jobs.empty())
                return;   // stopping, and nothing left to run
            // The queued copy keeps what a read asks about; the work leaves it, so that what it
            // holds is freed below, outside the lock.
            BoxWriter::Job job;
            job.box = m_jobs.front().job.box;
            job.run = std::move(m_jobs.front().job.run);
            const auto delay = m_delay;
            lock.unlock();
            if (delay.count() > 0)
                std::this_thread::sleep_for(delay);
            if (job.box && job.run)
                job.run(*job.box);
            job = BoxWriter::Job();   // freed here, not on the GUI thread
            lock.lock();
            // Set only after the work is done, so a caller woken by it can read the new value.
            m_stored = m_jobs.front().seq;
            m_jobs.pop_front();
            // Waiters may wait for different numbers, so all of them check again.
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Queued> m_jobs;
    quint64 m_queued = 0;
    quint64 m_stored = 0;
    std::thread m_thread;
    bool m_stopping = false;
    bool m_inline = false;
    bool m_hold = false;
    std::chrono::milliseconds m_delay{0};
};

Writer &writer()
{
    static Writer w;
    return w;
}

} // namespace

void BoxWriter::push(Job job)
{
    writer().push(std::move(job));
}

void BoxWriter::waitFor(const Box *box, const QString &key)
{
    writer().waitFor(box, key);
}

void BoxWriter::flush()
{
    writer().flush();
}

void BoxWriter::shutdown()
{
    writer().stop(true);
}

void BoxWriter::shutdownWithApplication()
{
    // The initialiser of a static runs once, so the routine is registered a single time; Qt calls
    // it when the QCoreApplication is destroyed.
    static const bool added = [] {
        // Pending writes are stored before the program ends.
        qAddPostRoutine(&BoxWriter::shutdown);
        return true;
    }();
    (void)added;
}

void BoxWriter::_restartForTests()
{
    writer().stop(false);
}

void BoxWriter::_slowWritesForTests(std::chrono::milliseconds delay)
{
    writer().setDelay(delay);
}

void BoxWriter::_holdForTests(bool hold)
{
    writer().hold(hold);
}
