/*
 * Reads the rows of the day's list and of the month's report, with both types building names
 * through ikiliAd() and the report adding its day counts through sayi().
 */
#include "app/records/kres/devam_kayitlari.h"

#include "app/records/json_parse.h"
#include "app/records/ortak/model_okuma.h"

namespace {

QString ikiliAd(const boost::json::object &o, std::string_view a, std::string_view b)
{
    // Trimming makes two missing parts an empty text, which the report's fallback to "ad_soyad"
    // relies on.
    return QString(ModelOkuma::text(o, a) + QLatin1Char(' ') + ModelOkuma::text(o, b)).trimmed();
}

} // namespace

DevamCocugu DevamCocugu::fromJson(const boost::json::object &json)
{
    DevamCocugu c;
    const auto *cocuk = json.if_contains("cocuk_id");
    if (cocuk && !cocuk->is_string()) c._id = JsonParse::numberAsInt(*cocuk);
    c._adSoyad = ikiliAd(json, "cocuk_ad", "cocuk_soyad");
    c._sinifAd = ModelOkuma::text(json, "sinif_ad");
    if (c._sinifAd.isEmpty()) c._sinifAd = ModelOkuma::text(json, "sinifAd");
    return c;
}

qint64 DevamRaporCocugu::sayi(const boost::json::value *v)
{
    if (!v || v->is_null()) return 0;
    if (const auto n = JsonParse::numberAsInt(*v)) return *n;
    // Reached by texts and by numbers that numberAsInt() refuses; " 3 " is trimmed and counts as
    // 3.
    return JsonParse::parseInt(JsonParse::textForm(*v).trimmed()).value_or(0);
}

DevamRaporCocugu DevamRaporCocugu::fromJson(const boost::json::object &json)
{
    DevamRaporCocugu c;
    c._adSoyad = ikiliAd(json, "ad", "soyad");
    if (c._adSoyad.isEmpty()) c._adSoyad = ModelOkuma::text(json, "ad_soyad");
    // Late days count as present: "var_" 18 and "gec" "2" give 20.
    c._geldi = sayi(json.if_contains("var_")) + sayi(json.if_contains("gec"));
    c._gelmedi = sayi(json.if_contains("yok"));
    c._izinli = sayi(json.if_contains("izinli")) + sayi(json.if_contains("hasta"));
    return c;
}
