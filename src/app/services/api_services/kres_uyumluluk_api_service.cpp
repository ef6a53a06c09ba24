#include "app/services/api_services/kres_uyumluluk_api_service.h"

#include "app/modules/ortak/models/model_okuma.h"
#include "app/services/api_services/api_base.h"

using namespace ModelOkuma;

namespace {

qint64 tam(const boost::json::object &j, std::string_view k) { return typedInt(j, k, 0); }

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

// Every element in text form, a null element as the text "null"; not a list gives none.
QStringList notlariOku(const boost::json::object &j)
{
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
    r._toplamCocuk = tam(j, "toplam_cocuk");
    r._toplamOgretmen = tam(j, "toplam_ogretmen");
    r._gerekenOgretmen = tam(j, "gereken_ogretmen");
    r._genelOran = typedDecimal(j, "genel_oran");
    r._yasBilinmeyen = tam(j, "yas_bilinmeyen");
    r._sinifsizCocuk = tam(j, "sinifsiz_cocuk");
    r._uyumluSinif = tam(j, "uyumlu_sinif");
    r._uyariSinif = tam(j, "uyari_sinif");
    r._ihlalSinif = tam(j, "ihlal_sinif");
    return r;
}

MebYasGrubu MebYasGrubu::fromJson(const boost::json::object &j)
{
    MebYasGrubu r;
    r._ad = text(j, "ad");
    r._cocukSayisi = tam(j, "cocuk_sayisi");
    r._onerilenOran = tam(j, "onerilen_oran");
    r._gerekenOgretmen = tam(j, "gereken_ogretmen");
    text(j, "kod");
    return r;
}

MebSinifOran MebSinifOran::fromJson(const boost::json::object &j)
{
    MebSinifOran r;
    r._ad = text(j, "ad");
    r._yasGrubu = text(j, "yas_grubu");
    r._cocukSayisi = tam(j, "cocuk_sayisi");
    r._ogretmenSayisi = tam(j, "ogretmen_sayisi");
    r._kapasite = typedInt(j, "kapasite");
    r._onerilenOran = tam(j, "onerilen_oran");
    r._onerilenMax = tam(j, "onerilen_max");
    r._oran = typedDecimal(j, "oran");
    r._durum = text(j, "durum", u"uyumlu");
    r._notlar = notlariOku(j);
    tam(j, "sinif_id");
    tam(j, "gereken_ogretmen");
    text(j, "yas_grubu_tanim");
    return r;
}

MebOran MebOran::fromJson(const boost::json::object &j)
{
    MebOran r;
    r._ozet = MebOranOzet::fromJson(nesne(j, "ozet"));
    r._yasGruplari = lenientRecordList<MebYasGrubu>(j, "yas_gruplari");
    r._siniflar = lenientRecordList<MebSinifOran>(j, "siniflar");
    return r;
}

DenetimOzet DenetimOzet::fromJson(const boost::json::object &j)
{
    DenetimOzet r;
    r._toplam = tam(j, "toplam");
    r._dolmus = tam(j, "dolmus");
    r._yaklasan30 = tam(j, "yaklasan_30");
    r._yaklasan90 = tam(j, "yaklasan_90");
    r._gecerli = tam(j, "gecerli");
    r._belirsiz = tam(j, "belirsiz");
    return r;
}

DenetimBelge DenetimBelge::fromJson(const boost::json::object &j)
{
    DenetimBelge r;
    r._id = tam(j, "id");
    r._baslik = text(j, "baslik");
    r._tip = text(j, "tip");
    r._sonGecerlilik = text(j, "son_gecerlilik");
    r._kalanGun = typedInt(j, "kalan_gun");
    r._durum = text(j, "durum", u"belirsiz");
    text(j, "sahibi");
    return r;
}

DenetimDurum DenetimDurum::fromJson(const boost::json::object &j)
{
    DenetimDurum r;
    r._ozet = DenetimOzet::fromJson(nesne(j, "ozet"));
    r._belgeler = lenientRecordList<DenetimBelge>(j, "belgeler");
    return r;
}

KresUyumluluk KresUyumluluk::fromJson(const boost::json::object &j)
{
    KresUyumluluk r;
    r._mebOran = MebOran::fromJson(nesne(j, "meb_oran"));
    r._denetim = DenetimDurum::fromJson(nesne(j, "denetim"));
    r._not_ = text(j, "not");
    return r;
}

QCoro::Task<std::optional<KresUyumluluk>> KresUyumlulukApiService::getir()
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("kres/istatistik/uyumluluk.php"), boost::json::object());
    if (!r.success)
        co_return std::nullopt;
    co_return KresUyumluluk::fromJson(r.dataMap());
}
