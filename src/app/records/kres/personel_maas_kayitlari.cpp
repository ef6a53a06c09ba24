/*
 * Reads salary settings and payroll rows, keeping an amount that was not sent as none so that it
 * differs from a sent 0. Both records take their amounts through one helper.
 */
#include "app/records/kres/personel_maas_kayitlari.h"

#include "app/records/ortak/model_okuma.h"

namespace {

// An amount that was sent; none when missing or null.
std::optional<double> gelen(const boost::json::object &o, std::string_view key)
{
    // Presence is tested first because lenientDecimal is given 0 as its fallback, which would make
    // a missing amount look like a real zero.
    return ModelOkuma::present(o, key) ? std::optional(ModelOkuma::lenientDecimal(o, key, 0)) : std::nullopt;
}

} // namespace

MaasAyari MaasAyari::fromJson(const boost::json::object &o)
{
    MaasAyari m(o);
    m.personelId = ModelOkuma::optionalId(ModelOkuma::field(o, "personel_id"));
    // True for a null value too: "brut_maas": null gives brutVar true and brut none.
    m.brutVar = o.contains("brut_maas");
    m.brut = gelen(o, "brut_maas");
    m.net = gelen(o, "net_maas");
    m.ekOdeme = gelen(o, "ek_odeme");
    m.yemekYardimi = gelen(o, "yemek_yardimi");
    m.yolYardimi = gelen(o, "yol_yardimi");
    m.isverenMaliyet = gelen(o, "isveren_maliyet");
    return m;
}

Bordro Bordro::fromJson(const boost::json::object &o)
{
    // The lambda hides the helper of the same name, so the call inside needs the leading :: to
    // reach it.
    const auto gelen = [&o](std::string_view key) { return ::gelen(o, key); };
    Bordro b(o);
    b.id = ModelOkuma::requiredId(ModelOkuma::field(o, "id"));
    b.personelId = ModelOkuma::optionalId(o, "personel_id", 0);
    b.durum = ModelOkuma::text(o, "durum");
    b.brut = gelen("brut");
    b.sgkKesinti = gelen("sgk_kesinti");
    b.vergi = gelen("vergi");
    b.ekOdeme = gelen("ek_odeme");
    b.yemek = gelen("yemek");
    b.yol = gelen("yol");
    b.fazlaMesai = gelen("fazla_mesai");
    b.net = gelen("net");
    b.isverenMaliyet = gelen("isveren_maliyet");
    return b;
}
