/*
 * Reads a staff document from its JSON row, passing the row to the IkSatiri base first and then
 * filling its own fields.
 */
#include "app/records/kres/personel_belgesi.h"

#include "app/records/ortak/model_okuma.h"

using namespace ModelOkuma;

PersonelBelgesi PersonelBelgesi::fromJson(const boost::json::object &o)
{
    PersonelBelgesi b(o);
    b.m_id = requiredId(field(o, "id"));
    b.m_adSoyad = text(field(o, "ad_soyad"));
    b.m_belgeTuru = text(field(o, "belge_turu"));
    b.m_baslik = text(field(o, "baslik"));
    b.m_dosyaUrl = text(field(o, "dosya_url"));
    return b;
}
