/*
 * Reads the health records of a child from JSON and derives the status of a vaccination from its
 * dates. Vaccination dates go through sifirTarih, so that a placeholder becomes none before
 * AsiKaydi::durum looks at them. Fever, growth and medication records use dateOrNow instead, so
 * they hold a date even if the backend sent none, and keep no flag to tell the difference.
 */
#include "app/records/ortak/saglik_models.h"

#include "app/records/ortak/kod_tablosu.h"
#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// Vaccination dates: the backend writes "0000-00-00" for a date it does not have.
std::optional<QDateTime> sifirTarih(const json::object &json, std::string_view key)
{
    const Field f = field(json, key);
    if (!f.present())
        return std::nullopt;
    if (const auto *s = f.value->if_string()) {
        // Comparing the year part is enough: "0000-00-00" and "0000-05-01" both give none. Text
        // shorter than four characters is compared whole, so "00" goes on to optionalDate.
        if (s->empty() || std::string_view(*s).substr(0, 4) == "0000")
            return std::nullopt;
    }
    // Values that are not strings arrive here unchanged and are left to the general date reader.
    return optionalDate(f);
}

// Matched to AsiDurum by position, so keep the order of the enumerators.
constexpr std::array<const char *, 3> kAsiDurumUye = {"yapildi", "yaklasan", "gecikmis"};

} // namespace

QString debugText(AsiDurum durum)
{
    return KodTablosu::debugText("AsiDurum", kAsiDurumUye, durum);
}

VeliSaglikTalimat VeliSaglikTalimat::fromJson(const json::object &json)
{
    VeliSaglikTalimat m;
    m._id = requiredInt(json, "id");
    requiredInt(json, "cocuk_id");
    typedInt(json, "veli_id");
    m._tip = text(json, "tip", u"ilac");
    m._baslik = text(json, "baslik");
    m._doz = optionalText(json, "doz");
    m._saat = optionalText(json, "saat");
    m._baslangic = optionalDate(json, "baslangic");
    m._bitis = optionalDate(json, "bitis");
    m._aciklama = optionalText(json, "aciklama");
    m._durum = text(json, "durum", u"aktif");
    m._kurumNotu = optionalText(json, "kurum_notu");
    m._veliAd = optionalText(json, "veli_ad");
    m._veliSoyad = optionalText(json, "veli_soyad");
    m._benim = numberFlag(json, "benim");
    return m;
}

AsiKaydi AsiKaydi::fromJson(const json::object &json)
{
    AsiKaydi m;
    m._id = requiredInt(json, "id");
    requiredInt(json, "cocuk_id");
    m._asiAdi = text(json, "asi_adi");
    m._yapilisTarihi = sifirTarih(json, "yapilis_tarihi");
    m._hatirlatmaTarihi = sifirTarih(json, "hatirlatma_tarihi");
    m._doz = optionalText(json, "doz");
    m._notMetni = optionalText(json, "not_metni");
    return m;
}

AsiDurum AsiKaydi::durum() const
{
    // Uses the local calendar day; the overload below takes the day as an argument, which gives
    // repeatable results for a fixed date.
    return durum(QDate::currentDate());
}

AsiDurum AsiKaydi::durum(QDate bugun) const
{
    // A given vaccination is done even if its reminder has passed. This test also guarantees that
    // the reminder holds a value when it is dereferenced below.
    if (_yapilisTarihi || !_hatirlatmaTarihi)
        return AsiDurum::yapildi;
    // Converted to local time before the day is taken, because the UTC day can differ: 22:30 UTC
    // on 9 March is already 10 March at UTC+3.
    const QDate gun = _hatirlatmaTarihi->toLocalTime().date();
    // A reminder for 10 March is still due on 10 March and becomes overdue on 11 March.
    return gun < bugun ? AsiDurum::gecikmis : AsiDurum::yaklasan;
}

AtesKaydi AtesKaydi::fromJson(const json::object &json)
{
    AtesKaydi m;
    m._id = requiredInt(json, "id");
    requiredInt(json, "cocuk_id");
    m._tarih = dateOrNow(json, "tarih");
    m._saat = optionalText(json, "saat");
    m._derece = requiredDecimal(json, "derece");
    m._notMetni = optionalText(json, "not_metni");
    return m;
}

std::optional<QString> AtesKaydi::saatKisa() const
{
    return firstFive(_saat);
}

BoyKiloKaydi BoyKiloKaydi::fromJson(const json::object &json)
{
    BoyKiloKaydi m;
    m._id = requiredInt(json, "id");
    requiredInt(json, "cocuk_id");
    m._tarih = dateOrNow(json, "tarih");
    // The measurements are optional one by one, so a record may hold a height without a weight,
    // and a missing figure is not mistaken for 0.
    m._boyCm = typedDecimal(json, "boy_cm");
    m._kiloKg = typedDecimal(json, "kilo_kg");
    m._basCevresi = typedDecimal(json, "bas_cevresi");
    m._notMetni = optionalText(json, "not_metni");
    return m;
}

IlacKaydi IlacKaydi::fromJson(const json::object &json)
{
    IlacKaydi m;
    m._id = requiredInt(json, "id");
    requiredInt(json, "cocuk_id");
    m._ilacAdi = text(json, "ilac_adi");
    m._tarih = dateOrNow(json, "tarih");
    m._saat = optionalText(json, "saat");
    m._doz = optionalText(json, "doz");
    m._aciklama = optionalText(json, "aciklama");
    m._verildi = numberFlag(json, "verildi");
    return m;
}

std::optional<QString> IlacKaydi::saatKisa() const
{
    return firstFive(_saat);
}
