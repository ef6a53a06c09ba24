/*
 * Sends the requests for activities and for the parents' decisions on them, each as a single
 * ApiBase call whose task goes back to the caller. Saving is the only method with a choice to
 * make: it has two forms of the same request, which differ in how values that were not given are
 * sent. No state is held between calls.
 */
#include "app/services/api_services/aktiviteler_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> AktivitelerApiService::list(std::optional<int> cocukId, std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("aktiviteler/list"), Keys().putIf("cocuk_id", cocukId).putIf("since", since));
}

QCoro::Task<ApiResponse> AktivitelerApiService::istatistik(std::optional<int> aktiviteId)
{
    return ApiBase::get(QStringLiteral("aktiviteler/istatistik"), Keys().putIf("aktivite_id", aktiviteId));
}

QCoro::Task<ApiResponse> AktivitelerApiService::kaydet(KaydetArgs a)
{
    // Both conditions matter. Clearing makes sense only for an activity that already exists, and
    // the check also guards the dereference of a.id below. With konum not given, this form sends
    // konum as null and the stored place is cleared; the other form does not ask for that.
    if (a.id && a.bosOlanlariTemizle) {
        return ApiBase::post(QStringLiteral("aktiviteler/kaydet"), Keys()
                                                                       .put("id", *a.id)
                                                                       .put("ad", a.ad)
                                                                       .putOrNull("aciklama", a.aciklama)
                                                                       .put("tarih", a.tarih)
                                                                       .putOrNull("saat", a.saat)
                                                                       .putOrNull("konum", a.konum)
                                                                       .putOrNull("ucret", a.ucret)
                                                                       .putOrNull("son_onay_tarihi", a.sonOnayTarihi)
                                                                       .putOrNull("sinif_id", a.sinifId));
    }
    // Used for a new activity, and for a change that should keep what was not given. Name and date
    // are sent in both forms, so a caller changing one detail must still fill them in. A field
    // added to KaydetArgs has to be added to both key lists.
    return ApiBase::post(QStringLiteral("aktiviteler/kaydet"), Keys()
                                                                   .putIf("id", a.id)
                                                                   .put("ad", a.ad)
                                                                   .putIf("aciklama", a.aciklama)
                                                                   .put("tarih", a.tarih)
                                                                   .putIf("saat", a.saat)
                                                                   .putIf("konum", a.konum)
                                                                   .putIf("ucret", a.ucret)
                                                                   .putIf("son_onay_tarihi", a.sonOnayTarihi)
                                                                   .putIf("sinif_id", a.sinifId));
}

QCoro::Task<ApiResponse> AktivitelerApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("aktiviteler/sil"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> AktivitelerApiService::kararVer(int aktiviteId, int cocukId, QString durum)
{
    // A decision belongs to a pair of activity and child, so siblings on the same activity need
    // one call each.
    return ApiBase::post(QStringLiteral("aktiviteler/karar_ver"),
                         Keys().put("aktivite_id", aktiviteId).put("cocuk_id", cocukId).put("durum", durum));
}
