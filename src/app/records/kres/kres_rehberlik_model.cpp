/*
 * Reads one guidance note from its JSON object, keeping title, category and child's name optional
 * so that "not sent" stays distinguishable.
 */
#include "app/records/kres/kres_rehberlik_model.h"

#include "app/records/ortak/model_okuma.h"

using namespace ModelOkuma;

KresRehberlikNotu KresRehberlikNotu::fromJson(const boost::json::object &json)
{
    KresRehberlikNotu m;
    // An id that yields no value becomes 0.
    m._id = optionalId(json, "id").value_or(0);
    m._baslik = optionalText(json, "baslik");
    m._gorusmeTipi = optionalText(json, "gorusme_tipi");
    m._cocukAdi = optionalText(json, "cocuk_adi");
    m._tarih = text(json, "tarih");
    m._icerik = text(json, "icerik");
    return m;
}
