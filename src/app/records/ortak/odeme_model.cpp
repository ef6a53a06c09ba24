/*
 * Turns backend JSON objects into payment, summary, scholarship and contract values, and
 * translates payment status between wire code and enum. Each fromJson fills a default-constructed
 * object key by key through the ModelOkuma readers and returns it by value. The status text passes
 * through odemeDurumFromKod on the way in, while the amounts are stored as read and combined later
 * by kalan() and indirimTutari().
 */
#include "app/records/ortak/odeme_model.h"

#include "app/records/ortak/kod_tablosu.h"
#include "app/records/ortak/model_okuma.h"

#include <algorithm>

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// Both tables are tied to OdemeDurum by position alone, so their entries must keep the order of
// the enumerators.
constexpr std::array<QLatin1StringView, 3> kKodlar = {
    QLatin1StringView("odenmedi"), QLatin1StringView("odendi"), QLatin1StringView("kismi"),
};
constexpr std::array<const char *, 3> kUyeler = {"odenmedi", "odendi", "kismi"};

// Online payment is offered when the flag is the number 1, the literal true, or reads "1".
bool birMi(Field f)
{
    if (!f.present())
        return false;
    if (trueOr1Flag(f))
        return true;
    // Text such as "1" is accepted here too. A bool is kept out of the text comparison, so its
    // answer rests on trueOr1Flag alone.
    return !f.value->is_bool() && JsonParse::textForm(*f.value) == QLatin1String("1");
}

} // namespace

OdemeDurum odemeDurumFromKod(QStringView kod)
{
    return KodTablosu::bul<OdemeDurum>(kKodlar, kod).value_or(OdemeDurum::odenmedi);
}

QString kod(OdemeDurum durum)
{
    return KodTablosu::kodu(kKodlar, durum);
}

QString debugText(OdemeDurum durum)
{
    return KodTablosu::debugText("OdemeDurum", kUyeler, durum);
}

OdemeModel OdemeModel::fromJson(const json::object &json)
{
    OdemeModel m;
    m._id = requiredInt(json, "id");
    // These two results are dropped because the model has no field for them; the calls matter for
    // how requiredInt treats a bad value.
    requiredInt(json, "kres_id");
    requiredInt(json, "cocuk_id");
    m._donem = text(json, "donem");
    m._tur = text(json, "tur", u"Aidat");
    m._vadeTarihi = dateOrNow(json, "vade_tarihi");
    // The same key is read again because dateOrNow puts the current time in place of a missing
    // date, which afterwards looks like a real one.
    m._vadeOkundu = optionalDate(json, "vade_tarihi").has_value();
    m._tutar = requiredDecimal(json, "tutar");
    m._brutTutar = typedDecimal(json, "brut_tutar");
    m._odenen = requiredDecimal(json, "odenen");
    m._odemeTarihi = optionalDate(json, "odeme_tarihi");
    m._aciklama = optionalText(json, "aciklama");
    // Two fallbacks meet here: an absent status is read as "odenmedi", and an unknown code becomes
    // the same member.
    m._durum = odemeDurumFromKod(text(json, "durum", u"odenmedi"));
    m._cocukAd = optionalText(json, "cocuk_ad");
    m._cocukSoyad = optionalText(json, "cocuk_soyad");
    m._kresAdi = optionalText(json, "kres_adi");
    m._dekontUrl = photoAddress(json, "dekont_url");
    m._dekontDurum = text(json, "dekont_durum", u"yok");
    m._dekontNot = optionalText(json, "dekont_not");
    m._onlineAktif = birMi(field(json, "online_aktif"));
    return m;
}

double OdemeModel::kalan() const
{
    // With 1500 due and 600 paid this gives 900; with 1600 paid the difference is -100 and the
    // result is 0.
    return std::max(_tutar - _odenen, 0.0);
}

double OdemeModel::indirimTutari() const
{
    // A gross 2000 against a net 1500 gives 500. A gross amount below the net one gives 0, not a
    // negative discount.
    return _brutTutar ? std::max(*_brutTutar - _tutar, 0.0) : 0.0;
}

QString OdemeModel::cocukAdi() const
{
    return joinPresent(_cocukAd, _cocukSoyad);
}

OdemeOzet OdemeOzet::fromJson(const json::object &json)
{
    OdemeOzet m;
    typedInt(json, "toplam");
    typedInt(json, "odendi");
    m._odenmedi = typedInt(json, "odenmedi", 0);
    m._kismi = typedInt(json, "kismi", 0);
    m._toplamTutar = typedDecimal(json, "toplam_tutar", 0.0);
    m._odenen = typedDecimal(json, "odenen", 0.0);
    // Taken from the backend as it stands, without the floor at 0 that OdemeModel::kalan()
    // applies.
    m._kalan = typedDecimal(json, "kalan", 0.0);
    return m;
}

BursModel BursModel::fromJson(const json::object &json)
{
    BursModel m;
    m._id = typedInt(json, "id", 0);
    m._oranYuzde = typedDecimal(json, "oran_yuzde");
    m._neden = optionalText(json, "neden");
    return m;
}

SozlesmeModel SozlesmeModel::fromJson(const json::object &json)
{
    SozlesmeModel m;
    m._id = requiredInt(json, "id");
    m._baslik = text(json, "baslik");
    m._aylikUcret = typedDecimal(json, "aylik_ucret");
    m._toplamUcret = typedDecimal(json, "toplam_ucret");
    m._indirimYuzde = typedDecimal(json, "indirim_yuzde");
    m._baslangic = optionalDate(json, "baslangic");
    m._bitis = optionalDate(json, "bitis");
    m._durum = text(json, "durum", u"aktif");
    m._pdfUrl = photoAddress(json, "pdf_url");
    return m;
}
