/*
 * Reads one application row, keeping the child's names as plain text and the other texts as
 * optionals, so that what was not sent can be told from what was.
 */
#include "app/records/kres/kres_on_kayit_model.h"

#include "app/records/ortak/model_okuma.h"

using namespace ModelOkuma;

KresOnKayit KresOnKayit::fromJson(const boost::json::object &json)
{
    KresOnKayit m;
    m._id = optionalId(json, "id").value_or(0);
    // Left unset here; the default status is applied only by `durum()`.
    m._durum = optionalText(json, "durum");
    m._cocukAd = text(json, "cocuk_ad");
    m._cocukSoyad = text(json, "cocuk_soyad");
    m._veliAd = optionalText(json, "veli_ad");
    m._veliSoyad = optionalText(json, "veli_soyad");
    m._veliTelefon = optionalText(json, "veli_telefon");
    m._dogumTarihi = optionalText(json, "dogum_tarihi");
    m._istenenSinif = optionalText(json, "istenen_sinif");
    return m;
}
