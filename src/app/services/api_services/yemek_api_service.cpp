/*
 * Reads and saves meal menus by day, by month and as a weekly template, each through one ApiBase
 * request. Days are addressed by "tarih" and months by "ay", and the rows of the bulk calls are
 * passed on as the caller built them, with no check here.
 */
#include "app/services/api_services/yemek_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> YemekApiService::get(QString tarih, std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("yemek/get"), Keys().put("tarih", tarih).putIf("since", since));
}

QCoro::Task<ApiResponse> YemekApiService::liste(QString ay, std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("yemek/liste"), Keys().put("ay", ay).putIf("since", since));
}

QCoro::Task<ApiResponse> YemekApiService::kaydet(QString tarih, std::optional<QString> kahvalti,
                                                 std::optional<QString> ogle, std::optional<QString> ikindi,
                                                 std::optional<QString> notlar)
{
    // The meals and the note use putOrNull rather than putIf, so a save describes the full day:
    // with only ogle given, kahvalti, ikindi and notlar still travel as null instead of being left
    // out.
    return ApiBase::post(QStringLiteral("yemek/kaydet"), Keys()
                                                             .put("tarih", tarih)
                                                             .putOrNull("kahvalti", kahvalti)
                                                             .putOrNull("ogle", ogle)
                                                             .putOrNull("ikindi", ikindi)
                                                             .putOrNull("notlar", notlar));
}

QCoro::Task<ApiResponse> YemekApiService::topluKaydet(QString ay, boost::json::array gunler)
{
    return ApiBase::post(QStringLiteral("yemek/toplu_kaydet"), Keys().put("ay", ay).put("gunler", gunler));
}

QCoro::Task<ApiResponse> YemekApiService::sablonGet()
{
    return ApiBase::get(QStringLiteral("yemek/sablon_get"));
}

QCoro::Task<ApiResponse> YemekApiService::sablonKaydet(bool aktif, boost::json::array sablon)
{
    // The switch goes through ApiKeys::flag, so it takes that helper's form instead of a plain
    // JSON bool.
    return ApiBase::post(QStringLiteral("yemek/sablon_kaydet"), Keys().put("aktif", ApiKeys::flag(aktif)).put("sablon", sablon));
}
