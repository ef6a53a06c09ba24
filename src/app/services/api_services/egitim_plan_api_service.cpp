/*
 * Builds the requests for weekly plans and the activities inside them, turning each call into one
 * ApiBase::get or ApiBase::post. The arguments become a Keys set that maps C++ members to wire
 * names, and the task from ApiBase goes straight back to the caller, so success and data are
 * judged there. Nothing is kept between calls: an activity finds its plan through the plan_id it
 * carries. How a key is put decides what an absent value means, so changing put to putIf, or the
 * reverse, changes what the backend is told.
 */
#include "app/services/api_services/egitim_plan_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> EgitimPlanApiService::list(std::optional<int> sinifId, std::optional<QString> since)
{
    // With neither argument given the request carries no filter at all.
    return ApiBase::get(QStringLiteral("egitim_plan/list.php"), Keys().putIf("sinif_id", sinifId).putIf("since", since));
}

QCoro::Task<ApiResponse> EgitimPlanApiService::kaydet(KaydetArgs a)
{
    // Title, start of the week and state are sent on each save, so an edit has to pass them again
    // even when they did not change. The id is left out for a plan that has none yet. An absent
    // optional is not sent, so it cannot be used to clear a stored value.
    return ApiBase::post(QStringLiteral("egitim_plan/kaydet.php"), Keys()
                                                                       .putIf("id", a.id)
                                                                       .put("baslik", a.baslik)
                                                                       .putIf("aciklama", a.aciklama)
                                                                       .put("hafta_baslangic", a.haftaBaslangic)
                                                                       .putIf("hafta_bitis", a.haftaBitis)
                                                                       .putIf("tema", a.tema)
                                                                       .putIf("kazanimlar", a.kazanimlar)
                                                                       .putIf("materyaller", a.materyaller)
                                                                       .put("durum", a.durum)
                                                                       .putIf("sinif_id", a.sinifId));
}

QCoro::Task<ApiResponse> EgitimPlanApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("egitim_plan/sil.php"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> EgitimPlanApiService::aktiviteList(int planId)
{
    return ApiBase::get(QStringLiteral("egitim_plan/aktivite_list.php"), Keys().put("plan_id", planId));
}

QCoro::Task<ApiResponse> EgitimPlanApiService::aktiviteKaydet(AktiviteArgs a)
{
    // The two times have three outcomes where the other optionals have two: absent leaves the key
    // out, an empty string sends null to clear the time, and a text such as "09:30" is sent as it
    // is.
    return ApiBase::post(QStringLiteral("egitim_plan/aktivite_kaydet.php"), Keys()
                                                                                .putIf("id", a.id)
                                                                                .put("plan_id", a.planId)
                                                                                .put("gun", a.gun)
                                                                                .putIfEmptyNull("saat_baslangic", a.saatBaslangic)
                                                                                .putIfEmptyNull("saat_bitis", a.saatBitis)
                                                                                .put("etkinlik_adi", a.etkinlikAdi)
                                                                                .putIf("aciklama", a.aciklama)
                                                                                .put("gelisim_alani", a.gelisimAlani)
                                                                                .putIf("materyal", a.materyal)
                                                                                .putIf("not_alani", a.notAlani)
                                                                                .put("sira", a.sira));
}

QCoro::Task<ApiResponse> EgitimPlanApiService::aktiviteSil(int id)
{
    return ApiBase::post(QStringLiteral("egitim_plan/aktivite_sil.php"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> EgitimPlanApiService::aktiviteUygulandi(int id, bool uygulandi)
{
    // The flag is sent for both values, so the same call also takes the mark back.
    return ApiBase::post(QStringLiteral("egitim_plan/aktivite_uygulandi.php"),
                         Keys().put("id", id).put("uygulandi", ApiKeys::flag(uygulandi)));
}
