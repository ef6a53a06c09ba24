/*
 * Turns the backend's JSON for gallery media into records, either one object at a time or a whole
 * list.
 */
#include "app/records/veli/galeri_medya.h"

#include "app/records/ortak/model_okuma.h"

using namespace ModelOkuma;

GaleriMedya GaleriMedya::fromJson(const boost::json::object &json)
{
    GaleriMedya m;
    m._id = typedInt(field(json, "id"), 0);
    // Called for its type check alone; the value is not kept.
    typedInt(field(json, "akis_id"));
    m._tip = text(field(json, "tip"));
    m._url = absoluteFotoUrl(text(field(json, "url")));
    m._kapakUrl = photoAddress(field(json, "kapak_url"));
    return m;
}

QList<GaleriMedya> GaleriMedya::listFromData(const boost::json::value &data)
{
    QList<GaleriMedya> out;
    const auto *o = &ModelOkuma::dataObject(data);
    if (!o)
        return out;
    // A missing "medya", or one that is not an array, gives an empty list rather than an error.
    const auto *liste = o->if_contains("medya");
    if (!liste || !liste->is_array())
        return out;
    for (const auto &v : liste->get_array()) {
        if (const auto *m = v.if_object())
            out.append(fromJson(*m));
    }
    return out;
}
