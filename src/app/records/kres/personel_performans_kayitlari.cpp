/*
 * Reads performance reviews with their KPI targets and competency scores. The two nested members
 * go through cozulmus first, so the code after it sees parsed JSON whether the backend sent a
 * structure or a text holding one.
 */
#include "app/records/kres/personel_performans_kayitlari.h"

#include "app/records/json_parse.h"
#include "app/records/ortak/model_okuma.h"

#include <boost/json/parse.hpp>

#include <algorithm>

using namespace ModelOkuma;

namespace {

// The value itself, or the JSON a text holds (the backend stores both as text).
std::optional<boost::json::value> cozulmus(const boost::json::value *v)
{
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) return *v;
    // With an error code the parser reports malformed text instead of throwing, so a bad text
    // costs its own list and not the whole review.
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(std::string_view(v->as_string()), ec);
    if (ec) return std::nullopt;
    return parsed;
}

std::optional<double> puan(const boost::json::object &o, std::string_view key)
{
    return JsonParse::asDoubleOrNull(o.if_contains(key));
}

} // namespace

double KpiHedefi::oran() const
{
    // Written as a negation so that a NaN target also ends here, not just 0 and negative ones.
    if (!(m_hedef > 0)) return 0;
    // 120 achieved of 100 gives 1.2, 200 of 100 stops at 1.5, and a negative achievement gives 0.
    return std::clamp(m_gerceklesen / m_hedef, 0.0, 1.5);
}

KpiHedefi KpiHedefi::fromJson(const boost::json::object &o)
{
    KpiHedefi k;
    k.m_ad = text(field(o, "ad"));
    // A missing key leaves the default of 1.
    if (o.contains("hedef")) k.m_hedef = ModelOkuma::lenientDecimal(o, "hedef", 0);
    k.m_gerceklesen = ModelOkuma::lenientDecimal(o, "gerceklesen", 0);
    k.m_birim = text(field(o, "birim"));
    return k;
}

PerformansDegerlendirmesi PerformansDegerlendirmesi::fromJson(const boost::json::object &o)
{
    PerformansDegerlendirmesi d(o);
    d.m_id = requiredId(field(o, "id"));
    d.m_personelId = optionalId(field(o, "personel_id")).value_or(0);
    d.m_donem = text(field(o, "donem"));
    d.m_yonetici = puan(o, "yonetici_puani");
    d.m_akran = puan(o, "akran_puani");
    d.m_oz = puan(o, "oz_degerlendirme");
    d.m_genel = puan(o, "genel_puan");
    d.m_notlar = text(field(o, "notlar"));
    if (const auto v = cozulmus(o.if_contains("kpi_hedefleri")); v && v->is_array())
        d.m_kpiler = listOf<KpiHedefi>(v->get_array());
    // v holds its own copy, which has to live through the loop.
    if (const auto v = cozulmus(o.if_contains("yetkinlikler")); v && v->is_object())
        for (const auto &y : v->get_object())
            d.m_yetkinlikler.append({JsonParse::toQString(std::string_view(y.key())), JsonParse::asDouble(y.value())});
    return d;
}
