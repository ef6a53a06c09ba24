/*
 * Turns the JSON of the bus pages into records for routes, children, vehicles, drivers, trips,
 * live positions, reports and boarding logs. Numbers and flags mostly go through deger to the
 * JsonParse readers, while texts go through the ModelOkuma readers. The choice of reader sets what
 * a gap means: the OrNull forms and optionalText keep it visible, and the others put a plain value
 * in its place. The report differs in walking nested lists, and the live summary adds a check of
 * its age.
 */
#include "app/records/ortak/kres_servis_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// The value under a key for the lenient readers; null when absent.
const json::value *deger(const json::object &json, std::string_view key)
{
    // Unwraps the lookup result to the bare pointer the JsonParse readers take, so present and
    // absent keys go through the same call.
    return field(json, key).value;
}

} // namespace

ServisGuzergah ServisGuzergah::fromJson(const json::object &json)
{
    ServisGuzergah m;
    m._id = JsonParse::asInt(deger(json, "id"));
    // Kept optional so that a route without a vehicle or driver is not mistaken for one that
    // points to id 0.
    m._aracId = JsonParse::asIntOrNull(deger(json, "arac_id"));
    m._soforId = JsonParse::asIntOrNull(deger(json, "sofor_id"));
    m._rehberAd = optionalText(json, "rehber_ad");
    m._rehberTel = optionalText(json, "rehber_tel");
    m._ad = text(json, "ad");
    m._bolge = optionalText(json, "bolge");
    m._yon = text(json, "yon", u"her_iki");
    m._kalkisSaati = optionalText(json, "kalkis_saati");
    m._varisSaati = optionalText(json, "varis_saati");
    // The fallback matches the member's initial value: a route sent without the key counts as
    // active.
    m._aktif = JsonParse::asBool(deger(json, "aktif"), true);
    m._notAlani = optionalText(json, "not_alani");
    m._aracPlaka = optionalText(json, "arac_plaka");
    m._aracMarkaModel = optionalText(json, "arac_marka_model");
    m._aracKapasite = JsonParse::asIntOrNull(deger(json, "arac_kapasite"));
    m._soforAd = optionalText(json, "sofor_ad");
    m._cocukSayisi = JsonParse::asInt(deger(json, "cocuk_sayisi"));
    return m;
}

ServisGuzergahCocuk ServisGuzergahCocuk::fromJson(const json::object &json)
{
    ServisGuzergahCocuk m;
    m._id = JsonParse::asInt(deger(json, "id"));
    m._cocukId = JsonParse::asInt(deger(json, "cocuk_id"));
    m._binmeNoktasi = optionalText(json, "binme_noktasi");
    m._binmeSaati = optionalText(json, "binme_saati");
    m._inmeSaati = optionalText(json, "inme_saati");
    // The two coordinates are read independently, so one can be there without the other; test both
    // before placing a point.
    m._binmeLat = JsonParse::asDoubleOrNull(deger(json, "binme_lat"));
    m._binmeLng = JsonParse::asDoubleOrNull(deger(json, "binme_lng"));
    m._aktif = JsonParse::asBool(deger(json, "aktif"), true);
    m._cocukAd = text(json, "cocuk_ad");
    m._cocukSoyad = text(json, "cocuk_soyad");
    m._sinifAd = optionalText(json, "sinif_ad");
    m._veliAd = optionalText(json, "veli_ad");
    m._veliTel = optionalText(json, "veli_tel");
    m._bugunIzinli = JsonParse::asBool(deger(json, "bugun_izinli"), false);
    m._izinSebep = optionalText(json, "izin_sebep");
    // Read as plain text, whereas KadroUyesi passes its foto_url through photoAddress, so the two
    // values are not interchangeable.
    m._fotoUrl = optionalText(json, "foto_url");
    return m;
}

QString ServisGuzergahCocuk::tamAd() const
{
    // Finds the ModelOkuma helper without a qualifier because this class has no member called
    // fullName; adding one would hide it.
    return fullName(_cocukAd, _cocukSoyad);
}

ServisArac ServisArac::fromJson(const json::object &json)
{
    ServisArac m;
    m._id = JsonParse::asInt(deger(json, "id"));
    m._plaka = text(json, "plaka");
    m._markaModel = optionalText(json, "marka_model");
    m._kapasite = JsonParse::asInt(deger(json, "kapasite"), 16);
    m._modelYili = JsonParse::asIntOrNull(deger(json, "model_yili"));
    m._muayeneTarihi = optionalText(json, "muayene_tarihi");
    m._sigortaTarihi = optionalText(json, "sigorta_tarihi");
    m._aktif = JsonParse::asBool(deger(json, "aktif"), true);
    m._notAlani = optionalText(json, "not_alani");
    return m;
}

ServisSofor ServisSofor::fromJson(const json::object &json)
{
    ServisSofor m;
    m._id = JsonParse::asInt(deger(json, "id"));
    m._adSoyad = text(json, "ad_soyad");
    m._telefon = optionalText(json, "telefon");
    m._tcNo = optionalText(json, "tc_no");
    m._ehliyetSinifi = optionalText(json, "ehliyet_sinifi");
    m._ehliyetTarihi = optionalText(json, "ehliyet_tarihi");
    m._srcsbelgeNo = optionalText(json, "srcsbelge_no");
    m._aktif = JsonParse::asBool(deger(json, "aktif"), true);
    m._notAlani = optionalText(json, "not_alani");
    // Either sign is enough: with no giris_var but a user_id present the result is true, and a
    // user_id also outweighs a giris_var of false.
    m._girisVar = JsonParse::asBool(deger(json, "giris_var"), false) || field(json, "user_id").present();
    return m;
}

ServisAracDurum ServisAracDurum::fromJson(const json::object &json)
{
    ServisAracDurum m;
    m._id = JsonParse::asInt(deger(json, "id"));
    m._tip = text(json, "tip", u"km_okuma");
    // The measures are optional because an entry may carry only some of them, and a missing
    // reading must not pass for a reading of 0.
    m._km = JsonParse::asDoubleOrNull(deger(json, "km"));
    m._yakitLitre = JsonParse::asDoubleOrNull(deger(json, "yakit_litre"));
    m._yakitTutar = JsonParse::asDoubleOrNull(deger(json, "yakit_tutar"));
    m._notAlani = optionalText(json, "not_alani");
    m._createdAt = optionalText(json, "created_at");
    m._plaka = optionalText(json, "plaka");
    return m;
}

ServisSefer ServisSefer::fromJson(const json::object &json)
{
    ServisSefer m;
    m._id = JsonParse::asInt(deger(json, "id"));
    m._guzergahId = JsonParse::asIntOrNull(deger(json, "guzergah_id"));
    m._guzergahAd = text(json, "guzergah_ad");
    m._yon = text(json, "yon", u"sabah");
    // The fallback matters because a code outside the known ones means under way; an empty text
    // here would show a trip without a status as still running.
    m._durum = text(json, "durum", u"tamamlandi");
    m._baslangicAt = optionalText(json, "baslangic_at");
    m._sureDk = JsonParse::asIntOrNull(deger(json, "sure_dk"));
    m._mesafeKm = JsonParse::asDoubleOrNull(deger(json, "mesafe_km"));
    m._tasinan = JsonParse::asIntOrNull(deger(json, "tasinan"));
    m._plaka = optionalText(json, "plaka");
    m._soforAd = optionalText(json, "sofor_ad");
    return m;
}

ServisCanliOzet ServisCanliOzet::fromJson(const json::object &json)
{
    ServisCanliOzet m;
    m._guzergahId = JsonParse::asInt(deger(json, "guzergah_id"));
    m._guzergahAd = text(json, "guzergah_ad");
    m._lat = JsonParse::asDouble(deger(json, "lat"));
    m._lng = JsonParse::asDouble(deger(json, "lng"));
    m._hizKmh = JsonParse::asIntOrNull(deger(json, "hiz_kmh"));
    m._durum = text(json, "durum", u"hareket_halinde");
    m._soforAd = optionalText(json, "sofor_ad");
    m._plaka = optionalText(json, "plaka");
    m._cocukSayisi = JsonParse::asInt(deger(json, "cocuk_sayisi"));
    m._updatedAt = JsonParse::asDate(deger(json, "updated_at"));
    return m;
}

bool ServisCanliOzet::bayat() const
{
    // Passes the current time to the overload, which alone holds the age rule. A caller checking
    // many buses can take one time and pass it to that overload, so all are judged at the same
    // moment.
    return bayat(QDateTime::currentDateTime());
}

bool ServisCanliOzet::bayat(const QDateTime &simdi) const
{
    // Has to come before the dereference below, since an empty optional holds no time to compare.
    if (!_updatedAt)
        return true;
    // The limit is 300 * 1000 = 300000 ms and is itself still fresh: an age of 300000 gives false,
    // 300001 gives true. A stamp later than simdi gives a negative age and also counts as fresh.
    return _updatedAt->msecsTo(simdi) > 300 * 1000;
}

ServisRapor ServisRapor::fromJson(const json::object &json)
{
    ServisRapor m;
    m._baslangic = text(json, "baslangic");
    m._bitis = text(json, "bitis");
    const json::object ozet = lenientObject(json, "ozet");
    // Counts stay texts, so an empty one is replaced here: if ozet has alindi 12 and no mazeret,
    // the results are "12" and "0".
    const auto sayac = [&ozet](std::string_view key) {
        const QString t = text(ozet, key);
        return t.isEmpty() ? QStringLiteral("0") : t;
    };
    m._alindi = sayac("alindi");
    m._birakildi = sayac("birakildi");
    m._gelmedi = sayac("gelmedi");
    m._mazeret = sayac("mazeret");
    // Gives null both for a missing key and for a value that is not an array, so the loops below
    // are skipped and the lists stay empty. The pointer refers to the caller's JSON and is used
    // only within this call.
    const auto liste = [&json](std::string_view key) {
        const json::value *v = deger(json, key);
        return v && v->is_array() ? &v->get_array() : nullptr;
    };
    // Elements that are not objects are skipped and the rest keep their order, so [{...}, 5, null]
    // yields one entry. The braces fill the struct by position: toplam and gelmedi have the same
    // type, so swapping them here or in the struct would compile and exchange the numbers.
    if (const json::array *a = liste("guzergahlar"))
        for (const json::value &e : *a)
            if (const json::object *o = e.if_object())
                m._guzergahlar.append({text(*o, "ad"), tolerantInt(*o, "toplam"), tolerantInt(*o, "gelmedi")});
    // Over capacity however the backend spells yes (true, 1, "1").
    if (const json::array *a = liste("doluluk"))
        for (const json::value &e : *a)
            if (const json::object *o = e.if_object())
                m._doluluk.append({text(*o, "ad"), tolerantInt(*o, "cocuk"), tolerantInt(*o, "kapasite"),
                                   JsonParse::asBool(deger(*o, "asim"), false)});
    return m;
}

namespace kres {

ServisGunlukLog ServisGunlukLog::fromJson(const json::object &json)
{
    ServisGunlukLog m;
    m._id = JsonParse::asInt(deger(json, "id"));
    m._guzergahId = JsonParse::asInt(deger(json, "guzergah_id"));
    // Direction and status get no fallback code here, unlike in ServisSefer, so a row without them
    // is not given a boarding outcome nobody sent.
    m._yon = text(json, "yon");
    m._durum = text(json, "durum");
    m._saat = optionalText(json, "saat");
    m._notAlani = optionalText(json, "not_alani");
    m._teslimAlan = optionalText(json, "teslim_alan");
    m._cocukAd = text(json, "cocuk_ad");
    m._cocukSoyad = text(json, "cocuk_soyad");
    m._guzergahAd = text(json, "guzergah_ad");
    m._kayitAd = optionalText(json, "kayit_ad");
    m._kayitSoyad = optionalText(json, "kayit_soyad");
    return m;
}

QString ServisGunlukLog::tamAd() const
{
    // Joins the child's name only; kayitAd and kayitSoyad are a separate, optional pair.
    return fullName(_cocukAd, _cocukSoyad);
}

} // namespace kres
