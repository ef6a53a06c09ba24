/*
 * Reads one portfolio row; title, kind, child and development area stay optional, while date and
 * description are plain text.
 */
#include "app/records/kres/kres_portfolyo_model.h"

#include "app/records/ortak/model_okuma.h"

using namespace ModelOkuma;

KresPortfolyoKaydi KresPortfolyoKaydi::fromJson(const boost::json::object &json)
{
    KresPortfolyoKaydi m;
    m._id = optionalId(json, "id").value_or(0);
    m._baslik = optionalText(json, "baslik");
    // Stored without its default, which `tur()` adds for display.
    m._tip = optionalText(json, "tip");
    m._cocukAdi = optionalText(json, "cocuk_adi");
    m._tarih = text(json, "tarih");
    m._aciklama = text(json, "aciklama");
    m._gelisimAlani = optionalText(json, "gelisim_alani");
    return m;
}
