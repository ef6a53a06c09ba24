/*
 * Reads staff members, leaves, departments, positions and a member's detail from backend JSON, and
 * works out seniority and annual leave from the hire date. Top-level lists pass through ilkListe
 * and kayitlari, which throw when no list is found, whereas the lists inside a detail pass through
 * listeOf, which then returns an empty one. Amounts and flags share the lenient readers tutarOf
 * and bayrakOf. A detail answer enters through ofAnswer, which checks for an id before fromJson
 * fills the parts.
 */
#include "app/records/kres/personel_kayitlari.h"

#include "app/records/ortak/model_okuma.h"
#include "app/records/ortak/user_model.h"

#include <boost/json.hpp>

namespace {

// The first of two members that is present (not null), as text.
QString metinYaDa(const boost::json::object &o, std::string_view key, std::string_view yedek)
{
    // Only a missing or null first member gives way to the second. An empty text counts as
    // present, so "eposta": "" hides a filled "email".
    return ModelOkuma::present(o, key) ? ModelOkuma::text(o, key) : ModelOkuma::text(o, yedek);
}

// Makes no local-time conversion of its own, unlike PersonelIzni::gunOf, which calls toLocalTime
// before it takes the day.
std::optional<QDate> gunOf(const boost::json::object &o, std::string_view key)
{
    const auto dt = JsonParse::asDate(o.if_contains(key));
    return dt ? std::optional<QDate>(dt->date()) : std::nullopt;
}

// The first of `keys` that is not null in the data object, when it is a list.
const boost::json::array *ilkListe(const boost::json::value &data, std::initializer_list<std::string_view> keys)
{
    const auto *o = data.if_object();
    if (!o) return nullptr;
    const boost::json::value *v = nullptr;
    for (std::string_view k : keys) {
        v = o->if_contains(k);
        // The first value that is not null ends the search even if it is no list: with "liste": 5
        // and "personel": [] the result is none, not the empty list. When nothing stops the loop,
        // v holds the last key's result, a null pointer or a JSON null, and both return nullptr
        // below.
        if (v && !v->is_null()) break;
    }
    return v ? v->if_array() : nullptr;
}

// Throws when ilkListe finds no list, so that a malformed answer is told apart from an empty one:
// an empty array passes and gives an empty QList.
template<class T>
QList<T> kayitlari(const boost::json::value &data, std::initializer_list<std::string_view> keys)
{
    const boost::json::array *a = ilkListe(data, keys);
    if (!a) throw ModelHatasi("liste", "not a list");
    return ModelOkuma::listOf<T>(*a);
}

// None for an empty text and for the literal word "null". When _absoluteFotoUrl yields nothing,
// the text is kept as it was sent.
std::optional<QString> fotoOf(const boost::json::object &o)
{
    const QString foto = ModelOkuma::text(o, "foto_url");
    if (foto.isEmpty() || foto == QLatin1String("null")) return std::nullopt;
    return UserModel::_absoluteFotoUrl(foto).value_or(foto);
}

// Keeps "no amount" apart from 0: a missing or null value gives none, while a value that is there
// but cannot be read as a number gives the 0 of tutarOf.
std::optional<double> tutarYaDaYok(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    if (!v || v->is_null()) return std::nullopt;
    return Personel::tutarOf(v);
}

// A missing key or a value that is no list gives an empty list. An exception from oku ends the
// whole read, so one bad element can fail the record around it.
template<class T, class F>
QList<T> listeOf(const boost::json::object &o, std::string_view key, F oku)
{
    QList<T> out;
    const auto *v = o.if_contains(key);
    const auto *a = v ? v->if_array() : nullptr;
    if (!a) return out;
    out.reserve(qsizetype(a->size()));
    // An element that is no object reads as an empty row, as the sheet counted it.
    static const boost::json::object bos;
    // Both branches are references to const objects, so no element is copied here, and the result
    // has exactly as many rows as the array.
    for (const boost::json::value &e : *a) out.append(oku(e.is_object() ? e.get_object() : bos));
    return out;
}

} // namespace

// Hired on 2020-05-10, the result on 2024-05-09 is 4 - 1 = 3, and on 2024-05-10 it is 4. Someone
// hired on 29 February completes a year on 1 March in a common year. A hire date later than bugun
// can give a negative number, which izinHakkiOf turns into 0 days.
int Personel::kidemYiliOf(std::optional<QDate> giris, QDate bugun)
{
    if (!giris) return 0;
    int yil = bugun.year() - giris->year();
    // Before this year's anniversary the year is not yet complete.
    if (bugun.month() < giris->month() || (bugun.month() == giris->month() && bugun.day() < giris->day())) --yil;
    return yil;
}

// The limits are tested upwards, so each line needs only its upper bound: 4 years give 14 days, 5
// and 14 give 20, and 15 gives 26.
int Personel::izinHakkiOf(int kidem)
{
    if (kidem < 1) return 0;
    if (kidem < 5) return 14;
    if (kidem < 15) return 20;
    return 26;
}

// A number is taken directly. Anything else goes through its text form, trimmed so that
// surrounding blanks do not reach the parser, and falls back to 0 when parsing fails.
double Personel::tutarOf(const boost::json::value *v)
{
    if (!v || v->is_null()) return 0;
    if (v->is_number()) return JsonParse::asDouble(*v);
    return JsonParse::parseDouble(JsonParse::textForm(*v).trimmed().toStdString()).value_or(0);
}

// Strict on purpose of the three forms: the number 2, the text "true" and the text " 1" with a
// blank are all false, since strings are compared untrimmed.
bool Personel::bayrakOf(const boost::json::value *v)
{
    if (!v) return false;
    if (v->is_bool()) return v->get_bool();
    if (v->is_number()) return JsonParse::asDouble(*v) == 1.0;
    if (const auto *s = v->if_string()) return *s == "1";
    return false;
}

Personel Personel::fromJson(const boost::json::object &o)
{
    Personel p(o);
    p.id = ModelOkuma::optionalId(o, "id", 0);
    p.adSoyad = ModelOkuma::text(o, "ad_soyad");
    p.tcKimlik = ModelOkuma::text(o, "tc_kimlik");
    p.departman = ModelOkuma::text(o, "departman");
    p.pozisyon = ModelOkuma::text(o, "pozisyon");
    // Presence is stored separately because the text alone cannot show whether an empty value was
    // sent or the key was left out.
    p.departmanVar = ModelOkuma::present(o, "departman");
    p.pozisyonVar = ModelOkuma::present(o, "pozisyon");
    p.telefon = ModelOkuma::text(o, "telefon");
    p.eposta = metinYaDa(o, "eposta", "email");
    p.fotoUrl = fotoOf(o);
    p.iseGirisTarihi = ModelOkuma::text(o, "ise_giris_tarihi");
    p.dogumTarihi = ModelOkuma::text(o, "dogum_tarihi");
    p.iseGiris = gunOf(o, "ise_giris_tarihi");
    p.dogum = gunOf(o, "dogum_tarihi");
    p.kanGrubu = ModelOkuma::text(o, "kan_grubu");
    p.adres = ModelOkuma::text(o, "adres");
    p.acilKisiAdi = ModelOkuma::text(o, "acil_kisi_adi");
    p.acilKisiTelefon = ModelOkuma::text(o, "acil_kisi_telefon");
    p.notlar = ModelOkuma::text(o, "notlar");
    p.maas = tutarYaDaYok(o, "maas");
    p.aktif = bayrakOf(o.if_contains("aktif"));
    return p;
}

// The day is taken after conversion to local time, so 2024-03-01T22:00Z becomes 2 March on a
// machine at UTC+3. Taking the date first would move such leaves by a day.
std::optional<QDate> PersonelIzni::gunOf(const QString &tarih)
{
    const auto d = JsonParse::parseDateTime(QStringView(tarih));
    if (!d) return std::nullopt;
    return d->toLocalTime().date();
}

PersonelIzni PersonelIzni::fromJson(const boost::json::object &o)
{
    PersonelIzni z(o);
    z.id = ModelOkuma::optionalId(o, "id", 0);
    z.personelId = ModelOkuma::optionalId(o, "personel_id", 0);
    z.personelAdi = metinYaDa(o, "personel_adi", "ad_soyad");
    z.durum = ModelOkuma::text(o, "durum");
    z.izinTuru = ModelOkuma::text(o, "izin_turu");
    z.baslangic = metinYaDa(o, "baslangic_tarihi", "baslangic");
    z.bitis = metinYaDa(o, "bitis_tarihi", "bitis");
    z.aciklama = ModelOkuma::text(o, "aciklama");
    // A count sent as the text "3" leaves gunSayisi at none, but the text field below is still
    // read from the same key.
    if (const auto *g = o.if_contains("gun_sayisi"); g && g->is_number()) z.gunSayisi = JsonParse::asDouble(*g);
    z.gunSayisiMetni = ModelOkuma::text(o, "gun_sayisi");
    return z;
}

// Points into `data`, so the result is valid only as long as that value lives unchanged. The keys
// must match those in listOf, or the raw rows and the records would come from different lists.
const boost::json::array *Personel::listeDizisi(const boost::json::value &data)
{
    return ilkListe(data, {"liste", "personel", "kayitlar"});
}

QList<Personel> Personel::listOf(const boost::json::value &data)
{
    return kayitlari<Personel>(data, {"liste", "personel", "kayitlar"});
}

QList<PersonelDepartmani> PersonelDepartmani::listOf(const boost::json::value &data)
{
    return kayitlari<PersonelDepartmani>(data, {"liste", "kayitlar"});
}

QList<PersonelPozisyonu> PersonelPozisyonu::listOf(const boost::json::value &data)
{
    return kayitlari<PersonelPozisyonu>(data, {"liste", "kayitlar"});
}

PersonelDepartmani PersonelDepartmani::fromJson(const boost::json::object &o)
{
    PersonelDepartmani d;
    d.id = ModelOkuma::optionalId(o, "id", 0);
    d.kod = ModelOkuma::text(o, "kod");
    if (ModelOkuma::present(o, "ad")) d.ad = ModelOkuma::text(o, "ad");
    // bayrakOf turns down the text "true", so a department accepts it through this extra test.
    d.varsayilan = Personel::bayrakOf(o.if_contains("varsayilan")) || ModelOkuma::text(o, "varsayilan") == QLatin1String("true");
    return d;
}

PersonelPozisyonu PersonelPozisyonu::fromJson(const boost::json::object &o)
{
    // Filled by position in the order of the struct's members. The last two are both QString, so
    // reordering them there would swap the values without a compile error.
    return {ModelOkuma::optionalId(o, "id", 0), ModelOkuma::text(o, "departman"), ModelOkuma::text(o, "pozisyon")};
}

PersonelDetayi::MaasAyari PersonelDetayi::maasAyariOf(const boost::json::object &o)
{
    // contains is also true for a null value: "brut_maas": null gives brutVar true with brut none,
    // whereas a missing key gives false and none.
    return {o.contains("brut_maas"), tutarYaDaYok(o, "brut_maas"), tutarYaDaYok(o, "net_maas"), tutarYaDaYok(o, "isveren_maliyet")};
}

PersonelDetayi::Sigorta PersonelDetayi::sigortaOf(const boost::json::object &o)
{
    return {ModelOkuma::text(o, "sgk_no"), ModelOkuma::text(o, "ise_giris_tarihi"), metinYaDa(o, "sigorta_turu", "sigorta_tipi"), ModelOkuma::text(o, "prim_gun")};
}

PersonelDetayi::Not PersonelDetayi::notOf(const boost::json::object &o)
{
    return {ModelOkuma::text(o, "baslik"), ModelOkuma::text(o, "icerik"), ModelOkuma::text(o, "kayit_tarihi"), Personel::bayrakOf(o.if_contains("onemli"))};
}

// Only the key's presence is tested, so a null id passes. The id itself is not stored in the
// detail.
PersonelDetayi PersonelDetayi::ofAnswer(const boost::json::value &data)
{
    const auto *o = data.if_object();
    if (!o || !o->contains("id")) throw ModelHatasi("id", "missing");
    return fromJson(*o);
}

PersonelDetayi PersonelDetayi::fromJson(const boost::json::object &o)
{
    PersonelDetayi d;
    d.fotoUrl = fotoOf(o);
    d.iseGiris = gunOf(o, "ise_giris_tarihi");
    // Both parts stay none unless the row holds an object under their key, so a caller can tell an
    // absent setting from one with empty fields.
    if (const auto *m = o.if_contains("maas_ayar"); m && m->is_object()) d.maasAyar = maasAyariOf(m->get_object());
    if (const auto *s = o.if_contains("sigorta"); s && s->is_object()) d.sigorta = sigortaOf(s->get_object());
    d.mesaiBugunDakika = JsonParse::asInt(o.if_contains("mesai_bugun_dakika"));
    d.mesaiAylikSaat = JsonParse::asDouble(o.if_contains("mesai_aylik_saat"));
    d.izinler = listeOf<PersonelIzni>(o, "izinler", &PersonelIzni::fromJson);
    d.izinOzet = listeOf<IzinOzeti>(o, "izin_ozet", [](const boost::json::object &e) { return IzinOzeti{ModelOkuma::text(e, "izin_turu"), ModelOkuma::text(e, "toplam")}; });
    d.notlar = listeOf<Not>(o, "notlar", &PersonelDetayi::notOf);
    return d;
}
