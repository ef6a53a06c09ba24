/*
 * Reads meeting requests and the short staff entries from JSON, and translates the request status
 * between enum, wire code, label and debug text. The status tables share the enumerator order, and
 * GorusmeModel::fromJson passes the wire code through them, so the rest of the program handles an
 * enum instead of text.
 */
#include "app/records/ortak/gorusme_model.h"

#include "app/records/ortak/kod_tablosu.h"
#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// The order must match GorusmeDurum here and in the two tables below: "onaylandi" at index 1 pairs
// with the label "Planlandı". Reordering one table alone would show wrong labels without a compile
// error.
constexpr std::array<QLatin1StringView, 5> kKodlar = {
    QLatin1StringView("beklemede"), QLatin1StringView("onaylandi"), QLatin1StringView("reddedildi"),
    QLatin1StringView("iptal"), QLatin1StringView("tamamlandi"),
};
constexpr std::array<const char *, 5> kUyeler = {"beklemede", "onaylandi", "reddedildi", "iptal", "tamamlandi"};
constexpr std::array<const char16_t *, 5> kEtiketler = {u"Cevap Bekleniyor", u"Planlandı", u"Reddedildi", u"İptal",
                                                        u"Tamamlandı"};

} // namespace

GorusmeDurum gorusmeDurumFromKod(QStringView kod)
{
    return KodTablosu::bul<GorusmeDurum>(kKodlar, kod).value_or(GorusmeDurum::beklemede);
}

QString kod(GorusmeDurum durum)
{
    return KodTablosu::kodu(kKodlar, durum);
}

QString etiket(GorusmeDurum durum)
{
    // Indexes without a range check; only declared enumerators may be passed.
    return QString::fromUtf16(kEtiketler[size_t(durum)]);
}

QString debugText(GorusmeDurum durum)
{
    return KodTablosu::debugText("GorusmeDurum", kUyeler, durum);
}

GorusmeModel GorusmeModel::fromJson(const json::object &json)
{
    GorusmeModel m;
    m._id = requiredInt(json, "id");
    // These three ids are read but not kept, as the class has no fields for them. Removing the
    // calls would drop whatever requiredInt demands of the keys.
    requiredInt(json, "kres_id");
    requiredInt(json, "veli_id");
    requiredInt(json, "hedef_id");
    m._tarih = dateOrNow(json, "tarih");
    m._saat = optionalText(json, "saat");
    m._konu = optionalText(json, "konu");
    m._mesaj = optionalText(json, "mesaj");
    m._durum = gorusmeDurumFromKod(text(json, "durum", u"beklemede"));
    m._redNedeni = optionalText(json, "red_nedeni");
    m._sonucNotu = optionalText(json, "sonuc_notu");
    m._hedefAd = text(json, "hedef_ad");
    m._hedefSoyad = text(json, "hedef_soyad");
    m._hedefRole = optionalText(json, "hedef_role");
    // ogretmenBaslatti compares this text with "ogretmen" only, so the default "veli" and other
    // texts all count as not started by the teacher.
    m._baslatanRol = text(json, "baslatan_rol", u"veli");
    m._veliAd = text(json, "veli_ad");
    m._veliSoyad = text(json, "veli_soyad");
    m._cocukAd = optionalText(json, "cocuk_ad");
    m._cocukSoyad = optionalText(json, "cocuk_soyad");
    return m;
}

QString GorusmeModel::veliFullName() const
{
    return fullName(_veliAd, _veliSoyad);
}

PersonelOzet PersonelOzet::fromJson(const json::object &json)
{
    PersonelOzet m;
    m._id = requiredInt(json, "id");
    m._role = text(json, "role");
    m._ad = text(json, "ad");
    m._soyad = text(json, "soyad");
    m._fotoUrl = photoAddress(json, "foto_url");
    return m;
}
