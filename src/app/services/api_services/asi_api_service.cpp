/*
 * Builds the query for one child's schedule and passes on ApiBase's task; `since` is sent only
 * when given.
 */
#include "app/services/api_services/asi_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> AsiApiService::list(int cocukId, std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("kres/saglik/asi_takvimi"), Keys().put("cocuk_id", cocukId).putIf("since", since));
}
