#pragma once
// One writer thread for the boxes: the GUI thread queues changes, the writer stores them in the
// order queued. A job stays queued while it runs, so that a read of a key can wait for the
// changes asked for before it. Box calls take the box's own lock, so reads may run meanwhile.
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class Box;

class BoxWriter {
public:
    BoxWriter() = delete;

    struct Job {
        enum Scope { Key, Prefix, All };
        std::shared_ptr<Box> box;
        QString key;   // the key, or the prefix of a Prefix job
        Scope scope = Key;
        // Runs on the writer thread and is freed there, with what it holds.
        std::function<void(Box &)> run;

        bool concerns(const Box *b, const QString &k) const;
    };

    // Queues the job; after shutdown() it runs at once on the calling thread.
    static void push(Job job);
    // Until no queued job concerns `key` of `box`.
    static void waitFor(const Box *box, const QString &key);
    // Until every queued job has run.
    static void flush();
    // Runs what is queued and ends the thread; later jobs run at once on the calling thread.
    static void shutdown();
    // shutdown() when the application object goes away; once per run, however often asked.
    static void shutdownWithApplication();

    // Runs what is queued and ends the thread; the next job starts it again.
    static void _restartForTests();
    // The writer waits this long before each job (a test's slow disk).
    static void _slowWritesForTests(std::chrono::milliseconds delay);
    // While held, the writer starts no job (a test looks at what is still queued). Reads that
    // wait for a queued job, flush and shutdown must not be called while held.
    static void _holdForTests(bool hold);
};
