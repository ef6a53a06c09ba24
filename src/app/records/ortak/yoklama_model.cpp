/*
 * Translates attendance codes to statuses and back, and reads attendance rows, statistics and
 * absence notices from JSON. The code tables serve both the conversions and the statistics, where
 * the codes are also the keys of the counts. Reading a row is stricter than reading statistics: a
 * row needs a readable date, while missing counts are accepted as 0.
 */
#include "app/records/ortak/yoklama_model.h"

#include "app/records/ortak/kod_tablosu.h"
#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// The three tables are indexed by the value of YoklamaDurum, so their order must follow the enum.
// Insert a new status at the same place in each table, in the enum and in yoklamaDurumlari.
constexpr std::array<QLatin1StringView, 5> kKodlar = {
    QLatin1StringView("var"), QLatin1StringView("yok"), QLatin1StringView("gec"),
    QLatin1StringView("izinli"), QLatin1StringView("hasta"),
};
// Spelled like the enum members, hence "var_" here but "var" in the codes.
constexpr std::array<const char *, 5> kUyeler = {"var_", "yok", "gec", "izinli", "hasta"};
constexpr std::array<const char16_t *, 5> kEtiketler = {u"Geldi", u"Gelmedi", u"Geç Geldi", u"İzinli", u"Hasta"};

} // namespace

YoklamaDurum yoklamaDurumFromKod(QStringView kod)
{
    // An unknown code becomes var_, so it is shown as "Geldi" and kod() then gives "var", not the
    // text that came in.
    return KodTablosu::bul<YoklamaDurum>(kKodlar, kod).value_or(YoklamaDurum::var_);
}

YoklamaDurum yoklamaDurumFromKod(const std::optional<QString> &kod)
{
    return kod ? yoklamaDurumFromKod(QStringView(*kod)) : YoklamaDurum::var_;
}

QString kod(YoklamaDurum durum)
{
    return KodTablosu::kodu(kKodlar, durum);
}

QString etiket(YoklamaDurum durum)
{
    // Indexes without a range check; durum must be one of the five members.
    return QString::fromUtf16(kEtiketler[size_t(durum)]);
}

QString debugText(YoklamaDurum durum)
{
    return KodTablosu::debugText("YoklamaDurum", kUyeler, durum);
}

YoklamaKaydi YoklamaKaydi::fromJson(const json::object &json)
{
    YoklamaKaydi m;
    m._id = requiredInt(json, "id");
    requiredInt(json, "kres_id");
    requiredInt(json, "sinif_id");
    m._cocukId = requiredInt(json, "cocuk_id");
    // The date is checked in two steps so that an absent key and an unreadable value are reported
    // differently. The dereference of okunan below relies on fail not returning.
    const Field tarih = field(json, "tarih");
    if (!tarih.present())
        fail(tarih.key, "missing");
    const auto okunan = optionalDate(tarih);
    if (!okunan)
        fail(tarih.key, "not a date");
    m._tarih = *okunan;
    m._durum = yoklamaDurumFromKod(optionalText(json, "durum"));
    m._gecDakika = typedInt(json, "gec_dakika");
    m._aciklama = optionalText(json, "aciklama");
    m._girisSaati = optionalText(json, "giris_saati");
    m._cikisSaati = optionalText(json, "cikis_saati");
    return m;
}

std::optional<QString> YoklamaKaydi::_kisaSaat(const std::optional<QString> &saat)
{
    return hoursMinutes(saat);
}

YoklamaIstatistik YoklamaIstatistik::fromJson(const json::object &json)
{
    YoklamaIstatistik m;
    // Stands in when "durumlar" is absent or not an object. Every lookup then misses, and the map
    // still gets all five statuses with a count of 0.
    static const json::object bos;
    const Field durumlar = field(json, "durumlar");
    const json::object *sayimlar = durumlar.present() ? durumlar.value->if_object() : nullptr;
    if (!sayimlar)
        sayimlar = &bos;
    // Walks the statuses and not the received keys, so codes outside the table are ignored. data()
    // passes no length, which works because each view covers a whole literal ending in a null.
    for (YoklamaDurum d : yoklamaDurumlari)
        m._durumlar.insert(d, typedInt(field(*sayimlar, kKodlar[size_t(d)].data()), 0));
    m._katilimYuzdesi = typedDecimal(json, "katilim_yuzdesi", 0.0);
    typedInt(json, "toplam");
    return m;
}

VeliIzinBildirim VeliIzinBildirim::fromJson(const json::object &json)
{
    VeliIzinBildirim m;
    m._id = requiredInt(json, "id");
    m._cocukId = requiredInt(json, "cocuk_id");
    m._veliId = typedInt(json, "veli_id", 0);
    m._baslangic = dateOrNow(json, "baslangic");
    m._bitis = dateOrNow(json, "bitis");
    m._sebep = text(json, "sebep", u"izin");
    m._aciklama = optionalText(json, "aciklama");
    m._durum = text(json, "durum", u"bildirildi");
    m._veliAd = optionalText(json, "veli_ad");
    m._veliSoyad = optionalText(json, "veli_soyad");
    m._benim = numberFlag(json, "benim");
    m._cocukAd = optionalText(json, "cocuk_ad");
    m._cocukSoyad = optionalText(json, "cocuk_soyad");
    // A number is truncated; anything else is read from its text form, none when that fails.
    if (const Field sinif = field(json, "sinif_id"); sinif.present()) {
        m._sinifId = JsonParse::numberAsInt(*sinif.value);
        if (!m._sinifId)
            m._sinifId = JsonParse::parseInt(QStringView(JsonParse::textForm(*sinif.value)));
    }
    m._createdAt = optionalDate(json, "created_at");
    return m;
}

VeliIzinBildirim VeliIzinBildirim::durumKopya() const
{
    VeliIzinBildirim m = *this;
    // Only the copy changes: okunmadi() is false on it and stays as it was on the source. The
    // backend is not told here.
    m._durum = QStringLiteral("okundu");
    return m;
}

QString VeliIzinBildirim::cocukFullName() const
{
    // Takes the optional names as they are, so either of them may be none.
    return joinPresent(_cocukAd, _cocukSoyad);
}

QString VeliIzinBildirim::veliFullName() const
{
    return joinPresent(_veliAd, _veliSoyad);
}
