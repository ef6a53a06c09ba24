/*
 * Builds arrival notices from the backend's answer: the list reader hands each object of the array
 * to fromJson, which puts a fallback in place of whatever was not sent, so the getters can return
 * fields without checks. The names are stored in parts and joined only on request.
 */
#include "app/records/ogretmen/kurum_zili_bildirimi.h"

#include "app/records/ortak/model_okuma.h"

using namespace ModelOkuma;

KurumZiliBildirimi KurumZiliBildirimi::fromJson(const boost::json::object &json)
{
    KurumZiliBildirimi b;
    b._id = optionalId(field(json, "id")).value_or(0);
    b._yon = text(field(json, "yon"));
    b._etaDakika = optionalInt(field(json, "eta_dakika"));
    b._cocukAd = text(field(json, "cocuk_ad"));
    b._cocukSoyad = text(field(json, "cocuk_soyad"));
    b._veliAd = text(field(json, "veli_ad"));
    b._veliSoyad = text(field(json, "veli_soyad"));
    b._aciklama = text(field(json, "aciklama"));
    b._fotoUrl = photoAddress(field(json, "foto_url")).value_or(QString());
    b._createdAt = optionalDateOfText(field(json, "created_at"));
    b._durum = text(field(json, "durum"), u"beklemede");
    // The default above covers a missing status; a status sent as "" is turned into the same
    // pending code here, so durum() is not empty on a parsed notice.
    if (b._durum.isEmpty())
        b._durum = QStringLiteral("beklemede");
    return b;
}

QList<KurumZiliBildirimi> KurumZiliBildirimi::listFromData(const boost::json::value &data)
{
    QList<KurumZiliBildirimi> out;
    const auto *o = &ModelOkuma::dataObject(data);
    const auto *liste = o ? o->if_contains("kayitlar") : nullptr;
    if (!liste || !liste->is_array())
        return out;
    for (const auto &v : liste->get_array()) {
        if (const auto *k = v.if_object())
            out.append(fromJson(*k));
    }
    return out;
}

QString KurumZiliBildirimi::cocukAdi() const
{
    // Trimming removes the joining blank when a part is empty: "" and "Kaya" give "Kaya", and two
    // empty parts give an empty text.
    return QString(_cocukAd + QLatin1Char(' ') + _cocukSoyad).trimmed();
}

QString KurumZiliBildirimi::veliAdi() const
{
    return QString(_veliAd + QLatin1Char(' ') + _veliSoyad).trimmed();
}
