/*
 * Fetches the guidance notes of one child with a GET that carries the child's id.
 */
#include "app/services/api_services/rehberlik_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> RehberlikApiService::veliList(int cocukId)
{
    return ApiBase::get(QStringLiteral("rehberlik/veli_list"), Keys().put("cocuk_id", cocukId));
}
