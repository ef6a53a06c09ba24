/*
 * Reads incident records from JSON, makes the acknowledged copy of a record and maps type and
 * severity codes to Turkish labels. Dates and times stay as text and are not parsed. The codes
 * stay text as well, so an unknown one is kept in the record and gets its fallback only when a
 * label is asked for.
 */
#include "app/records/ortak/olay_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

OlayKaydi OlayKaydi::fromJson(const json::object &json)
{
    OlayKaydi m;
    m._id = typedInt(json, "id", 0);
    m._cocukId = typedInt(json, "cocuk_id", 0);
    m._tarih = text(json, "tarih");
    m._saat = optionalText(json, "saat");
    // A missing type counts as an accident, whereas a type that is present but unknown is labelled
    // "Diğer".
    m._tip = text(json, "tip", u"kaza");
    m._siddet = text(json, "siddet", u"dusuk");
    m._baslik = text(json, "baslik");
    m._aciklama = optionalText(json, "aciklama");
    m._mudahale = optionalText(json, "mudahale");
    m._yer = optionalText(json, "yer");
    m._veliBilgilendirildi = numberFlag(json, "veli_bilgilendirildi");
    m._bilgilendirmeTarihi = optionalText(json, "bilgilendirme_tarihi");
    m._veliOnayTarihi = optionalText(json, "veli_onay_tarihi");
    return m;
}

OlayKaydi OlayKaydi::copyWith(const std::optional<QString> &veliOnayTarihi) const
{
    OlayKaydi m = *this;
    // Passing none clears the old stamp rather than keeping it, and the copy is still marked
    // informed. The notification date is left as it was.
    m._veliOnayTarihi = veliOnayTarihi;
    m._veliBilgilendirildi = true;
    return m;
}

QString OlayKaydi::tipEtiketi(QStringView tip)
{
    if (tip == u"kaza")
        return QStringLiteral("Kaza");
    if (tip == u"yaralanma")
        return QStringLiteral("Yaralanma");
    if (tip == u"hastalik")
        return QStringLiteral("Hastalık belirtisi");
    if (tip == u"davranis")
        return QStringLiteral("Davranış");
    // Reached by "diger" and by unknown codes alike.
    return QStringLiteral("Diğer");
}

QString OlayKaydi::siddetEtiketi(QStringView siddet)
{
    if (siddet == u"yuksek")
        return QStringLiteral("Yüksek");
    if (siddet == u"orta")
        return QStringLiteral("Orta");
    // "dusuk", empty and unknown codes all read as low severity.
    return QStringLiteral("Düşük");
}
