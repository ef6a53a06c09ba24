/*
 * Reads a parent account and its linked children, trying a second key where a value may come under
 * either of two names.
 */
#include "app/records/kres/veli_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

VeliCocuk VeliCocuk::fromJson(const json::object &json)
{
    VeliCocuk m;
    // The link's "cocuk_id" goes before "id"; 0 when neither reads.
    m._cocukId = optionalId(json, "cocuk_id").value_or(optionalId(json, "id").value_or(0));
    m._adSoyad = fullName(text(json, "ad"), text(json, "soyad"));
    // The single-key names are tried only when "ad" and "soyad" give nothing.
    if (m._adSoyad.isEmpty())
        m._adSoyad = text(firstOf(json, {"cocuk_adi", "ad_soyad"}));
    m._iliski = optionalText(json, "iliski");
    return m;
}

VeliModel VeliModel::fromJson(const json::object &json)
{
    VeliModel m;
    m._id = requiredId(json, "id");
    m._ad = text(json, "ad");
    m._soyad = text(json, "soyad");
    m._email = optionalText(json, "email");
    m._telefon = optionalText(firstOf(json, {"phone", "telefon"}));
    m._meslek = optionalText(json, "meslek");
    m._adres = optionalText(json, "adres");
    m._tcNo = optionalText(json, "tc_no");
    m._fotoUrl = photoAddress(json, "foto_url");
    m._notlar = optionalText(json, "notlar");
    m._cocuklar = lenientRecordList<VeliCocuk>(firstOf(json, {"cocuklar", "baglanti_cocuklar"}));
    // A row that sends no "aktif" counts as active; a value that is sent must read as true or 1.
    const Field aktif = field(json, "aktif");
    m._aktif = !aktif.present() || trueOr1Flag(aktif);
    return m;
}
