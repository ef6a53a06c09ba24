/*
 * Builds the requests for the event calendar: a month's list, saving and deleting an event, and a
 * child's attendance answer. Each method fills a Keys set and returns the ApiBase task untouched,
 * so the caller reads the outcome from the ApiResponse.
 */
#include "app/services/api_services/etkinlik_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> EtkinlikApiService::list(QString ay, std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("etkinlik/list.php"), Keys().put("ay", ay).putIf("since", since));
}

QCoro::Task<ApiResponse> EtkinlikApiService::kaydet(KaydetArgs a)
{
    // Two keys can be sent as null on purpose. An empty saat clears the time, while an absent one
    // is left out. For sinif_id, a class of 4 is sent as 4; without a class, tumKres decides
    // between null, which moves the event to the whole nursery, and leaving the key out.
    return ApiBase::post(QStringLiteral("etkinlik/kaydet.php"), Keys()
                                                                    .putIf("id", a.id)
                                                                    .put("ad", a.ad)
                                                                    .putIf("aciklama", a.aciklama)
                                                                    .put("tarih", a.tarih)
                                                                    .putIf("bitis_tarihi", a.bitisTarihi)
                                                                    .putIfEmptyNull("saat", a.saat)
                                                                    .put("ozel_gun", a.ozelGun ? 1 : 0)
                                                                    .put("tip", a.tip)
                                                                    .putIfOrNull("sinif_id", a.sinifId, a.tumKres));
}

QCoro::Task<ApiResponse> EtkinlikApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("etkinlik/sil.php"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> EtkinlikApiService::katilimVer(int etkinlikId, int cocukId, QString durum)
{
    return ApiBase::post(QStringLiteral("etkinlik/katilim_ver"),
                         Keys().put("etkinlik_id", etkinlikId).put("cocuk_id", cocukId).put("durum", durum));
}
