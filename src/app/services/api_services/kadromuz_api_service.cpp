/*
 * Lists the staff showcase, changes one person's entry and stores the display order, each through
 * a single ApiBase call.
 */
#include "app/services/api_services/kadromuz_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> KadromuzApiService::list(std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("kadromuz/list"), Keys().putIf("since", since));
}

QCoro::Task<ApiResponse> KadromuzApiService::update(int userId, std::optional<bool> gizle, std::optional<QString> unvan)
{
    Keys b;
    b.put("user_id", userId);
    // This tests whether a choice was given, not its value: false is sent too and shows the person
    // again, while an absent gizle leaves the key out.
    if (gizle)
        b.put("kadromuz_gizle", ApiKeys::flag(*gizle));
    b.putIf("kadromuz_unvan", unvan);
    return ApiBase::post(QStringLiteral("kadromuz/update"), b.take());
}

QCoro::Task<ApiResponse> KadromuzApiService::reorder(QList<int> order)
{
    return ApiBase::post(QStringLiteral("kadromuz/reorder"), Keys().put("order", order));
}
