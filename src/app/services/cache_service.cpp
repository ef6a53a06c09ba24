/*
 * Keeps JSON entries in a box on disk, with changes made on a writer thread and reads on the
 * calling one. init() has to open the box first; without it reads find nothing and changes are
 * dropped. A change is checked, stamped with the time and queued, and the writer later builds the
 * text and stores it. A read waits for queued changes to its key, fetches the text and parses it,
 * taking the later of the written and the renewed time.
 */
#include "app/services/cache_service.h"

#include "app/records/json_parse.h"
#include "app/services/api_services/api_base.h"
#include "platform/log/dev_log.h"
#include "platform/storage/box_store.h"
#include "platform/storage/box_writer.h"

#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Null means the cache is off, which the reading and changing methods check first. g_attempted
// stays true after a failed open, so init() does not try again.
std::shared_ptr<Box> g_box;
bool g_attempted = false;

// False when the value holds a number that JSON cannot carry.
bool encodable(const boost::json::value &root)
{
    // An explicit stack instead of recursion, so deep nesting cannot exhaust the call stack. The
    // pointers stay valid because root is not changed during the walk.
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
    // Moving the object out keeps it in the memory resource it was parsed into.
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

void logWriter(const QString &message)
{
    DevLog::log(message, QStringLiteral("CacheService"), 900);
}

// {"v":…,"fa":…,"su":…}, written straight from the shared value.
std::string entryText(const boost::json::value &value, const std::string &fa, const std::string &su, bool *finite)
{
    std::string out;
    out.reserve(64);
    out += "{\"v\":";
    JsonWriter::append(out, value, finite);
    out += ",\"fa\":";
    JsonWriter::append(out, boost::json::string(fa));
    if (!su.empty()) {
        out += ",\"su\":";
        JsonWriter::append(out, boost::json::string(su));
    }
    // An empty su leaves the key out, giving for example {"v":[1],"fa":"…"}. The text is only fit
    // to store if finite is still true afterwards.
    out += '}';
    return out;
}

// Queues one change of the box to the writer thread, which stores the changes in the order asked.
void queue(const QString &key, BoxWriter::Job::Scope scope, std::function<void(Box &)> run)
{
    // The scope tells which keys a change concerns: one key, all keys under a prefix, or the whole
    // box. Reads depend on it to know what to wait for.
    BoxWriter::push({g_box, key, scope, std::move(run)});
}

} // namespace

void CacheService::init()
{
    if (g_box || g_attempted)
        return;
    g_attempted = true;
    BoxWriter::shutdownWithApplication();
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
    BoxWriter::flush();
}

void CacheService::shutdown()
{
    BoxWriter::shutdown();
}

void CacheService::_resetForTests()
{
    // The writer is restarted first because that stores what is queued, which still needs the box
    // released below.
    BoxWriter::_restartForTests();
    BoxWriter::_slowWritesForTests(std::chrono::milliseconds(0));
    g_box.reset();
    g_attempted = false;
}

void CacheService::_slowWritesForTests(std::chrono::milliseconds delay)
{
    BoxWriter::_slowWritesForTests(delay);
}

namespace {

CacheEntry entryOf(boost::json::object stored, std::string_view touchedAt)
{
    // Moved by construction, which keeps the value in the memory it was parsed into (an
    // assignment would copy it into the default resource).
    auto *v = stored.if_contains("v");
    CacheEntry entry{v ? boost::json::value(std::move(*v)) : boost::json::value(stored.storage())};
    if (const auto *fa = stored.if_contains("fa")) {
        // An unreadable time becomes the epoch, so the entry counts as very old rather than being
        // lost.
        entry.fa = FetchTime::parse(JsonParse::textForm(*fa)).value_or(FetchInstant{});
    }
    // A "not modified" answer renews the time beside the text; the later of the two counts.
    if (!touchedAt.empty()) {
        // With fa at 10:00 and a renewal at 10:05 the entry counts from 10:05; a renewal older
        // than the text cannot set it back.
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
    // Must come before the fetch, or a read right after a write could return the old text. It may
    // block the calling thread.
    BoxWriter::waitFor(g_box.get(), key);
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
    // Checked before the value is, so a NaN gives true while the cache is off and false only when
    // it would really be stored.
    if (!g_box || ApiBase::loggingOut)
        return true;
    if (!encodable(value))
        return false;
    // The copy lets the caller go on changing its value while the writer reads this one.
    write(key, std::make_shared<const boost::json::value>(value), serverUpdatedAt);
    return true;
}

void CacheService::write(const QString &key, std::shared_ptr<const boost::json::value> value,
                         const std::optional<QString> &serverUpdatedAt)
{
    if (!g_box || ApiBase::loggingOut || !value)
        return;
    // Taken when the write is asked for, so a slow writer does not make the data look fresher than
    // it is.
    std::string fa = nowText();
    std::string su;
    if (serverUpdatedAt && !serverUpdatedAt->isEmpty())
        su = serverUpdatedAt->toStdString();
    queue(key, BoxWriter::Job::Key, [key, value = std::move(value), fa = std::move(fa), su = std::move(su)](Box &box) {
        bool finite = true;
        const std::string text = entryText(*value, fa, su, &finite);
        // The text is dropped before the box is touched, so an earlier entry under this key stays
        // as it was.
        if (!finite)
            logWriter(QStringLiteral("refused to cache ") + key + QStringLiteral(": a number is not finite"));
        else if (!box.putText(key, text))
            logWriter(QStringLiteral("could not cache ") + key);
    });
}

void CacheService::touch(const QString &key)
{
    if (!g_box || ApiBase::loggingOut)
        return;
    // Only the mark beside the text is set, which spares rewriting a large entry; entryOf() merges
    // the two times.
    queue(key, BoxWriter::Job::Key, [key, fa = nowText()](Box &box) { box.setMark(key, fa); });
}

void CacheService::remove(const QString &key)
{
    if (g_box)
        queue(key, BoxWriter::Job::Key, [key](Box &box) { box.remove(key); });
}

void CacheService::removePrefix(const QString &prefix)
{
    if (!g_box)
        return;
    // The keys are listed inside the job, so entries from writes queued earlier are found too. An
    // empty prefix matches every key.
    queue(prefix, BoxWriter::Job::Prefix, [prefix](Box &box) {
        for (const QString &key : box.keys()) {
            if (key.startsWith(prefix))
                box.remove(key);
        }
    });
}

void CacheService::clear()
{
    // No check for logging out here, so the cache can be emptied during it, and writes queued
    // before are stored first and then cleared.
    if (g_box)
        queue(QString(), BoxWriter::Job::All, [](Box &box) { box.clear(); });
}
