/*
 * Turns calls about a child's temporary pick-up permissions into requests through ApiBase: listing
 * is a GET, creating and cancelling are POSTs. The methods keep no state and hand back ApiBase's
 * task without awaiting it, so the outcome reaches the caller inside the ApiResponse.
 */
#include "app/services/api_services/teslim_izin_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> TeslimIzinApiService::list(int cocukId, bool sadeceGecerli)
{
    Keys q;
    q.put("cocuk_id", cocukId);
    // The key is added only for true. With false the query for child 7 holds cocuk_id 7 alone, not
    // a sadece_gecerli of 0.
    if (sadeceGecerli)
        q.put("sadece_gecerli", "1");
    return ApiBase::get(QStringLiteral("cocuklar/teslim_izin/list"), q.take());
}

QCoro::Task<ApiResponse> TeslimIzinApiService::olustur(OlusturArgs a)
{
    return ApiBase::post(QStringLiteral("cocuklar/teslim_izin/olustur"), Keys()
                                                                             .put("cocuk_id", a.cocukId)
                                                                             .put("ad_soyad", a.adSoyad)
                                                                             .putIf("yakinlik", a.yakinlik)
                                                                             .putIf("telefon", a.telefon)
                                                                             .put("baslangic", a.baslangic)
                                                                             .put("bitis", a.bitis)
                                                                             .putIf("aciklama", a.aciklama));
}

QCoro::Task<ApiResponse> TeslimIzinApiService::iptal(int id)
{
    return ApiBase::post(QStringLiteral("cocuklar/teslim_izin/iptal"), Keys().put("id", id));
}
