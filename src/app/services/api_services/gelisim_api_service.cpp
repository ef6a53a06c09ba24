/*
 * Handles development reports and the nursery's completion figures. The report calls only build a
 * Keys set and return the raw ApiResponse task, whereas tamamlanmaOzeti awaits the answer itself
 * and turns it into a GelisimTamamlanmaOzet. Saving has two forms on the same path, which differ
 * in whether an absent field is left out or sent as null.
 */
#include "app/services/api_services/gelisim_api_service.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;
using namespace ModelOkuma;

// Builds the summary from the answer's data, with 0 for a figure that is missing.
GelisimTamamlanmaOzet GelisimTamamlanmaOzet::fromJson(const boost::json::object &j)
{
    GelisimTamamlanmaOzet r;
    r._toplamCocuk = typedInt(j, "toplam_cocuk", 0);
    r._raporlu = typedInt(j, "raporlu", 0);
    r._oran = typedDecimal(j, "oran", 0.0);
    // These two values are read and dropped. The summary does not keep them, but a wrong kind in
    // the count still makes the whole record fail instead of passing unnoticed.
    text(j, "donem");
    typedInt(j, "eksik", 0);
    return r;
}

QCoro::Task<std::optional<GelisimTamamlanmaOzet>> GelisimApiService::tamamlanmaOzeti()
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("gelisim/tamamlanma"), boost::json::object());
    // A failed call gives no summary, so the caller can tell it from a nursery that really stands
    // at 0 reports. An error thrown while reading the data is not caught here and reaches whoever
    // awaits the task.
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
    // Clearing needs both an id and the flag, since a new report has no old values to remove. Take
    // a change to report 7 with dil 4 and no sosyal: this branch sends dil as 4 and sosyal as
    // null, while the one below sends dil and leaves sosyal out. The pdf_url is left out when
    // absent in both forms, so clearing the other fields never sends a null for the document. A
    // new report field has to be added to both lists.
    if (a.id && a.bosOlanlariTemizle) {
        return ApiBase::post(QStringLiteral("gelisim/kaydet"), Keys()
                                                                   .put("id", *a.id)
                                                                   .put("cocuk_id", a.cocukId)
                                                                   .put("tarih", a.tarih)
                                                                   .put("baslik", a.baslik)
                                                                   .putOrNull("donem", a.donem)
                                                                   .putOrNull("dil", a.dil)
                                                                   .putOrNull("sosyal", a.sosyal)
                                                                   .putOrNull("motor", a.motor)
                                                                   .putOrNull("bilissel", a.bilissel)
                                                                   .putOrNull("ozbakim", a.ozbakim)
                                                                   .putOrNull("genel_yorum", a.genelYorum)
                                                                   .putOrNull("oneriler", a.oneriler)
                                                                   .putIf("pdf_url", a.pdfUrl));
    }
    // Also taken when the flag is set but there is no id; the flag then has no effect.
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
