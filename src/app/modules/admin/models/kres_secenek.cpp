/*
 * Builds a nursery option from a JSON object, keeping its `id` and `ad`.
 */
#include "app/modules/admin/models/kres_secenek.h"

#include "app/modules/ortak/models/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

KresSecenek KresSecenek::fromJson(const json::object &json)
{
    KresSecenek m;
    m._id = requiredInt(json, "id");
    m._ad = text(json, "ad");
    // Read, but not stored in the option.
    typedInt(json, "aktif");
    return m;
}
