#include "app/services/api_services/gelisim_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> GelisimApiService::list(std::optional<int> cocukId, std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("gelisim/list"), Keys().putIf("cocuk_id", cocukId).putIf("since", since));
}

QCoro::Task<ApiResponse> GelisimApiService::kaydet(KaydetArgs a)
{
    return ApiBase::post(QStringLiteral("gelisim/kaydet"), Keys()
                                                               .putIf("id", a.id)
                                                               .put("cocuk_id", a.cocukId)
                                                               .put("tarih", a.tarih)
                                                               .put("baslik", a.baslik)
                                                               .putIf("donem", a.donem)
                                                               .putIf("dil", a.dil)
                                                               .putIf("sosyal", a.sosyal)
                                                               .putIf("motor", a.motor)
                                                               .putIf("bilissel", a.bilissel)
                                                               .putIf("ozbakim", a.ozbakim)
                                                               .putIf("genel_yorum", a.genelYorum)
                                                               .putIf("oneriler", a.oneriler)
                                                               .putIf("pdf_url", a.pdfUrl));
}

QCoro::Task<ApiResponse> GelisimApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("gelisim/sil"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> GelisimApiService::onayla(int id)
{
    return ApiBase::post(QStringLiteral("gelisim/onayla"), Keys().put("id", id));
}
