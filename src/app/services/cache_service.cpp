#include "app/services/cache_service.h"

#include "app/core/network/json_parse.h"
#include "app/services/api_services/api_base.h"
#include "platform/log/dev_log.h"
#include "platform/storage/box_store.h"

#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::shared_ptr<Box> g_box;
bool g_attempted = false;

// False when the value holds a number that JSON cannot carry.
bool encodable(const boost::json::value &root)
{
    std::vector<const boost::json::value *> pending{&root};
    while (!pending.empty()) {
        const boost::json::value *v = pending.back();
        pending.pop_back();
        switch (v->kind()) {
        case boost::json::kind::double_:
            if (!std::isfinite(v->get_double()))
                return false;
            break;
        case boost::json::kind::array:
            for (const auto &item : v->get_array())
                pending.push_back(&item);
            break;
        case boost::json::kind::object:
            for (const auto &member : v->get_object())
                pending.push_back(&member.value());
            break;
        default:
            break;
        }
    }
    return true;
}

// The stored entry as an object; a text value holding JSON is read too.
std::optional<boost::json::object> entryObject(std::optional<boost::json::value> stored, const boost::json::storage_ptr &storage)
{
    if (!stored)
        return std::nullopt;
    if (auto *o = stored->if_object())
        return std::move(*o);
    if (const auto *s = stored->if_string()) {
        if (auto parsed = JsonReader::parse(std::string_view(s->data(), s->size()), nullptr, storage)) {
            if (auto *o = parsed->if_object())
                return std::move(*o);
        }
    }
    return std::nullopt;
}

std::string nowText()
{
    return FetchTime::toLocalIso(FetchTime::now()).toStdString();
}

// One change the GUI thread asked for, stored by the writer in the order asked.
struct Job {
    enum Kind { Put, Touch, Remove, RemovePrefix, Clear };
    Kind kind = Put;
    QString key;   // the prefix of a RemovePrefix
    std::shared_ptr<const boost::json::value> value;
    std::string fa;
    std::string su;   // empty: none
    std::shared_ptr<Box> box;
    quint64 seq = 0;

    bool concerns(const QString &k) const
    {
        switch (kind) {
        case RemovePrefix:
            return k.startsWith(key);
        case Clear:
            return true;
        default:
            return k == key;
        }
    }
};

void logWriter(const QString &message)
{
    DevLog::log(message, QStringLiteral("CacheService"), 900);
}

// {"v":…,"fa":…,"su":…}, written straight from the shared value.
std::string entryText(const Job &job, bool *finite)
{
    std::string out;
    out.reserve(64);
    out += "{\"v\":";
    JsonWriter::append(out, job.value ? *job.value : boost::json::value(), finite);
    out += ",\"fa\":";
    JsonWriter::append(out, boost::json::string(job.fa));
    if (!job.su.empty()) {
        out += ",\"su\":";
        JsonWriter::append(out, boost::json::string(job.su));
    }
    out += '}';
    return out;
}

void perform(Job &job)
{
    Box &box = *job.box;
    switch (job.kind) {
    case Job::Put: {
        bool finite = true;
        const std::string text = entryText(job, &finite);
        if (!finite)
            logWriter(QStringLiteral("refused to cache ") + job.key + QStringLiteral(": a number is not finite"));
        else if (!box.putText(job.key, text))
            logWriter(QStringLiteral("could not cache ") + job.key);
        break;
    }
    case Job::Touch:
        box.setMark(job.key, job.fa);
        break;
    case Job::Remove:
        box.remove(job.key);
        break;
    case Job::RemovePrefix: {
        for (const QString &key : box.keys()) {
            if (key.startsWith(job.key))
                box.remove(key);
        }
        break;
    }
    case Job::Clear:
        box.clear();
        break;
    }
}

// The writer thread and its queue. A job stays queued while it runs, so that a read of its
// key still waits for it.
class Writer {
public:
    ~Writer() { stop(false); }

    void push(Job job)
    {
        std::unique_lock lock(m_mutex);
        if (m_inline) {
            lock.unlock();
            perform(job);
            return;
        }
        job.seq = ++m_queued;
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_wake.notify_one();
    }

    // Until no queued change concerns `key`.
    void waitFor(const QString &key)
    {
        std::unique_lock lock(m_mutex);
        quint64 last = 0;
        for (const Job &job : m_jobs) {
            if (job.concerns(key))
                last = job.seq;
        }
        if (last)
            m_done.wait(lock, [&] { return m_stored >= last; });
    }

    void flush()
    {
        std::unique_lock lock(m_mutex);
        const quint64 last = m_queued;
        m_done.wait(lock, [&] { return m_stored >= last; });
    }

    // Stores what is queued and ends the thread; with `inlineAfter` later jobs run at once.
    void stop(bool inlineAfter)
    {
        std::thread thread;
        {
            std::unique_lock lock(m_mutex);
            m_stopping = true;
            m_wake.notify_one();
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

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty())
                return;   // stopping, and nothing left to store
            Job job = m_jobs.front();
            // The queued copy keeps what a read asks about; the value leaves it, so that it
            // is freed below, outside the lock.
            m_jobs.front().value.reset();
            const auto delay = m_delay;
            lock.unlock();
            if (delay.count() > 0)
                std::this_thread::sleep_for(delay);
            perform(job);
            job = Job();   // the value is freed here, not on the GUI thread
            lock.lock();
            m_stored = m_jobs.front().seq;
            m_jobs.pop_front();
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Job> m_jobs;
    quint64 m_queued = 0;
    quint64 m_stored = 0;
    std::thread m_thread;
    bool m_stopping = false;
    bool m_inline = false;
    std::chrono::milliseconds m_delay{0};
};

Writer &writer()
{
    static Writer w;
    return w;
}

void queue(Job::Kind kind, const QString &key, std::string fa = {})
{
    Job job;
    job.kind = kind;
    job.key = key;
    job.fa = std::move(fa);
    job.box = g_box;
    writer().push(std::move(job));
}

} // namespace

void CacheService::init()
{
    if (g_box || g_attempted)
        return;
    g_attempted = true;
    static const bool postRoutine = [] {
        // Pending writes are stored before the program ends.
        qAddPostRoutine(&CacheService::shutdown);
        return true;
    }();
    (void)postRoutine;
    QString error;
    g_box = BoxStore::open(QString::fromLatin1(kBoxName), &error);
    if (!g_box)
        DevLog::log(QStringLiteral("CacheService.init failed, cache off: ") + error,
                    QStringLiteral("CacheService"), 900);
}

bool CacheService::isOpen()
{
    return g_box != nullptr;
}

void CacheService::flush()
{
    writer().flush();
}

void CacheService::shutdown()
{
    writer().stop(true);
}

void CacheService::_resetForTests()
{
    writer().stop(false);
    writer().setDelay(std::chrono::milliseconds(0));
    g_box.reset();
    g_attempted = false;
}

void CacheService::_slowWritesForTests(std::chrono::milliseconds delay)
{
    writer().setDelay(delay);
}

namespace {

CacheEntry entryOf(boost::json::object stored, std::string_view touchedAt)
{
    // Moved by construction, which keeps the value in the memory it was parsed into (an
    // assignment would copy it into the default resource).
    auto *v = stored.if_contains("v");
    CacheEntry entry{v ? boost::json::value(std::move(*v)) : boost::json::value(stored.storage())};
    if (const auto *fa = stored.if_contains("fa")) {
        entry.fa = FetchTime::parse(JsonParse::textForm(*fa)).value_or(FetchInstant{});
    }
    // A "not modified" answer renews the time beside the text; the later of the two counts.
    if (!touchedAt.empty()) {
        if (auto touched = FetchTime::parse(QString::fromUtf8(touchedAt.data(), qsizetype(touchedAt.size()))))
            entry.fa = std::max(entry.fa, *touched);
    }
    if (const auto *su = stored.if_contains("su"))
        if (!su->is_null())
            entry.su = JsonParse::textForm(*su);
    return entry;
}

} // namespace

std::optional<CacheEntry> CacheService::read(const QString &key)
{
    std::optional<CachedText> stored = readText(key);
    if (!stored)
        return std::nullopt;
    return parseEntry(*stored);
}

std::optional<CachedText> CacheService::readText(const QString &key)
{
    if (!g_box)
        return std::nullopt;
    writer().waitFor(key);
    std::optional<Box::Stored> stored = g_box->getStored(key);
    if (!stored)
        return std::nullopt;
    return CachedText{std::move(stored->text), std::move(stored->mark)};
}

std::optional<CacheEntry> CacheService::parseEntry(const CachedText &stored, boost::json::storage_ptr storage)
{
    std::optional<boost::json::object> object = entryObject(JsonReader::parse(stored.text, nullptr, storage), storage);
    if (!object)
        return std::nullopt;
    return entryOf(std::move(*object), stored.touchedAt);
}

bool CacheService::write(const QString &key, const boost::json::value &value,
                         const std::optional<QString> &serverUpdatedAt)
{
    if (!g_box || ApiBase::loggingOut)
        return true;
    if (!encodable(value))
        return false;
    write(key, std::make_shared<const boost::json::value>(value), serverUpdatedAt);
    return true;
}

void CacheService::write(const QString &key, std::shared_ptr<const boost::json::value> value,
                         const std::optional<QString> &serverUpdatedAt)
{
    if (!g_box || ApiBase::loggingOut || !value)
        return;
    Job job;
    job.kind = Job::Put;
    job.key = key;
    job.value = std::move(value);
    job.fa = nowText();
    if (serverUpdatedAt && !serverUpdatedAt->isEmpty())
        job.su = serverUpdatedAt->toStdString();
    job.box = g_box;
    writer().push(std::move(job));
}

void CacheService::touch(const QString &key)
{
    if (!g_box || ApiBase::loggingOut)
        return;
    queue(Job::Touch, key, nowText());
}

void CacheService::remove(const QString &key)
{
    if (g_box)
        queue(Job::Remove, key);
}

void CacheService::removePrefix(const QString &prefix)
{
    if (g_box)
        queue(Job::RemovePrefix, prefix);
}

void CacheService::clear()
{
    if (g_box)
        queue(Job::Clear, QString());
}
