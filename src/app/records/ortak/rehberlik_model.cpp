/*
 * Builds a guidance note from JSON, keeping its date as unparsed text and the author's two names
 * apart.
 */
#include "app/records/ortak/rehberlik_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

RehberlikKaydi RehberlikKaydi::fromJson(const json::object &json)
{
    RehberlikKaydi m;
    // Read without being stored, as the note has no child field.
    typedInt(json, "cocuk_id");
    m._id = typedInt(json, "id", 0);
    m._tarih = text(json, "tarih");
    m._baslik = text(json, "baslik");
    m._icerik = optionalText(json, "icerik");
    m._paylasanAd = optionalText(json, "paylasan_ad");
    m._paylasanSoyad = optionalText(json, "paylasan_soyad");
    return m;
}
