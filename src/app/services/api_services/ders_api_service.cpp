/*
 * Builds the backend requests for the lesson programme: reads by day, month or weekly template go
 * out as GET, and writes of one lesson, a whole month or the template go out as POST. Each method
 * only arranges its arguments under the backend's keys and returns the ApiBase task, leaving the
 * answer to the caller. Nothing is kept between calls.
 */
#include "app/services/api_services/ders_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> DersApiService::list(QString tarih, ListArgs a)
{
    return ApiBase::get(QStringLiteral("ders/list"),
                        Keys().put("tarih", tarih).putIf("cocuk_id", a.cocukId).putIf("sinif_id", a.sinifId).putIf("since", a.since));
}

QCoro::Task<ApiResponse> DersApiService::liste(QString ay, std::optional<QString> since, std::optional<int> sinifId)
{
    // One letter apart from list: this asks ders/liste for a month such as "2025-03", while list
    // asks ders/list for a day such as "2025-03-14".
    return ApiBase::get(QStringLiteral("ders/liste"), Keys().put("ay", ay).putIf("sinif_id", sinifId).putIf("since", since));
}

QCoro::Task<ApiResponse> DersApiService::kaydet(KaydetArgs a)
{
    // sinif_id has three outcomes: a given class is sent, no class with tumKres goes as null, and
    // no class without tumKres leaves the key out.
    return ApiBase::post(QStringLiteral("ders/kaydet"), Keys()
                                                            .putIf("id", a.id)
                                                            .put("tarih", a.tarih)
                                                            .put("baslik", a.baslik)
                                                            .putIf("aciklama", a.aciklama)
                                                            .putIfEmptyNull("baslangic", a.baslangic)
                                                            .putIfEmptyNull("bitis", a.bitis)
                                                            .putIfOrNull("sinif_id", a.sinifId, a.tumKres)
                                                            .put("sira", a.sira));
}

QCoro::Task<ApiResponse> DersApiService::topluKaydet(QString ay, boost::json::array gunler, std::optional<int> sinifId)
{
    return ApiBase::post(QStringLiteral("ders/toplu_kaydet"),
                         Keys().put("ay", ay).putIf("sinif_id", sinifId).put("gunler", gunler));
}

QCoro::Task<ApiResponse> DersApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("ders/sil"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> DersApiService::sablonGet(std::optional<int> sinifId)
{
    return ApiBase::get(QStringLiteral("ders/sablon_get"), Keys().putIf("sinif_id", sinifId));
}

QCoro::Task<ApiResponse> DersApiService::sablonKaydet(bool aktif, boost::json::array sablon, std::optional<int> sinifId)
{
    // The rows are sent even when aktif is false, so switching the template off still needs the
    // full sablon from the caller.
    return ApiBase::post(QStringLiteral("ders/sablon_kaydet"),
                         Keys().putIf("sinif_id", sinifId).put("aktif", ApiKeys::flag(aktif)).put("sablon", sablon));
}
