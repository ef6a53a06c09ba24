/*
 * Lists and processes deletion requests and reads the audit log, handing back the ApiBase task for
 * the caller to await. Reads use GET, the decision on a request uses POST, and absent filters
 * leave their keys out.
 */
#include "app/services/api_services/kres_yonetim_log_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> KresYonetimLogApiService::kvkkList(std::optional<QString> durum)
{
    return ApiBase::get(QStringLiteral("kres/kvkk_list"), Keys().putIf("durum", durum));
}

QCoro::Task<ApiResponse> KresYonetimLogApiService::kvkkIsle(int talepId, QString islem)
{
    return ApiBase::post(QStringLiteral("kres/kvkk_islem"), Keys().put("talep_id", talepId).put("islem", islem));
}

// The filters are optional, but limit and offset are sent on every call. Paging is up to the
// caller: with a limit of 100, the third page needs offset 200, and the filters should stay the
// same between pages.
QCoro::Task<ApiResponse> KresYonetimLogApiService::auditList(std::optional<QString> aksiyon,
                                                             std::optional<QString> tarihBaslangic,
                                                             std::optional<QString> tarihBitis, int limit, int offset)
{
    return ApiBase::get(QStringLiteral("kres/audit_log"), Keys()
                                                              .putIf("tarih_baslangic", tarihBaslangic)
                                                              .putIf("tarih_bitis", tarihBitis)
                                                              .putIf("aksiyon", aksiyon)
                                                              .put("limit", limit)
                                                              .put("offset", offset));
}
