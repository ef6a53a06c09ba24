/*
 * Reads one incident row for the management's list, settling the child's name and the waiting
 * state once. Type and severity stay as codes and are turned into labels only on request, by the
 * shared `OlayKaydi` functions.
 */
#include "app/records/kres/kres_olay_model.h"

#include "app/records/ortak/model_okuma.h"
#include "app/records/ortak/olay_model.h"

using namespace ModelOkuma;

KresOlayKaydi KresOlayKaydi::fromJson(const boost::json::object &json)
{
    KresOlayKaydi m;
    m._id = optionalId(json, "id").value_or(0);
    m._cocukAdi = text(json, "cocuk_adi").trimmed();
    // Trimming the joined text covers a missing part: "Ada" and an empty last name give "Ada", and
    // two empty parts give an empty name.
    if (m._cocukAdi.isEmpty()) m._cocukAdi = QString(text(json, "cocuk_ad") + QLatin1Char(' ') + text(json, "cocuk_soyad")).trimmed();
    m._baslik = text(json, "baslik");
    m._tip = text(json, "tip");
    m._siddet = text(json, "siddet");
    m._tarih = text(json, "tarih");
    m._saat = text(json, "saat");
    m._bekliyor = !JsonParse::asDate(field(json, "veli_onay_tarihi").value).has_value();
    return m;
}

QString KresOlayKaydi::tipEtiket() const { return OlayKaydi::tipEtiketi(_tip); }

QString KresOlayKaydi::siddetEtiket() const { return OlayKaydi::siddetEtiketi(_siddet); }
