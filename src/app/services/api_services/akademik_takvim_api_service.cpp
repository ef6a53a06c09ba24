/*
 * Sends the calendar's read, save and delete calls through ApiBase, which returns the task handed
 * on to the caller. The methods are not coroutines themselves: each request object is complete
 * before its method returns, so nothing refers to the parameters afterwards. Nothing is kept
 * between calls.
 */
#include "app/services/api_services/akademik_takvim_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> AkademikTakvimApiService::list(QString donemYili, std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("akademik_takvim/list.php"), Keys().put("donem_yili", donemYili).putIf("since", since));
}

QCoro::Task<ApiResponse> AkademikTakvimApiService::kaydet(KaydetArgs a)
{
    // One endpoint serves a new entry and a changed one, and the optional id tells them apart. The
    // tum_gun flag is sent even when it was not given: absent and false both go as the flag for
    // false. The two times use putIfEmptyNull, so an empty text clears a stored time, which
    // leaving the key out could not express.
    return ApiBase::post(QStringLiteral("akademik_takvim/kaydet.php"), Keys()
                                                                           .putIf("id", a.id)
                                                                           .put("donem_yili", a.donemYili)
                                                                           .put("baslik", a.baslik)
                                                                           .putIf("aciklama", a.aciklama)
                                                                           .put("baslangic", a.baslangic)
                                                                           .putIf("bitis", a.bitis)
                                                                           .put("tip", a.tip)
                                                                           .put("tum_gun", ApiKeys::flag(a.tumGun.value_or(false)))
                                                                           .putIfEmptyNull("baslangic_saati", a.baslangicSaati)
                                                                           .putIfEmptyNull("bitis_saati", a.bitisSaati)
                                                                           .putIf("sinif_id", a.sinifId));
}

QCoro::Task<ApiResponse> AkademikTakvimApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("akademik_takvim/sil.php"), Keys().put("id", id));
}
