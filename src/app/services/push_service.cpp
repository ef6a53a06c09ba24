/*
 * Keeps the flag that init sets, and has the backend drop the stored push token before clearToken
 * removes it locally.
 */
#include "app/services/push_service.h"

#include "app/services/api_services/bildirim_api_service.h"
#include "platform/storage/preferences.h"

void PushService::init()
{
    _initialised = true;
}

QCoro::Task<bool> PushService::clearToken()
{
    const QString key = QString::fromLatin1(kTokenPreference);
    const QString token = Preferences::getString(key).value_or(QString());
    // An empty stored value counts as no token, so no request is made.
    if (token.isEmpty())
        co_return true;
    const bool ok = co_await BildirimApiService::pushSil(token);
    if (ok)
        Preferences::remove(key);
    co_return ok;
}
