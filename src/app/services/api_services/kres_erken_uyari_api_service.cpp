/*
 * Fetches the early-warning report and turns its JSON into records. getir awaits the answer of
 * yanit, gives nothing back if the call failed, and otherwise passes the data object to
 * ErkenUyari::fromJson, which fills the three risk lists and the summary through their own
 * fromJson functions.
 */
#include "app/services/api_services/kres_erken_uyari_api_service.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"

using namespace ModelOkuma;

// The counts are taken from the answer as sent and not compared with the lists: with "odeme_riski"
// 4 and three payment records, odemeRiski() still gives 4.
ErkenUyariOzet ErkenUyariOzet::fromJson(const boost::json::object &j)
{
    ErkenUyariOzet r;
    r._devamsizlikRiski = typedInt(j, "devamsizlik_riski", 0);
    r._odemeRiski = typedInt(j, "odeme_riski", 0);
    r._churnRiski = typedInt(j, "churn_riski", 0);
    r._toplamGeciken = typedDecimal(j, "toplam_geciken", 0.0);
    return r;
}

DevamsizlikRisk DevamsizlikRisk::fromJson(const boost::json::object &j)
{
    DevamsizlikRisk r;
    r._ad = text(j, "ad");
    r._gunYok = typedInt(j, "gun_yok", 0);
    r._toplam = typedInt(j, "toplam", 0);
    r._oran = typedDecimal(j, "oran", 0.0);
    // The value is dropped, but the call still matters: a "cocuk_id" of the wrong kind throws here
    // just as a stored number would.
    typedInt(j, "cocuk_id", 0);
    return r;
}

OdemeRisk OdemeRisk::fromJson(const boost::json::object &j)
{
    OdemeRisk r;
    r._ad = text(j, "ad");
    r._gecikenTutar = typedDecimal(j, "geciken_tutar", 0.0);
    r._gecikmeGun = typedInt(j, "gecikme_gun", 0);
    // Read only for their kind, like the id above; neither number is kept in the record.
    typedInt(j, "geciken_adet", 0);
    typedInt(j, "cocuk_id", 0);
    return r;
}

ChurnRisk ChurnRisk::fromJson(const boost::json::object &j)
{
    ChurnRisk r;
    r._ad = text(j, "ad");
    typedInt(j, "cocuk_id", 0);
    return r;
}

ErkenUyari ErkenUyari::fromJson(const boost::json::object &j)
{
    ErkenUyari r;
    r._devamsizlik = lenientRecordList<DevamsizlikRisk>(j, "devamsizlik");
    r._odeme = lenientRecordList<OdemeRisk>(j, "odeme");
    r._churn = lenientRecordList<ChurnRisk>(j, "churn");
    r._ozet = ErkenUyariOzet::fromJson(lenientObject(j, "ozet"));
    r._not_ = text(j, "not");
    return r;
}

QCoro::Task<ApiResponse> KresErkenUyariApiService::yanit()
{
    return ApiBase::get(QString::fromLatin1("kres/istatistik/erken_uyari.php"), boost::json::object());
}

QCoro::Task<std::optional<ErkenUyari>> KresErkenUyariApiService::getir()
{
    const ApiResponse r = co_await yanit();
    if (!r.success)
        co_return std::nullopt;
    co_return ErkenUyari::fromJson(r.dataMap());
}
