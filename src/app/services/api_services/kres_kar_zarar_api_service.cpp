#include "app/services/api_services/kres_kar_zarar_api_service.h"

#include "app/modules/ortak/models/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using namespace ModelOkuma;
using ApiKeys::Keys;

namespace {

double ondalik(const boost::json::object &j, std::string_view k) { return typedDecimal(j, k, 0.0); }

// Nested parts never fail: anything but an object reads as an empty one.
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

KarZararGider KarZararGider::fromJson(const boost::json::object &j)
{
    KarZararGider r;
    r._kalem = ondalik(j, "kalem");
    r._harcama = ondalik(j, "harcama");
    r._maas = ondalik(j, "maas");
    r._toplam = ondalik(j, "toplam");
    return r;
}

KarZararBirim KarZararBirim::fromJson(const boost::json::object &j)
{
    KarZararBirim r;
    r._gelir = ondalik(j, "gelir");
    r._gider = ondalik(j, "gider");
    r._net = ondalik(j, "net");
    return r;
}

NakitAkisAy NakitAkisAy::fromJson(const boost::json::object &j)
{
    NakitAkisAy r;
    r._ay = typedInt(j, "ay", 0);
    r._beklenenGelir = ondalik(j, "beklenen_gelir");
    r._sabitGider = ondalik(j, "sabit_gider");
    r._net = ondalik(j, "net");
    typedInt(j, "yil", 0);
    return r;
}

KarZarar KarZarar::fromJson(const boost::json::object &j)
{
    KarZarar r;
    r._gelir = ondalik(j, "gelir");
    r._verilenIndirim = ondalik(j, "verilen_indirim");
    r._gider = KarZararGider::fromJson(nesne(j, "gider"));
    r._netKar = ondalik(j, "net_kar");
    r._karMarji = typedDecimal(j, "kar_marji");
    r._aktifCocuk = typedInt(j, "aktif_cocuk", 0);
    r._cocukBasina = KarZararBirim::fromJson(nesne(j, "cocuk_basina"));
    r._nakitAkis = lenientRecordList<NakitAkisAy>(j, "nakit_akis");
    r._not_ = text(j, "not");
    typedInt(j, "yil", 0);
    typedInt(j, "ay");
    ondalik(j, "aylik_maas_gideri");
    typedInt(j, "maas_ay_sayisi", 0);
    return r;
}

QCoro::Task<std::optional<KarZarar>> KresKarZararApiService::getir(int yil, std::optional<int> ay)
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("kres/kres_finans/kar_zarar.php"),
                                                Keys().put("yil", yil).putIf("ay", ay));
    if (!r.success)
        co_return std::nullopt;
    co_return KarZarar::fromJson(r.dataMap());
}
