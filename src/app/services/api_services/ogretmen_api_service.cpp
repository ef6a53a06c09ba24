/*
 * Fetches the signed-in teacher's classes by a GET without parameters.
 */
#include "app/services/api_services/ogretmen_api_service.h"

#include "app/services/api_services/api_base.h"

QCoro::Task<ApiResponse> OgretmenApiService::siniflar()
{
    return ApiBase::get(QStringLiteral("ogretmen/siniflar.php"));
}
