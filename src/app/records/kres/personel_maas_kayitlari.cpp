#include "app/records/kres/personel_maas_kayitlari.h"

#include "app/records/kres/satir_okuma.h"
#include "app/records/ortak/model_okuma.h"

using namespace SatirOkuma;

MaasAyari MaasAyari::fromJson(const boost::json::object &o) { return {tutar(o, "brut_maas"), tutar(o, "net_maas")}; }

Bordro Bordro::fromJson(const boost::json::object &o)
{
    const auto gelen = [&o](std::string_view key) { return var(o, key) ? std::optional(tutar(o, key)) : std::nullopt; };
    Bordro b(o);
    b.id = ModelOkuma::requiredId(ModelOkuma::field(o, "id"));
    b.personelId = kimlik(o, "personel_id");
    b.durum = metin(o, "durum");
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
