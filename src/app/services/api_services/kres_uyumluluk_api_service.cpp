/*
 * Fetches the compliance report and turns its JSON into the record tree declared in the header.
 * getir passes the data object to KresUyumluluk::fromJson, which descends through the ratio and
 * inspection branches down to their summaries and lists. Each fromJson fills a default-constructed
 * record key by key, and the typed number reads can throw ModelHatasi, which ends the whole parse.
 */
#include "app/services/api_services/kres_uyumluluk_api_service.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"

using namespace ModelOkuma;

namespace {

// Every element in text form, a null element as the text "null"; not a list gives none.
QStringList notlariOku(const boost::json::object &j)
{
    // A missing key and a value that is not an array both end as a null dizi. [1, null, "x"] gives
    // three entries, so positions match the backend's list.
    const auto *v = j.if_contains("notlar");
    const auto *dizi = v ? v->if_array() : nullptr;
    QStringList out;
    if (!dizi)
        return out;
    for (const auto &e : *dizi)
        out << (e.is_null() ? QStringLiteral("null") : JsonParse::textForm(e));
    return out;
}

} // namespace

MebOranOzet MebOranOzet::fromJson(const boost::json::object &j)
{
    MebOranOzet r;
    r._toplamCocuk = typedInt(j, "toplam_cocuk", 0);
    r._toplamOgretmen = typedInt(j, "toplam_ogretmen", 0);
    r._gerekenOgretmen = typedInt(j, "gereken_ogretmen", 0);
    // Read without a default, so a missing ratio stays absent and is not mistaken for 0.
    r._genelOran = typedDecimal(j, "genel_oran");
    r._yasBilinmeyen = typedInt(j, "yas_bilinmeyen", 0);
    r._sinifsizCocuk = typedInt(j, "sinifsiz_cocuk", 0);
    r._uyumluSinif = typedInt(j, "uyumlu_sinif", 0);
    r._uyariSinif = typedInt(j, "uyari_sinif", 0);
    r._ihlalSinif = typedInt(j, "ihlal_sinif", 0);
    return r;
}

MebYasGrubu MebYasGrubu::fromJson(const boost::json::object &j)
{
    MebYasGrubu r;
    r._ad = text(j, "ad");
    r._cocukSayisi = typedInt(j, "cocuk_sayisi", 0);
    r._onerilenOran = typedInt(j, "onerilen_oran", 0);
    r._gerekenOgretmen = typedInt(j, "gereken_ogretmen", 0);
    text(j, "kod");
    return r;
}

MebSinifOran MebSinifOran::fromJson(const boost::json::object &j)
{
    MebSinifOran r;
    r._ad = text(j, "ad");
    r._yasGrubu = text(j, "yas_grubu");
    r._cocukSayisi = typedInt(j, "cocuk_sayisi", 0);
    r._ogretmenSayisi = typedInt(j, "ogretmen_sayisi", 0);
    // Optional like oran below: no stated capacity differs from a capacity of 0.
    r._kapasite = typedInt(j, "kapasite");
    r._onerilenOran = typedInt(j, "onerilen_oran", 0);
    r._onerilenMax = typedInt(j, "onerilen_max", 0);
    r._oran = typedDecimal(j, "oran");
    // A class sent without durum counts as "uyumlu", so the fallback is the favourable state.
    r._durum = text(j, "durum", u"uyumlu");
    r._notlar = notlariOku(j);
    // Neither number is kept, but the typed read still throws on a number of the wrong kind.
    // Dropping these lines would accept records that are refused now.
    typedInt(j, "sinif_id", 0);
    typedInt(j, "gereken_ogretmen", 0);
    text(j, "yas_grubu_tanim");
    return r;
}

MebOran MebOran::fromJson(const boost::json::object &j)
{
    MebOran r;
    r._ozet = MebOranOzet::fromJson(lenientObject(j, "ozet"));
    r._yasGruplari = lenientRecordList<MebYasGrubu>(j, "yas_gruplari");
    r._siniflar = lenientRecordList<MebSinifOran>(j, "siniflar");
    return r;
}

DenetimOzet DenetimOzet::fromJson(const boost::json::object &j)
{
    DenetimOzet r;
    r._toplam = typedInt(j, "toplam", 0);
    r._dolmus = typedInt(j, "dolmus", 0);
    r._yaklasan30 = typedInt(j, "yaklasan_30", 0);
    r._yaklasan90 = typedInt(j, "yaklasan_90", 0);
    r._gecerli = typedInt(j, "gecerli", 0);
    r._belirsiz = typedInt(j, "belirsiz", 0);
    return r;
}

DenetimBelge DenetimBelge::fromJson(const boost::json::object &j)
{
    DenetimBelge r;
    r._id = typedInt(j, "id", 0);
    r._baslik = text(j, "baslik");
    r._tip = text(j, "tip");
    r._sonGecerlilik = text(j, "son_gecerlilik");
    // Absent when the backend gives no day count; 0 would read as a real number of days.
    r._kalanGun = typedInt(j, "kalan_gun");
    // Here the fallback is "belirsiz", so a document without a state is not presented as valid.
    r._durum = text(j, "durum", u"belirsiz");
    text(j, "sahibi");
    return r;
}

DenetimDurum DenetimDurum::fromJson(const boost::json::object &j)
{
    DenetimDurum r;
    r._ozet = DenetimOzet::fromJson(lenientObject(j, "ozet"));
    r._belgeler = lenientRecordList<DenetimBelge>(j, "belgeler");
    return r;
}

KresUyumluluk KresUyumluluk::fromJson(const boost::json::object &j)
{
    KresUyumluluk r;
    r._mebOran = MebOran::fromJson(lenientObject(j, "meb_oran"));
    r._denetim = DenetimDurum::fromJson(lenientObject(j, "denetim"));
    r._not_ = text(j, "not");
    return r;
}

QCoro::Task<std::optional<KresUyumluluk>> KresUyumlulukApiService::getir()
{
    // The request carries no parameters.
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("kres/istatistik/uyumluluk.php"), boost::json::object());
    // Without a data object there is no report: none, never a report of zeros.
    if (!r.success || !r.data.is_object())
        co_return std::nullopt;
    // Parsing runs inside the coroutine, so a ModelHatasi reaches the caller at its co_await.
    co_return KresUyumluluk::fromJson(r.dataMap());
}
