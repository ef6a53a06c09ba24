/*
 * Reads a parent meeting from its JSON object, settling both names while reading and leaving the
 * default status to the accessor.
 */
#include "app/records/kres/kres_veli_gorusme_model.h"

#include "app/records/ortak/model_okuma.h"

using namespace ModelOkuma;

namespace {

// The name under `tam`, else the first and last name joined.
QString ad(const boost::json::object &json, std::string_view tam, std::string_view ilk, std::string_view son)
{
    // Trimming before the test makes a full name of blanks fall through to the joined one. The
    // outer trim then removes the joining space when a half is missing: "Ali" and "" give "Ali",
    // and two empty halves give empty text.
    const QString s = text(json, tam).trimmed();
    return s.isEmpty() ? QString(text(json, ilk) + QLatin1Char(' ') + text(json, son)).trimmed() : s;
}

} // namespace

KresVeliGorusme KresVeliGorusme::fromJson(const boost::json::object &json)
{
    KresVeliGorusme m;
    m._id = optionalId(json, "id").value_or(0);
    m._durum = optionalText(json, "durum");
    m._veliAdi = ad(json, "veli_adi", "veli_ad", "veli_soyad");
    m._cocukAdi = ad(json, "cocuk_adi", "cocuk_ad", "cocuk_soyad");
    m._konu = optionalText(json, "konu");
    m._tarih = optionalText(json, "tarih");
    m._saat = text(json, "saat");
    m._notlar = text(json, "notlar");
    return m;
}
