#include "app/services/cache_service.h"

#include "app/core/network/json_parse.h"
#include "app/services/api_services/api_base.h"
#include "platform/log/dev_log.h"
#include "platform/storage/box_store.h"

#include "platform/json/json_reader.h"

#include <cmath>
#include <memory>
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
std::optional<boost::json::object> entryObject(std::optional<boost::json::value> stored)
{
    if (!stored)
        return std::nullopt;
    if (auto *o = stored->if_object())
        return std::move(*o);
    if (const auto *s = stored->if_string()) {
        if (auto parsed = JsonReader::parse(std::string_view(s->data(), s->size()))) {
            if (auto *o = parsed->if_object())
                return std::move(*o);
        }
    }
    return std::nullopt;
}

std::optional<boost::json::object> storedObject(const QString &key)
{
    if (!g_box)
        return std::nullopt;
    return entryObject(g_box->get(key));
}

boost::json::string nowText()
{
    return boost::json::string(FetchTime::toLocalIso(FetchTime::now()).toStdString());
}

} // namespace

void CacheService::init()
{
    if (g_box || g_attempted)
        return;
    g_attempted = true;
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

void CacheService::_resetForTests()
{
    g_box.reset();
    g_attempted = false;
}

namespace {

CacheEntry entryOf(boost::json::object stored)
{
    CacheEntry entry;
    if (auto *v = stored.if_contains("v"))
        entry.v = std::move(*v);
    if (const auto *fa = stored.if_contains("fa")) {
        entry.fa = FetchTime::parse(JsonParse::textForm(*fa)).value_or(FetchInstant{});
    }
    if (const auto *su = stored.if_contains("su"))
        if (!su->is_null())
            entry.su = JsonParse::textForm(*su);
    return entry;
}

} // namespace

std::optional<CacheEntry> CacheService::read(const QString &key)
{
    std::optional<boost::json::object> stored = storedObject(key);
    if (!stored)
        return std::nullopt;
    return entryOf(std::move(*stored));
}

std::optional<std::string> CacheService::readText(const QString &key)
{
    if (!g_box)
        return std::nullopt;
    return g_box->getText(key);
}

std::optional<CacheEntry> CacheService::parseEntry(std::string_view text)
{
    std::optional<boost::json::object> stored = entryObject(JsonReader::parse(text));
    if (!stored)
        return std::nullopt;
    return entryOf(std::move(*stored));
}

bool CacheService::write(const QString &key, const boost::json::value &value,
                         const std::optional<QString> &serverUpdatedAt)
{
    if (!g_box || ApiBase::loggingOut)
        return true;
    if (!encodable(value))
        return false;
    boost::json::object entry;
    entry.reserve(3);
    entry.emplace("v", value);
    entry.emplace("fa", nowText());
    if (serverUpdatedAt && !serverUpdatedAt->isEmpty())
        entry.emplace("su", serverUpdatedAt->toStdString());
    return g_box->put(key, std::move(entry));
}

void CacheService::touch(const QString &key)
{
    if (!g_box || ApiBase::loggingOut)
        return;
    std::optional<boost::json::object> stored = storedObject(key);
    if (!stored)
        return;
    (*stored)["fa"] = nowText();
    g_box->put(key, std::move(*stored));
}

void CacheService::remove(const QString &key)
{
    if (g_box)
        g_box->remove(key);
}

void CacheService::removePrefix(const QString &prefix)
{
    if (!g_box)
        return;
    QStringList matching;
    for (const QString &key : g_box->keys()) {
        if (key.startsWith(prefix))
            matching.append(key);
    }
    for (const QString &key : matching)
        g_box->remove(key);
}

void CacheService::clear()
{
    if (g_box)
        g_box->clear();
}
