/*
 * Reads the id and name of one option from a JSON object; `aktif` is read but not kept.
 */
#include "app/records/admin/kres_secenek.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

KresSecenek KresSecenek::fromJson(const json::object &json)
{
    KresSecenek m;
    m._id = requiredInt(json, "id");
    m._ad = text(json, "ad");
    typedInt(json, "aktif");
    return m;
}
