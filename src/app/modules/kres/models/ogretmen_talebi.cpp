/*
 * Builds a teacher's request from one backend row; missing or null texts become empty.
 */
#include "app/modules/kres/models/ogretmen_talebi.h"

#include "app/modules/kres/controllers/personel_satir.h"

OgretmenTalebi OgretmenTalebi::fromJson(const boost::json::object &o)
{
    using namespace PersonelSatir;
    OgretmenTalebi t;
    t.id = id(o);
    // Trimming removes the joining blank when a part is missing: "Ayşe" with no surname stays
    // "Ayşe", and with neither part the general title is used.
    t.ogretmenAdi = QString(text(o, "ogretmen_ad") + QLatin1Char(' ') + text(o, "ogretmen_soyad")).trimmed();
    if (t.ogretmenAdi.isEmpty()) t.ogretmenAdi = QStringLiteral("Öğretmen");
    t.durum = text(o, "durum");
    t.tip = text(o, "tip");
    t.baslik = text(o, "baslik");
    t.mesaj = text(o, "mesaj");
    t.yanit = text(o, "yanit");
    t.baslangic = text(o, "baslangic");
    t.bitis = text(o, "bitis");
    return t;
}
