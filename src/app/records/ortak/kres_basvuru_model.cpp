/*
 * Converts a nursery's application from JSON and maps its state to and from wire codes through
 * KodTablosu. Absent and unknown states both end as beklemede.
 */
#include "app/records/ortak/kres_basvuru_model.h"

#include "app/records/ortak/kod_tablosu.h"
#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// Rows follow the enumerators of KresBasvuruDurum: onaylandi is 1 and reads row 1. Reordering only
// one side would silently swap states.
constexpr std::array<QLatin1StringView, 3> kKodlar = {
    QLatin1StringView("beklemede"), QLatin1StringView("onaylandi"), QLatin1StringView("reddedildi"),
};
// Member names for diagnostics, kept apart from the wire codes although the texts are equal, and
// bound to the same order.
constexpr std::array<const char *, 3> kUyeler = {"beklemede", "onaylandi", "reddedildi"};

} // namespace

KresBasvuruDurum kresBasvuruDurumFromKod(QStringView kod)
{
    return KodTablosu::bul<KresBasvuruDurum>(kKodlar, kod).value_or(KresBasvuruDurum::beklemede);
}

QString kod(KresBasvuruDurum durum)
{
    return KodTablosu::kodu(kKodlar, durum);
}

QString debugText(KresBasvuruDurum durum)
{
    return KodTablosu::debugText("KresBasvuruDurum", kUyeler, durum);
}

KresBasvuru KresBasvuru::fromJson(const json::object &json)
{
    KresBasvuru m;
    m._id = requiredInt(json, "id");
    typedInt(json, "kullanici_id");
    m._kresAdi = text(json, "kres_adi");
    m._yetkiliAdi = text(json, "yetkili_adi");
    m._email = text(json, "email");
    m._telefon = text(json, "telefon");
    m._sehir = text(json, "sehir");
    m._ilce = text(json, "ilce");
    // The optional is kept until both fields are set, since after value_or a substituted time
    // looks like a real one.
    const std::optional<QDateTime> kayit = optionalDate(json, "ilk_kayit_tarihi");
    m._ilkKayitTarihi = kayit.value_or(QDateTime::currentDateTime());
    m._ilkKayitTarihiVar = kayit.has_value();
    const auto durum = optionalText(json, "durum");
    m._durum = durum ? kresBasvuruDurumFromKod(QStringView(*durum)) : KresBasvuruDurum::beklemede;
    m._redNedeni = optionalText(json, "red_nedeni");
    return m;
}
