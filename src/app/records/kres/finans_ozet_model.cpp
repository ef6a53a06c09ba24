/*
 * Reads the finance summary: single totals from the root object, then the monthly trend and the
 * two category lists. The lists go through nesneler(), which reduces a JSON value to its object
 * entries, so a malformed list or entry drops out without stopping the rest. bos() then tells
 * whether there is something to show.
 */
#include "app/records/kres/finans_ozet_model.h"

#include "app/records/ortak/model_okuma.h"
#include "app/records/json_parse.h"

namespace {

// The pointers refer into the parsed JSON and are not copies, so the result must not outlive it. A
// missing value or one that is not an array gives an empty list.
QList<const boost::json::object *> nesneler(const boost::json::value *v)
{
    QList<const boost::json::object *> out;
    if (!v || !v->is_array()) return out;
    for (const auto &e : v->get_array())
        if (const auto *o = e.if_object()) out.append(o);
    return out;
}

// A number, else 0 (a text does not count here).
double sayi(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    return v && v->is_number() ? JsonParse::asDouble(*v) : 0.0;
}

QList<FinansOzet::Kategori> kategoriler(const boost::json::value *v)
{
    QList<FinansOzet::Kategori> out;
    for (const boost::json::object *e : nesneler(v)) {
        const auto ad = ModelOkuma::optionalText(ModelOkuma::firstOf(*e, {"kategori_adi", "kategori"}));
        // A category without a name is kept under "-", so its sum still appears.
        out.append({ad.value_or(QStringLiteral("-")), sayi(*e, "toplam")});
    }
    return out;
}

} // namespace

FinansOzet FinansOzet::fromJson(const boost::json::value &data)
{
    FinansOzet o;
    const auto *m = &ModelOkuma::dataObject(data);
    o._gelir = JsonParse::asDouble(m->if_contains("gelir"));
    o._gider = JsonParse::asDouble(m->if_contains("gider"));
    o._toplamHarcama = JsonParse::asDouble(m->if_contains("toplam_harcama"));
    o._maasGideri = JsonParse::asDouble(m->if_contains("maas_gideri"));
    o._verilenIndirim = JsonParse::asDouble(m->if_contains("verilen_indirim"));
    o._bekleyenAidat = JsonParse::asDouble(m->if_contains("bekleyen_aidat"));
    for (const boost::json::object *e : nesneler(m->if_contains("aylik_trend"))) {
        const auto *ay = e->if_contains("ay");
        // An entry whose month is not a number is kept without one: "ay" "3" with "gelir" 100
        // gives no month, 100 and 0.
        o._aylikTrend.append({ay && ay->is_number() ? std::optional<qint64>(JsonParse::asInt(*ay)) : std::nullopt, sayi(*e, "gelir"),
                              sayi(*e, "gider")});
    }
    o._gelirKategori = kategoriler(m->if_contains("gelir_kategori"));
    o._giderKategori = kategoriler(m->if_contains("gider_kategori"));
    return o;
}

bool FinansOzet::bos() const
{
    // A single trend or category entry makes this false, even when its sums are 0.
    return _aylikTrend.isEmpty() && _gelirKategori.isEmpty() && _giderKategori.isEmpty() && _gelir == 0 && _gider == 0 &&
           _toplamHarcama == 0 && _maasGideri == 0;
}
