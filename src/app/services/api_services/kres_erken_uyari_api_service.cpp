#include "app/services/api_services/kres_erken_uyari_api_service.h"

#include "app/modules/ortak/models/model_okuma.h"
#include "app/services/api_services/api_base.h"

using namespace ModelOkuma;

namespace {

qint64 tam(const boost::json::object &j, std::string_view k) { return typedInt(j, k, 0); }
double ondalik(const boost::json::object &j, std::string_view k) { return typedDecimal(j, k, 0.0); }

// Nested objects never fail: anything but an object reads as an empty one.
boost::json::object nesne(const boost::json::object &j, std::string_view k)
{
    const Field f = field(j, k);
    if (f.present()) {
        if (const auto *o = f.value->if_object())
            return *o;
    }
    return {};
}

} // namespace

ErkenUyariOzet ErkenUyariOzet::fromJson(const boost::json::object &j)
{
    ErkenUyariOzet r;
    r._devamsizlikRiski = tam(j, "devamsizlik_riski");
    r._odemeRiski = tam(j, "odeme_riski");
    r._churnRiski = tam(j, "churn_riski");
    r._toplamGeciken = ondalik(j, "toplam_geciken");
    return r;
}

DevamsizlikRisk DevamsizlikRisk::fromJson(const boost::json::object &j)
{
    DevamsizlikRisk r;
    r._ad = text(j, "ad");
    r._gunYok = tam(j, "gun_yok");
    r._toplam = tam(j, "toplam");
    r._oran = ondalik(j, "oran");
    tam(j, "cocuk_id");
    return r;
}

OdemeRisk OdemeRisk::fromJson(const boost::json::object &j)
{
    OdemeRisk r;
    r._ad = text(j, "ad");
    r._gecikenTutar = ondalik(j, "geciken_tutar");
    r._gecikmeGun = tam(j, "gecikme_gun");
    tam(j, "geciken_adet");
    tam(j, "cocuk_id");
    return r;
}

ChurnRisk ChurnRisk::fromJson(const boost::json::object &j)
{
    ChurnRisk r;
    r._ad = text(j, "ad");
    tam(j, "cocuk_id");
    return r;
}

ErkenUyari ErkenUyari::fromJson(const boost::json::object &j)
{
    ErkenUyari r;
    r._devamsizlik = lenientRecordList<DevamsizlikRisk>(j, "devamsizlik");
    r._odeme = lenientRecordList<OdemeRisk>(j, "odeme");
    r._churn = lenientRecordList<ChurnRisk>(j, "churn");
    r._ozet = ErkenUyariOzet::fromJson(nesne(j, "ozet"));
    r._not_ = text(j, "not");
    return r;
}

QCoro::Task<std::optional<ErkenUyari>> KresErkenUyariApiService::getir()
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("kres/istatistik/erken_uyari.php"), boost::json::object());
    if (!r.success)
        co_return std::nullopt;
    co_return ErkenUyari::fromJson(r.dataMap());
}
