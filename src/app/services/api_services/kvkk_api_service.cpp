/*
 * Lists, creates and withdraws deletion requests, one ApiBase call apiece. Creation takes the
 * child's id and omits an absent gerekce; withdrawal takes the id of the request itself, not the
 * child's.
 */
#include "app/services/api_services/kvkk_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> KvkkApiService::list()
{
    return ApiBase::get(QStringLiteral("cocuklar/kvkk_list"));
}

QCoro::Task<ApiResponse> KvkkApiService::talepOlustur(int cocukId, std::optional<QString> gerekce)
{
    return ApiBase::post(QStringLiteral("kres/cocuk_silme_talebi"), Keys().put("cocuk_id", cocukId).putIf("gerekce", gerekce));
}

QCoro::Task<ApiResponse> KvkkApiService::iptal(int talepId)
{
    return ApiBase::post(QStringLiteral("cocuklar/kvkk_iptal"), Keys().put("talep_id", talepId));
}
