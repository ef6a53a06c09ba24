#include "app/records/kres/ogretmen_talebi.h"

#include "app/records/kres/satir_okuma.h"

OgretmenTalebi OgretmenTalebi::fromJson(const boost::json::object &o)
{
    using namespace SatirOkuma;
    OgretmenTalebi t;
    t.id = kimlik(o);
    t.ogretmenAdi = QString(metin(o, "ogretmen_ad") + QLatin1Char(' ') + metin(o, "ogretmen_soyad")).trimmed();
    if (t.ogretmenAdi.isEmpty()) t.ogretmenAdi = QStringLiteral("Öğretmen");
    t.durum = metin(o, "durum");
    t.tip = metin(o, "tip");
    t.baslik = metin(o, "baslik");
    t.mesaj = metin(o, "mesaj");
    t.yanit = metin(o, "yanit");
    t.baslangic = metin(o, "baslangic");
    t.bitis = metin(o, "bitis");
    t.olusturma = JsonParse::asDate(o.if_contains("created_at"));
    return t;
}
