/*
 * Builds the record of an authorised person from one JSON object, passing each key through the
 * ModelOkuma readers.
 */
#include "app/records/ortak/teslim_yetkili_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

TeslimYetkili TeslimYetkili::fromJson(const json::object &json)
{
    TeslimYetkili m;
    m._id = requiredInt(json, "id");
    // Neither result is kept: the record has no field for the child's or the parent's id.
    requiredInt(json, "cocuk_id");
    typedInt(json, "veli_id");
    m._adSoyad = text(json, "ad_soyad");
    m._yakinlik = optionalText(json, "yakinlik");
    m._telefon = optionalText(json, "telefon");
    m._fotoUrl = optionalText(json, "foto_url");
    m._benim = numberFlag(json, "benim");
    return m;
}
