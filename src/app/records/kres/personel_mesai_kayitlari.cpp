/*
 * Builds the work-time records from backend rows. Each reader first hands the row to the IkSatiri
 * base through the constructor, then fills its own fields with the ModelOkuma readers; MesaiKaydi
 * stops at the base.
 */
#include "app/records/kres/personel_mesai_kayitlari.h"

#include "app/records/json_parse.h"
#include "app/records/ortak/model_okuma.h"

using namespace ModelOkuma;

MesaiKaydi MesaiKaydi::fromJson(const boost::json::object &o) { return MesaiKaydi(o); }

Vardiya Vardiya::fromJson(const boost::json::object &o)
{
    Vardiya v(o);
    v.m_id = requiredId(field(o, "id"));
    // A shift without a readable member id is kept, with 0 as its member.
    v.m_personelId = optionalId(field(o, "personel_id")).value_or(0);
    v.m_gun = text(field(o, "gun"));
    v.m_baslangic = text(field(o, "baslangic"));
    v.m_bitis = text(field(o, "bitis"));
    v.m_tip = text(field(o, "tip"));
    return v;
}

MesaiOzeti MesaiOzeti::fromJson(const boost::json::object &o)
{
    MesaiOzeti m(o);
    m.m_personelId = optionalId(field(o, "personel_id")).value_or(0);
    m.m_mesaide = lenientInt(field(o, "mesaide")) == 1;
    // Cut before the narrowing to int: 90.7 minutes become 90.
    m.m_dakika = int(JsonParse::truncate(ModelOkuma::lenientDecimal(o, "dakika", 0)));
    return m;
}

AylikMesai AylikMesai::fromJson(const boost::json::object &o)
{
    AylikMesai a(o);
    a.m_personelId = optionalId(field(o, "personel_id")).value_or(0);
    a.m_toplamSaat = ModelOkuma::lenientDecimal(o, "toplam_saat", 0);
    return a;
}
