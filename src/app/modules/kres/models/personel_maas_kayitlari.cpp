/*
 * Turns backend rows into staff summaries, salary settings and payroll records. Ids that cannot be
 * read become 0.
 */
#include "app/modules/kres/models/personel_maas_kayitlari.h"

#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"

PersonelOzet PersonelOzet::fromJson(const boost::json::object &o)
{
    return {Ik::id(o).value_or(0), Ik::adSoyad(o), Ik::metin(o, "pozisyon"), Ik::metin(o, "departman")};
}

// Positional: gross comes before net, and both use the same reader, so a swap would still compile.
MaasAyari MaasAyari::fromJson(const boost::json::object &o) { return {Ik::tutar(o, "brut_maas"), Ik::tutar(o, "net_maas")}; }

Bordro Bordro::fromJson(const boost::json::object &o)
{
    Bordro b;
    b.id = Ik::id(o).value_or(0);
    b.personelId = Ik::id(o, "personel_id").value_or(0);
    b.durum = Ik::metin(o, "durum");
    b.brut = Ik::tutar(o, "brut");
    b.sgkKesinti = Ik::tutar(o, "sgk_kesinti");
    b.vergi = Ik::tutar(o, "vergi");
    b.ekOdeme = Ik::tutar(o, "ek_odeme");
    b.yemek = Ik::tutar(o, "yemek");
    b.yol = Ik::tutar(o, "yol");
    b.fazlaMesai = Ik::tutar(o, "fazla_mesai");
    // Net is taken as the backend sends it, not worked out from the amounts above.
    b.net = Ik::tutar(o, "net");
    b.isverenMaliyet = Ik::tutar(o, "isveren_maliyet");
    return b;
}
