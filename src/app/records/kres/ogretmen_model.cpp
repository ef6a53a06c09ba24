/*
 * Reads a teacher and the nested class assignments from JSON, accepting several key spellings for
 * some fields. The teacher's reader hands the "siniflar" list to the class reader through
 * lenientRecordList.
 */
#include "app/records/kres/ogretmen_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

OgretmenSinif OgretmenSinif::fromJson(const json::object &json)
{
    OgretmenSinif m;
    m._ad = text(firstOf(json, {"ad", "sinif_adi"}));
    m._birincil = trueOr1Flag(json, "birincil");
    return m;
}

OgretmenModel OgretmenModel::fromJson(const json::object &json)
{
    OgretmenModel m;
    // Read as required, unlike the contact fields, which may stay unset.
    m._id = requiredId(json, "id");
    m._ad = text(json, "ad");
    m._soyad = text(json, "soyad");
    m._email = optionalText(json, "email");
    m._telefon = optionalText(firstOf(json, {"phone", "telefon"}));
    m._unvan = optionalText(firstOf(json, {"kadromuz_unvan", "brans", "unvan"}));
    m._fotoUrl = photoAddress(json, "foto_url");
    m._siniflar = lenientRecordList<OgretmenSinif>(json, "siniflar");
    const Field aktif = field(json, "aktif");
    // A teacher without the flag counts as active; only a flag that is present can make the
    // account inactive.
    m._aktif = !aktif.present() || trueOr1Flag(aktif);
    return m;
}
