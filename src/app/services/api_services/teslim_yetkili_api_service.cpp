/*
 * Lists, saves and deletes the persons allowed to collect a child, one request through ApiBase per
 * method. Nothing is kept between calls, and the task is returned unawaited, so a caller learns
 * the outcome from the ApiResponse.
 */
#include "app/services/api_services/teslim_yetkili_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> TeslimYetkiliApiService::list(int cocukId)
{
    return ApiBase::get(QStringLiteral("cocuklar/teslim_yetkili/list"), Keys().put("cocuk_id", cocukId));
}

QCoro::Task<ApiResponse> TeslimYetkiliApiService::kaydet(KaydetArgs a)
{
    // Adding and changing share this endpoint. The id goes through putIf, so an unset a.id asks
    // for a new person.
    return ApiBase::post(QStringLiteral("cocuklar/teslim_yetkili/kaydet"), Keys()
                                                                               .putIf("id", a.id)
                                                                               .put("cocuk_id", a.cocukId)
                                                                               .put("ad_soyad", a.adSoyad)
                                                                               .putIf("yakinlik", a.yakinlik)
                                                                               .putIf("telefon", a.telefon));
}

QCoro::Task<ApiResponse> TeslimYetkiliApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("cocuklar/teslim_yetkili/sil"), Keys().put("id", id));
}
