#include "app/records/kres/ik_personel.h"

#include "app/records/kres/satir_okuma.h"

IkPersonel IkPersonel::fromJson(const boost::json::object &o)
{
    IkPersonel p;
    p.m_id = SatirOkuma::kimlik(o);
    p.m_adSoyad = SatirOkuma::adSoyad(o);
    p.m_pozisyon = SatirOkuma::metin(o, "pozisyon");
    p.m_departman = SatirOkuma::metin(o, "departman");
    p.m_aktif = JsonParse::asBool(o.if_contains("aktif"));
    return p;
}
