/*
 * Reads the school-bus records from JSON: daily log entries, leave requests and the live position
 * of a vehicle. The live position turns its status into ServisDurum, whose codes, names and labels
 * come from the tables below. The daily log keeps its status as text and labels it in
 * durumEtiket(), because its codes are a different set. ServisGunlukLog lives in namespace ortak,
 * while the other types here are global.
 */
#include "app/records/ortak/servis_model.h"

#include "app/records/ortak/kod_tablosu.h"
#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// The three tables share the order of ServisDurum, and etiket() uses the enum value directly as an
// index. A reordered entry would show the wrong label without a compile error.
constexpr std::array<QLatin1StringView, 3> kKodlar = {
    QLatin1StringView("hareket_halinde"), QLatin1StringView("molada"), QLatin1StringView("tamamlandi"),
};
constexpr std::array<const char *, 3> kUyeler = {"hareketHalinde", "molada", "tamamlandi"};
constexpr std::array<const char16_t *, 3> kEtiketler = {u"Yolda", u"Molada", u"Tamamlandı"};

} // namespace

ServisDurum servisDurumFromKod(QStringView kod)
{
    // An unknown code is treated as a vehicle on its way.
    return KodTablosu::bul<ServisDurum>(kKodlar, kod).value_or(ServisDurum::hareketHalinde);
}

QString kod(ServisDurum durum)
{
    return KodTablosu::kodu(kKodlar, durum);
}

QString etiket(ServisDurum durum)
{
    // The value must be one of the three enumerators, as the index is not range-checked. fromUtf16
    // without a length reads up to the terminating zero of the literal.
    return QString::fromUtf16(kEtiketler[size_t(durum)]);
}

QString debugText(ServisDurum durum)
{
    return KodTablosu::debugText("ServisDurum", kUyeler, durum);
}

namespace ortak {

ServisGunlukLog ServisGunlukLog::fromJson(const json::object &json)
{
    ServisGunlukLog m;
    m._id = strictInt(json, "id");
    strictInt(json, "cocuk_id");
    m._tarih = text(json, "tarih");
    m._yon = text(json, "yon");
    m._durum = text(json, "durum");
    m._saat = optionalText(json, "saat");
    m._notAlani = optionalText(json, "not_alani");
    m._teslimAlan = optionalText(json, "teslim_alan");
    // Kept as plain text, without the address step that photo fields of other records go through.
    m._fotoUrl = optionalText(json, "foto_url");
    return m;
}

QString ServisGunlukLog::saatKisa() const
{
    // Gives empty text rather than none when no time can be shown, unlike the saatKisa() of the
    // health records.
    return hoursMinutes(_saat).value_or(QString());
}

QString ServisGunlukLog::durumEtiket() const
{
    // Two codes stand for the same step, here and for the drop-off below, so both spellings must
    // stay.
    if (_durum == u"alindi" || _durum == u"bindi")
        return QStringLiteral("Servise bindi");
    if (_durum == u"birakildi" || _durum == u"indi")
        return QStringLiteral("Bırakıldı");
    if (_durum == u"gelmedi")
        return QStringLiteral("Gelmedi");
    // An unknown code is shown as it came, and an empty one gives an empty label.
    return _durum;
}

} // namespace ortak

ServisIzin ServisIzin::fromJson(const json::object &json)
{
    ServisIzin m;
    m._id = strictInt(json, "id");
    m._cocukId = strictInt(json, "cocuk_id");
    m._tarih = text(json, "tarih");
    // A request without a direction covers both ways; the daily log has no such fallback.
    m._yon = text(json, "yon", u"her_iki");
    m._sebep = optionalText(json, "sebep");
    return m;
}

ServisCanliKonum ServisCanliKonum::fromJson(const json::object &json)
{
    ServisCanliKonum m;
    requiredInt(json, "guzergah_id");
    typedInt(json, "arac_id");
    m._lat = requiredDecimal(json, "lat");
    m._lng = requiredDecimal(json, "lng");
    m._hizKmh = typedInt(json, "hiz_kmh");
    m._hareket = optionalText(json, "hareket").value_or(QStringLiteral("sabah"));
    const auto durum = optionalText(json, "durum");
    // Missing and unknown statuses both end as under way, the first through this branch and the
    // second inside servisDurumFromKod.
    m._durum = durum ? servisDurumFromKod(QStringView(*durum)) : ServisDurum::hareketHalinde;
    m._sonDurak = optionalText(json, "son_durak");
    // Left empty when unreadable, since the current time would pass for a real arrival estimate.
    m._tahminiVaris = optionalDate(json, "tahmini_varis");
    m._updatedAt = optionalDate(json, "updated_at");
    m._guzergahAd = optionalText(json, "guzergah_ad");
    m._bolge = optionalText(json, "bolge");
    m._plaka = optionalText(json, "plaka");
    m._markaModel = optionalText(json, "marka_model");
    m._soforAd = optionalText(json, "sofor_ad");
    m._cocukBinmeNoktasi = optionalText(json, "cocuk_binme_noktasi");
    m._cocukBinmeSaati = optionalText(json, "cocuk_binme_saati");
    m._cocukInmeSaati = optionalText(json, "cocuk_inme_saati");
    // Unlike the vehicle's own position, the boarding point is optional, and its two coordinates
    // are read separately, so check both before using it.
    m._cocukBinmeLat = typedDecimal(json, "cocuk_binme_lat");
    m._cocukBinmeLng = typedDecimal(json, "cocuk_binme_lng");
    return m;
}
