/*
 * Lists, saves and deletes the observation notes of a child, each as one ApiBase call whose task
 * goes back to the caller as it is.
 */
#include "app/services/api_services/gozlem_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> GozlemApiService::list(int cocukId)
{
    return ApiBase::get(QStringLiteral("gozlem/list"), Keys().put("cocuk_id", cocukId));
}

// The parameter is spelled not_ because `not` is a reserved operator word in C++; the wire key has
// no underscore. An edit has to pass the stored kategori again, since leaving it absent sends null
// rather than nothing.
QCoro::Task<ApiResponse> GozlemApiService::kaydet(std::optional<int> id, int cocukId, QString not_, QString tarih,
                                                  std::optional<QString> kategori)
{
    return ApiBase::post(QStringLiteral("gozlem/kaydet"), Keys()
                                                              .putIf("id", id)
                                                              .put("cocuk_id", cocukId)
                                                              .put("not", not_)
                                                              .put("tarih", tarih)
                                                              .putOrNull("kategori", kategori));
}

QCoro::Task<ApiResponse> GozlemApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("gozlem/sil"), Keys().put("id", id));
}
