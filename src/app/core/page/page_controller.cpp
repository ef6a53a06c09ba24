#include "app/core/page/page_controller.h"

#include "app/modules/ortak/models/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/cache_service.h"
#include "platform/log/dev_log.h"

#include <algorithm>

namespace page_detail {

qsizetype recordCount(const boost::json::value &data)
{
    if (const auto *a = data.if_array())
        return qsizetype(a->size());
    qsizetype most = 0;
    if (const auto *o = data.if_object()) {
        for (const auto &member : *o) {
            if (const auto *a = member.value().if_array())
                most = std::max(most, qsizetype(a->size()));
        }
    }
    return most;
}

qsizetype &workerThreshold()
{
    // Below this a conversion takes well under a millisecond; the hop to a worker costs more.
    static qsizetype threshold = 200;
    return threshold;
}

qsizetype &workerBytes()
{
    // About a hundred records: parsing and converting them takes about a millisecond.
    static qsizetype bytes = 32 * 1024;
    return bytes;
}

void prepareWorkers()
{
    // Made on first use and logged when the override is refused: first use belongs here.
    (void)ModelOkuma::backendOrigin();
}

QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void logFailure(const QString &area, const QString &what)
{
    DevLog::log(QStringLiteral("load failed: ") + what, area, 900);
}

std::optional<std::string> cacheReadText(const QString &key)
{
    return CacheService::readText(key);
}

bool cacheParse(std::string_view text, boost::json::value &data, FetchInstant &fetchedAt)
{
    std::optional<CacheEntry> entry = CacheService::parseEntry(text);
    if (!entry || entry->v.is_null())
        return false;
    fetchedAt = entry->fa;
    data = std::move(entry->v);
    return true;
}

void cacheWrite(const QString &key, const ApiResponse &response)
{
    std::optional<QString> stamp;
    if (const auto *data = response.data.if_object()) {
        if (const auto *su = data->if_contains("_su"); su && !su->is_null())
            stamp = JsonParse::textForm(*su);
    }
    if (!CacheService::write(key, response.data, stamp))
        DevLog::log(QStringLiteral("could not cache ") + key, QStringLiteral("PageController"), 900);
}

void cacheTouch(const QString &key)
{
    if (!key.isEmpty())
        CacheService::touch(key);
}

bool saysNotModified(const ApiResponse &response)
{
    if (response.notModified)
        return true;
    const auto *data = response.data.if_object();
    const auto *flag = data ? data->if_contains("not_modified") : nullptr;
    return flag && flag->is_bool() && flag->get_bool();
}

int logoutGeneration()
{
    return ApiBase::logoutGeneration;
}

} // namespace page_detail

QCoro::Task<> PageController::tazeleImpl()
{
    auto self = keepAlive();
    if (isClosed())
        co_return;
    co_await reload();
}

void PageController::retry()
{
    if (!isClosed())
        spawn(reload());
}

void PageController::joinRefresh(const RefreshKey &key)
{
    RefreshRegistry::kaydet(key, this);
    // Leaves only its own place: a newer page may have taken the key meanwhile.
    own(Subscription([this, key] {
        if (RefreshRegistry::sayfa(key) == this)
            RefreshRegistry::sil(key);
    }));
}
