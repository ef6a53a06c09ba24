/*
 * Reads a teacher's request from its JSON row into a plain struct with public fields. The start
 * and end stay text as read, and only the creation time is parsed into a date.
 */
#include "app/records/kres/ogretmen_talebi.h"

#include "app/records/ortak/model_okuma.h"

OgretmenTalebi OgretmenTalebi::fromJson(const boost::json::object &o)
{
    OgretmenTalebi t;
    t.id = ModelOkuma::optionalId(o, "id", 0);
    t.ogretmenAdi = QString(ModelOkuma::text(o, "ogretmen_ad") + QLatin1Char(' ') + ModelOkuma::text(o, "ogretmen_soyad")).trimmed();
    // The trim has to come before this test, since the joined text always contains at least the
    // space.
    if (t.ogretmenAdi.isEmpty()) t.ogretmenAdi = QStringLiteral("Öğretmen");
    t.durum = ModelOkuma::text(o, "durum");
    t.tip = ModelOkuma::text(o, "tip");
    t.baslik = ModelOkuma::text(o, "baslik");
    t.mesaj = ModelOkuma::text(o, "mesaj");
    t.yanit = ModelOkuma::text(o, "yanit");
    t.baslangic = ModelOkuma::text(o, "baslangic");
    t.bitis = ModelOkuma::text(o, "bitis");
    t.olusturma = JsonParse::asDate(o.if_contains("created_at"));
    return t;
}
