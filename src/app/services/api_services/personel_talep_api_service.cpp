/*
 * Carries staff requests and the answers to them between the app and the backend through ApiBase,
 * reading with GET and creating, answering and cancelling with POST. The methods don't await the
 * answer; they hand back the task ApiBase returns, so reading the ApiResponse is left to the
 * caller.
 */
#include "app/services/api_services/personel_talep_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> PersonelTalepApiService::list()
{
    return ApiBase::get(QStringLiteral("ogretmen/talep/list"));
}

QCoro::Task<ApiResponse> PersonelTalepApiService::olustur(QString tip, QString baslik, std::optional<QString> mesaj,
                                                          std::optional<QString> baslangic, std::optional<QString> bitis)
{
    // putIf leaves out the key of an absent optional, so a request without dates or message sends
    // just `tip` and `baslik`.
    return ApiBase::post(QStringLiteral("ogretmen/talep/olustur"), Keys()
                                                                       .put("tip", tip)
                                                                       .put("baslik", baslik)
                                                                       .putIf("mesaj", mesaj)
                                                                       .putIf("baslangic", baslangic)
                                                                       .putIf("bitis", bitis));
}

QCoro::Task<ApiResponse> PersonelTalepApiService::durum(int id, QString durum, std::optional<QString> yanit)
{
    return ApiBase::post(QStringLiteral("ogretmen/talep/durum"),
                         Keys().put("id", id).put("durum", durum).putIf("yanit", yanit));
}

QCoro::Task<ApiResponse> PersonelTalepApiService::iptal(int id)
{
    return ApiBase::post(QStringLiteral("ogretmen/talep/iptal"), Keys().put("id", id));
}
