/*
 * Reads incident records by child or for the nursery, and saves, deletes or confirms them, through
 * a single ApiBase request per call. The caller awaits the returned task; no state is held between
 * calls.
 */
#include "app/services/api_services/olay_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> OlayApiService::list(int cocukId)
{
    return ApiBase::get(QStringLiteral("olay/list"), Keys().put("cocuk_id", cocukId));
}

QCoro::Task<ApiResponse> OlayApiService::kresListe(bool bekleyen)
{
    Keys q;
    // The key is present only when the filter is on. With false the request has no keys at all,
    // rather than bekleyen=0.
    if (bekleyen)
        q.put("bekleyen", 1);
    return ApiBase::get(QStringLiteral("olay/kres_liste"), q.take());
}

// Absent optionals such as id or yer are left out, with one exception: veliBilgilendirildi falls
// back to false and is always sent. A caller that leaves it unset while saving an existing record
// therefore sends the same flag as an explicit false.
QCoro::Task<ApiResponse> OlayApiService::kaydet(KaydetArgs a)
{
    return ApiBase::post(QStringLiteral("olay/kaydet"), Keys()
                                                            .putIf("id", a.id)
                                                            .put("cocuk_id", a.cocukId)
                                                            .put("baslik", a.baslik)
                                                            .put("tarih", a.tarih)
                                                            .put("saat", a.saat)
                                                            .put("tip", a.tip)
                                                            .put("siddet", a.siddet)
                                                            .putIf("aciklama", a.aciklama)
                                                            .putIf("mudahale", a.mudahale)
                                                            .putIf("yer", a.yer)
                                                            .put("veli_bilgilendirildi",
                                                                 ApiKeys::flag(a.veliBilgilendirildi.value_or(false))));
}

QCoro::Task<ApiResponse> OlayApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("olay/sil"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> OlayApiService::onayla(int id)
{
    return ApiBase::post(QStringLiteral("olay/onayla"), Keys().put("id", id));
}
