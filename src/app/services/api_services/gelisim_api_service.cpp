#include "app/services/api_services/gelisim_api_service.h"

#include "app/modules/ortak/models/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;
using namespace ModelOkuma;

GelisimTamamlanmaOzet GelisimTamamlanmaOzet::fromJson(const boost::json::object &j)
{
    GelisimTamamlanmaOzet r;
    r._toplamCocuk = typedInt(j, "toplam_cocuk", 0);
    r._raporlu = typedInt(j, "raporlu", 0);
    r._oran = typedDecimal(j, "oran", 0.0);
    text(j, "donem");
    typedInt(j, "eksik", 0);
    return r;
}

QCoro::Task<std::optional<GelisimTamamlanmaOzet>> GelisimApiService::tamamlanmaOzeti()
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("gelisim/tamamlanma"), boost::json::object());
    if (!r.success)
        co_return std::nullopt;
    co_return GelisimTamamlanmaOzet::fromJson(r.dataMap());
}


QCoro::Task<ApiResponse> GelisimApiService::list(std::optional<int> cocukId, std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("gelisim/list"), Keys().putIf("cocuk_id", cocukId).putIf("since", since));
}

QCoro::Task<ApiResponse> GelisimApiService::kaydet(KaydetArgs a)
{
    Keys keys;
    keys.putIf("id", a.id).put("cocuk_id", a.cocukId).put("tarih", a.tarih).put("baslik", a.baslik).putIf("donem", a.donem);
    for (const auto &[key, puan] : {std::pair<std::string_view, const std::optional<int> *>{"dil", &a.dil},
                                    {"sosyal", &a.sosyal}, {"motor", &a.motor}, {"bilissel", &a.bilissel}, {"ozbakim", &a.ozbakim}}) {
        if (a.puansizlariTemizle) keys.putOrNull(key, *puan);
        else keys.putIf(key, *puan);
    }
    return ApiBase::post(QStringLiteral("gelisim/kaydet"), keys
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
