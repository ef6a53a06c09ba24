/*
 * Reads a child's health records into one struct shared by medication, measurement and fever
 * entries, so the fields that do not belong to an entry's kind simply stay empty. Measured values
 * go through sayiMetni, which gives numbers and texts the same text form for showing and editing.
 */
#include "app/records/ogretmen/ogretmen_saglik_kaydi.h"

#include "app/records/ortak/model_okuma.h"

#include <boost/json.hpp>

using namespace ModelOkuma;

namespace {
// A number as its shortest text ("105.5", "18"), a text as it stands.
QString sayiMetni(Field f)
{
    if (!f.present()) return {};
    if (f.value->is_int64()) return QString::number(f.value->as_int64());
    if (f.value->is_uint64()) return QString::number(f.value->as_uint64());
    // Ten significant digits hide the binary rounding of a double, so 36.6 stays "36.6", and 'g'
    // drops trailing zeros, so 18.0 becomes "18".
    if (f.value->is_double()) return QString::number(f.value->as_double(), 'g', 10);
    return text(f);
}
} // namespace

OgretmenSaglikKaydi OgretmenSaglikKaydi::fromJson(const boost::json::object &json)
{
    OgretmenSaglikKaydi k;
    k.id = optionalId(field(json, "id"));
    k.tarih = text(field(json, "tarih"));
    k.saat = text(field(json, "saat"));
    k.ilacAdi = text(field(json, "ilac_adi"));
    k.doz = text(field(json, "doz"));
    k.aciklama = text(field(json, "aciklama"));
    k.notMetni = text(field(json, "not_metni"));
    k.boyCm = sayiMetni(field(json, "boy_cm"));
    k.kiloKg = sayiMetni(field(json, "kilo_kg"));
    k.basCevresi = sayiMetni(field(json, "bas_cevresi"));
    k.derece = sayiMetni(field(json, "derece"));
    k.verildi = numberFlag(field(json, "verildi"));
    k.verildiTarih = text(field(json, "verildi_tarih"));
    return k;
}

QList<OgretmenSaglikKaydi> OgretmenSaglikKaydi::listFromData(const boost::json::value &data)
{
    return lenientRecordList<OgretmenSaglikKaydi>(ModelOkuma::dataObject(data), "kayitlar");
}

QString OgretmenSaglikKaydi::verildiSaati() const
{
    // The text after the last blank is taken as the time, and its first two parts are kept:
    // "yyyy-MM-dd 14:30:05" gives "14:30". Without a blank there is no time to show.
    const int bosluk = verildiTarih.lastIndexOf(QLatin1Char(' '));
    if (bosluk < 0) return {};
    return verildiTarih.mid(bosluk + 1).section(QLatin1Char(':'), 0, 1);
}
