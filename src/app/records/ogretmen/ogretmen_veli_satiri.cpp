#include "app/records/ogretmen/ogretmen_veli_satiri.h"

#include "app/records/ortak/model_okuma.h"

#include <boost/json.hpp>

using namespace ModelOkuma;

OgretmenVeliSatiri OgretmenVeliSatiri::fromJson(const boost::json::object &json)
{
    OgretmenVeliSatiri v;
    v.adSoyad = QString(text(field(json, "ad")) + QLatin1Char(' ') + text(field(json, "soyad"))).trimmed();
    // A parent is a user account: its telephone is `phone`; older answers name it `telefon`.
    v.telefon = text(firstOf(json, {"phone", "telefon"})).trimmed();
    v.fotoUrl = photoAddress(field(json, "foto_url")).value_or(QString());
    return v;
}

QList<OgretmenVeliSatiri> OgretmenVeliSatiri::listFromData(const boost::json::value &data)
{
    return lenientRecordList<OgretmenVeliSatiri>(ModelOkuma::dataObject(data), "veliler");
}
