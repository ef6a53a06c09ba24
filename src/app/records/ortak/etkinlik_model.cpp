/*
 * Reads an event from JSON and translates its kind between enum, wire code, label and debug text.
 * The translation rests on parallel constant tables laid out in enumerator order; fromJson uses it
 * to store the kind as an enum. The parent's answers arrive as a JSON object keyed by child id and
 * become a map with numeric keys.
 */
#include "app/records/ortak/etkinlik_model.h"

#include "app/records/ortak/kod_tablosu.h"
#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// Position is meaning: entry 2 is "ozel_gun" because ozelGun is the third enumerator. A new or
// moved enumerator needs the same change in all three tables and in etkinlikTipleri.
constexpr std::array<QLatin1StringView, 5> kKodlar = {
    QLatin1StringView("etkinlik"), QLatin1StringView("tatil"), QLatin1StringView("ozel_gun"),
    QLatin1StringView("toplanti"), QLatin1StringView("dogum_gunu"),
};
constexpr std::array<const char *, 5> kUyeler = {"etkinlik", "tatil", "ozelGun", "toplanti", "dogumGunu"};
constexpr std::array<const char16_t *, 5> kEtiketler = {u"Etkinlik", u"Tatil", u"Özel Gün", u"Toplantı",
                                                        u"Doğum Günü"};

} // namespace

EtkinlikTip etkinlikTipFromKod(QStringView kod)
{
    return KodTablosu::bul<EtkinlikTip>(kKodlar, kod).value_or(EtkinlikTip::etkinlik);
}

QString kod(EtkinlikTip tip)
{
    return KodTablosu::kodu(kKodlar, tip);
}

QString etiket(EtkinlikTip tip)
{
    // The enum value is the array index and is not range-checked, so it must be a declared
    // enumerator.
    return QString::fromUtf16(kEtiketler[size_t(tip)]);
}

QString debugText(EtkinlikTip tip)
{
    return KodTablosu::debugText("EtkinlikTip", kUyeler, tip);
}

Etkinlik Etkinlik::fromJson(const json::object &json)
{
    Etkinlik m;
    m._id = requiredInt(json, "id");
    m._kresId = requiredInt(json, "kres_id");
    m._sinifId = optionalInt(json, "sinif_id");
    m._ad = text(json, "ad");
    m._aciklama = optionalText(json, "aciklama");
    m._tarih = dateOrNow(json, "tarih");
    m._bitisTarihi = optionalDate(json, "bitis_tarihi");
    m._saat = optionalText(json, "saat");
    m._ozelGun = numberFlag(json, "ozel_gun");
    // The default given for the text and the fallback of the lookup are the same kind, so an
    // absent code and an unknown one end alike.
    m._tip = etkinlikTipFromKod(text(json, "tip", u"etkinlik"));
    m._sinifAd = optionalText(json, "sinif_ad");
    // Child id to answer; keys that are no whole number and null answers are skipped.
    if (const Field kararlar = field(json, "kararlarim"); kararlar.present()) {
        // if_object yields null for a value of another type, so an array or a string leaves the
        // map empty instead of failing.
        if (const auto *object = kararlar.value->if_object()) {
            for (const auto &entry : *object) {
                if (entry.value().is_null())
                    continue;
                // JSON keys are text, so "12" has to be parsed to become key 12. Insert replaces,
                // so if two keys parse to one id, the later answer stays.
                if (const auto cocukId = JsonParse::parseInt(std::string_view(entry.key())))
                    m._kararlarim.insert(*cocukId, JsonParse::textForm(entry.value()));
            }
        }
    }
    m._geliyorSayisi = typedInt(json, "geliyor_sayisi", 0);
    m._gelmiyorSayisi = typedInt(json, "gelmiyor_sayisi", 0);
    return m;
}

// Replaces the whole map rather than merging into it, and leaves the two attendance counts as they
// were loaded.
Etkinlik Etkinlik::copyWith(const QMap<qint64, QString> &kararlarim) const
{
    Etkinlik m = *this;
    m._kararlarim = kararlarim;
    return m;
}

std::optional<QString> Etkinlik::saatKisa() const
{
    return firstFive(_saat);
}
