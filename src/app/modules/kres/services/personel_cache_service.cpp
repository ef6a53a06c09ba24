#include "app/modules/kres/services/personel_cache_service.h"

#include "app/modules/ortak/auth/session_hooks.h"
#include "platform/log/dev_log.h"
#include "platform/storage/box_store.h"

namespace {

// One account's staff records go with its session.
const SessionCaches::Entry kClearedWithSession{QStringLiteral("personel"), &PersonelCacheService::clearAll};

std::shared_ptr<Box> &handle()
{
    static std::shared_ptr<Box> box;
    return box;
}
const QString kLog = QStringLiteral("CACHE");
} // namespace

QCoro::Task<> PersonelCacheService::init()
{
    if (handle())
        co_return;
    QString error;
    auto box = BoxStore::open(QString::fromLatin1(kBoxName), &error);
    if (!box) {
        DevLog::log(QStringLiteral("PersonelCache init başarısız — cache devre dışı: ")
                        + (error.isEmpty() ? QStringLiteral("kutu açılamadı") : error),
                    kLog, 900);
        co_return;
    }
    handle() = std::move(box);
    DevLog::log(QStringLiteral("PersonelCache init OK (entries=%1)").arg(handle()->count()), kLog);
}

QCoro::Task<> PersonelCacheService::clearAll()
{
    if (auto box = handle()) {
        if (!box->clear())
            DevLog::log(QStringLiteral("PersonelCache clearAll başarısız"), kLog, 900);
    }
    co_return;
}

bool PersonelCacheService::isOpen()
{
    return handle() != nullptr;
}

std::shared_ptr<Box> PersonelCacheService::box()
{
    return handle();
}

void PersonelCacheService::_resetForTests()
{
    handle().reset();
}
