/*
 * Reads one staff row into a value object, with 0 for an unreadable id and the name taken from
 * whichever name keys the row holds.
 */
#include "app/records/kres/ik_personel.h"

#include "app/records/ortak/model_okuma.h"

IkPersonel IkPersonel::fromJson(const boost::json::object &o)
{
    IkPersonel p;
    p.m_id = ModelOkuma::optionalId(o, "id", 0);
    p.m_adSoyad = ModelOkuma::rowName(o);
    p.m_pozisyon = ModelOkuma::text(o, "pozisyon");
    p.m_departman = ModelOkuma::text(o, "departman");
    p.m_aktif = JsonParse::asBool(o.if_contains("aktif"));
    return p;
}
