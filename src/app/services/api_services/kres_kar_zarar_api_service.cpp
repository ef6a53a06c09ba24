/*
 * Fetches the profit and loss report for a year or one of its months and reads it into nested
 * records: expenses, figures per child and a cash-flow list. getir passes the data object to
 * KarZarar::fromJson, which hands each nested part to its own type. Totals and net figures are the
 * server's; nothing is calculated here.
 */
#include "app/services/api_services/kres_kar_zarar_api_service.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using namespace ModelOkuma;
using ApiKeys::Keys;

KarZararGider KarZararGider::fromJson(const boost::json::object &j)
{
    KarZararGider r;
    r._kalem = typedDecimal(j, "kalem", 0.0);
    r._harcama = typedDecimal(j, "harcama", 0.0);
    r._maas = typedDecimal(j, "maas", 0.0);
    // Taken as sent, not summed: with kalem 100, harcama 50, maas 200 and toplam 400 the record
    // holds 400.
    r._toplam = typedDecimal(j, "toplam", 0.0);
    return r;
}

KarZararBirim KarZararBirim::fromJson(const boost::json::object &j)
{
    KarZararBirim r;
    r._gelir = typedDecimal(j, "gelir", 0.0);
    r._gider = typedDecimal(j, "gider", 0.0);
    r._net = typedDecimal(j, "net", 0.0);
    return r;
}

NakitAkisAy NakitAkisAy::fromJson(const boost::json::object &j)
{
    NakitAkisAy r;
    r._ay = typedInt(j, "ay", 0);
    r._beklenenGelir = typedDecimal(j, "beklenen_gelir", 0.0);
    r._sabitGider = typedDecimal(j, "sabit_gider", 0.0);
    r._net = typedDecimal(j, "net", 0.0);
    typedInt(j, "yil", 0);
    return r;
}

KarZarar KarZarar::fromJson(const boost::json::object &j)
{
    KarZarar r;
    r._gelir = typedDecimal(j, "gelir", 0.0);
    r._verilenIndirim = typedDecimal(j, "verilen_indirim", 0.0);
    r._gider = KarZararGider::fromJson(lenientObject(j, "gider"));
    r._netKar = typedDecimal(j, "net_kar", 0.0);
    // No fallback of 0.0 is given here, unlike for the amounts around it, so a missing margin is
    // not asked to read as zero.
    r._karMarji = typedDecimal(j, "kar_marji");
    r._aktifCocuk = typedInt(j, "aktif_cocuk", 0);
    r._cocukBasina = KarZararBirim::fromJson(lenientObject(j, "cocuk_basina"));
    r._nakitAkis = lenientRecordList<NakitAkisAy>(j, "nakit_akis");
    r._not_ = text(j, "not");
    // The last four reads discard their results and serve only to reject a value of the wrong
    // kind.
    typedInt(j, "yil", 0);
    typedInt(j, "ay");
    typedDecimal(j, "aylik_maas_gideri", 0.0);
    typedInt(j, "maas_ay_sayisi", 0);
    return r;
}

// With no `ay` the request names only the year: getir(2025) sends yil 2025, getir(2025, 3) adds ay
// 3.
QCoro::Task<std::optional<KarZarar>> KresKarZararApiService::getir(int yil, std::optional<int> ay)
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("kres/kres_finans/kar_zarar.php"),
                                                Keys().put("yil", yil).putIf("ay", ay));
    // Without a data object there is no report: none, never a report of zeros.
    if (!r.success || !r.data.is_object())
        co_return std::nullopt;
    co_return KarZarar::fromJson(r.dataMap());
}
