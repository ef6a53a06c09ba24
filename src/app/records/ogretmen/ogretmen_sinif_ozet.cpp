/*
 * Reads the teacher's classes strictly: a row that cannot be read throws and no partial list is
 * returned. A missing list, or one that is not an array, still gives an empty result.
 */
#include "app/records/ogretmen/ogretmen_sinif_ozet.h"

#include "app/records/ortak/model_okuma.h"

#include <boost/json.hpp>

namespace json = boost::json;

OgretmenSinifOzet OgretmenSinifOzet::fromJson(const json::object &o)
{
    return {ModelOkuma::requiredInt(o, "id"), ModelOkuma::text(o, "ad")};
}

QList<OgretmenSinifOzet> OgretmenSinifOzet::listOf(const json::value &data)
{
    const json::object &o = ModelOkuma::dataObject(data);
    QList<OgretmenSinifOzet> list;
    if (const auto *it = o.if_contains("siniflar"); it && it->is_array()) {
        for (const json::value &e : it->as_array()) {
            const auto *row = e.if_object();
            // Skipping the row would hide a class from the choice without a sign, so one bad row
            // fails the whole list.
            if (!row) throw ModelHatasi("siniflar", "class that is not an object");
            list.append(fromJson(*row));
        }
    }
    return list;
}
