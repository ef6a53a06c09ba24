/*
 * Sends list, create, update and delete requests for registers that share one set of endpoints.
 * `tip` picks the register when listing or creating; afterwards a row is addressed by its id
 * alone.
 */
#include "app/services/api_services/kres_genel_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> KresGenelApiService::list(QString tip)
{
    return ApiBase::get(QStringLiteral("kres/genel/list"), Keys().put("tip", tip));
}

QCoro::Task<ApiResponse> KresGenelApiService::create(QString tip, boost::json::object veri)
{
    // The free fields are nested under "veri", so a field that happens to be called "tip" or "id"
    // cannot collide with the request's own keys.
    return ApiBase::post(QStringLiteral("kres/genel/create"), Keys().put("tip", tip).put("veri", veri));
}

QCoro::Task<ApiResponse> KresGenelApiService::update(int id, boost::json::object veri)
{
    return ApiBase::post(QStringLiteral("kres/genel/update"), Keys().put("id", id).put("veri", veri));
}

QCoro::Task<ApiResponse> KresGenelApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("kres/genel/delete"), Keys().put("id", id));
}
