/*
 * Reads a social-security row into optional fields, so that an absent value stays apart from a
 * sent one.
 */
#include "app/records/kres/personel_sigorta_kayitlari.h"

#include "app/records/ortak/model_okuma.h"

using namespace ModelOkuma;

PersonelSigortasi PersonelSigortasi::fromJson(const boost::json::object &o)
{
    PersonelSigortasi s(o);
    s.m_personelId = optionalId(field(o, "personel_id"));
    s.m_tcNo = optionalText(field(o, "tc_no"));
    s.m_sgkNo = optionalText(field(o, "sgk_no"));
    s.m_iseGirisTarihi = optionalText(field(o, "ise_giris_tarihi"));
    s.m_sigortaTipi = optionalText(field(o, "sigorta_tipi"));
    // A row with only "sigorta_tipi" fills both this and m_sigortaTipi.
    s.m_tur = optionalText(firstOf(o, {"sigorta_turu", "sigorta_tipi"}));
    s.m_primGun = optionalText(field(o, "prim_gun"));
    return s;
}
