#include "app/records/kres/personel_maas_kayitlari.h"

#include "app/records/kres/satir_okuma.h"

using namespace SatirOkuma;

MaasAyari MaasAyari::fromJson(const boost::json::object &o) { return {tutar(o, "brut_maas"), tutar(o, "net_maas")}; }

Bordro Bordro::fromJson(const boost::json::object &o)
{
    Bordro b;
    b.id = kimlik(o);
    b.personelId = kimlik(o, "personel_id");
    b.durum = metin(o, "durum");
    b.brut = tutar(o, "brut");
    b.sgkKesinti = tutar(o, "sgk_kesinti");
    b.vergi = tutar(o, "vergi");
    b.ekOdeme = tutar(o, "ek_odeme");
    b.yemek = tutar(o, "yemek");
    b.yol = tutar(o, "yol");
    b.fazlaMesai = tutar(o, "fazla_mesai");
    b.net = tutar(o, "net");
    b.isverenMaliyet = tutar(o, "isveren_maliyet");
    return b;
}
