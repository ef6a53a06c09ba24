/*
 * Turns the backend's JSON for a weekly plan and its activities into value objects, and derives
 * from them the texts, colours and figures a page shows. The fromJson functions fill a
 * default-built object field by field and keep dates and times as text; dates are parsed and times
 * shortened only when a getter asks. Area codes go through one constant table, from which both the
 * label and the colour come, so the two cannot disagree. Nothing here keeps mutable shared state,
 * so calls may come in any order.
 */
#include "app/records/ortak/egitim_plan_model.h"

#include "app/records/ortak/model_okuma.h"

#include <algorithm>

namespace json = boost::json;
using namespace ModelOkuma;

namespace ortak {

namespace {

struct GelisimAlani {
    QLatin1StringView kod;
    const char16_t *etiket;
    QRgb renk;
};

// Colours are 0xAARRGGBB with a leading FF, that is, fully opaque. Codes must equal the wire text
// exactly, underscore included, as in "sosyal_duygusal".
constexpr GelisimAlani kAlanlar[] = {
    {QLatin1StringView("bilissel"), u"Bilişsel", 0xFF6FA8B8},
    {QLatin1StringView("dil"), u"Dil", 0xFF8B7AB8},
    {QLatin1StringView("motor"), u"Motor", 0xFFE3A857},
    {QLatin1StringView("sosyal_duygusal"), u"Sosyal-Duygusal", 0xFFC56C5B},
    {QLatin1StringView("ozbakim"), u"Özbakım", 0xFF99C45B},
    {QLatin1StringView("sanat"), u"Sanat", 0xFFB87AA3},
    {QLatin1StringView("muzik"), u"Müzik", 0xFF7AA3B8},
    {QLatin1StringView("fen"), u"Fen", 0xFF7AB89A},
    {QLatin1StringView("degerler"), u"Değerler", 0xFFB89A7A},
};
// Stands apart from the table because it is the answer for codes the table lacks; its own code
// "baska" is found by falling through the search, not by a match.
constexpr GelisimAlani kGenel = {QLatin1StringView("baska"), u"Genel", 0xFFB0AB9C};

// The returned reference points to a constant with static storage, so it stays valid after the
// call. The search cannot fail, which is why callers use the result unchecked.
const GelisimAlani &alan(QStringView kod)
{
    for (const GelisimAlani &a : kAlanlar) {
        if (kod == a.kod)
            return a;
    }
    return kGenel;
}

} // namespace

QString gelisimAlaniEtiketi(QStringView kod)
{
    // Without a length, fromUtf16 reads up to the terminating zero, which the u"" literals supply.
    return QString::fromUtf16(alan(kod).etiket);
}

QColor gelisimAlaniRengi(QStringView kod)
{
    return QColor::fromRgba(alan(kod).renk);
}

EgitimPlan EgitimPlan::fromJson(const json::object &json)
{
    EgitimPlan m;
    m._id = tolerantInt(json, "id");
    m._sinifId = optionalInt(json, "sinif_id");
    m._sinifAd = optionalText(json, "sinif_ad");
    m._baslik = text(json, "baslik");
    m._aciklama = optionalText(json, "aciklama");
    m._haftaBaslangic = text(json, "hafta_baslangic");
    m._haftaBitis = optionalText(json, "hafta_bitis");
    m._tema = optionalText(json, "tema");
    m._kazanimlar = optionalText(json, "kazanimlar");
    m._materyaller = optionalText(json, "materyaller");
    m._durum = text(json, "durum", u"taslak");
    m._aktiviteSayisi = tolerantInt(json, "aktivite_sayisi");
    m._uygulananSayisi = typedInt(json, "uygulanan_sayisi", 0);
    return m;
}

std::optional<QDateTime> EgitimPlan::haftaBaslangicTarih() const
{
    return JsonParse::parseDateTime(QStringView(_haftaBaslangic));
}

std::optional<QDateTime> EgitimPlan::haftaBitisTarih() const
{
    // Must come before the dereference below: a plan may have no end date.
    if (!_haftaBitis)
        return std::nullopt;
    return JsonParse::parseDateTime(QStringView(*_haftaBitis));
}

std::optional<double> EgitimPlan::ilerlemeOrani() const
{
    // Guards the division: a count of zero, or a negative one, gives no ratio instead of an
    // infinite or meaningless one.
    if (_aktiviteSayisi < 1)
        return std::nullopt;
    // Both counts come from the JSON independently, so they may disagree: 5 applied of 4 would be
    // 1.25 and is cut to 1.0, while 3 of 4 gives 0.75. The casts are needed because integer
    // division would turn 3 / 4 into 0.
    return std::clamp(double(_uygulananSayisi) / double(_aktiviteSayisi), 0.0, 1.0);
}

EgitimPlanAktivite EgitimPlanAktivite::fromJson(const json::object &json)
{
    EgitimPlanAktivite m;
    m._id = tolerantInt(json, "id");
    m._planId = tolerantInt(json, "plan_id");
    m._gun = text(json, "gun", u"pzt");
    m._saatBaslangic = optionalText(json, "saat_baslangic");
    m._saatBitis = optionalText(json, "saat_bitis");
    m._etkinlikAdi = text(json, "etkinlik_adi");
    m._aciklama = optionalText(json, "aciklama");
    m._gelisimAlani = text(json, "gelisim_alani", u"baska");
    m._materyal = optionalText(json, "materyal");
    m._notAlani = optionalText(json, "not_alani");
    m._sira = tolerantInt(json, "sira");
    m._uygulandi = numberFlag(json, "uygulandi");
    return m;
}

EgitimPlanAktivite EgitimPlanAktivite::copyWith(bool uygulandi) const
{
    EgitimPlanAktivite m = *this;
    m._uygulandi = uygulandi;
    return m;
}

QString EgitimPlanAktivite::gunEtiket() const
{
    if (_gun == u"pzt")
        return QStringLiteral("Pazartesi");
    if (_gun == u"sal")
        return QStringLiteral("Salı");
    if (_gun == u"car")
        return QStringLiteral("Çarşamba");
    if (_gun == u"per")
        return QStringLiteral("Perşembe");
    if (_gun == u"cum")
        return QStringLiteral("Cuma");
    if (_gun == u"cmt")
        return QStringLiteral("Cumartesi");
    if (_gun == u"paz")
        return QStringLiteral("Pazar");
    return _gun;
}

std::optional<QString> EgitimPlanAktivite::saatAraligi() const
{
    // Usable means at least five characters, the length of "09:00"; "9:00" has four and gives
    // none.
    if (!_saatBaslangic || _saatBaslangic->size() < 5)
        return std::nullopt;
    QString aralik = _saatBaslangic->left(5);
    // The end is judged by the same length rule, but failing it only drops the arrow part:
    // "09:00:00" with "10:30:00" gives "09:00 → 10:30", with "10:3" just "09:00".
    if (_saatBitis && _saatBitis->size() >= 5)
        aralik += QStringLiteral(" → ") + _saatBitis->left(5);
    return aralik;
}

} // namespace ortak
