/*
 * Asks for a child's media of one day, optionally narrowed by kind, and deletes a single item by
 * its id; both hand the ApiBase task back, so failures are the caller's to check.
 */
#include "app/services/api_services/galeri_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> GaleriApiService::gunMedyalari(int cocukId, QString tarih, std::optional<QString> tip,
                                                        std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("galeri/list"),
                        Keys().put("cocuk_id", cocukId).put("tarih", tarih).putIf("tip", tip).putIf("since", since));
}

QCoro::Task<ApiResponse> GaleriApiService::medyaSil(int id)
{
    return ApiBase::post(QStringLiteral("akis/medya_sil"), Keys().put("id", id));
}
