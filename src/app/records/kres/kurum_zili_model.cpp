/*
 * Reads an arrival-bell notice from its JSON object and prepares its display texts. Name parts and
 * creation time are stored as read and only joined or formatted when an accessor is called.
 */
#include "app/records/kres/kurum_zili_model.h"

#include "app/records/ortak/model_okuma.h"

#include <QDateTime>

using namespace ModelOkuma;

KurumZiliBildirim KurumZiliBildirim::fromJson(const boost::json::object &j)
{
    KurumZiliBildirim b;
    b._id = tolerantInt(j, "id");
    b._yon = text(field(j, "yon"));
    b._durum = text(field(j, "durum"));
    // Only a missing or null status gets the default; one sent as empty text stays empty. The
    // contains test must come first, because at() throws for a missing key.
    if (!j.contains("durum") || j.at("durum").is_null()) b._durum = QStringLiteral("beklemede");
    b._etaDakika = optionalText(field(j, "eta_dakika"));
    b._veliAd = text(field(j, "veli_ad"));
    b._veliSoyad = text(field(j, "veli_soyad"));
    b._cocukAd = text(field(j, "cocuk_ad"));
    b._cocukSoyad = text(field(j, "cocuk_soyad"));
    b._aciklama = optionalText(field(j, "aciklama"));
    b._fotoUrl = absoluteFotoUrl(optionalText(field(j, "foto_url")));
    b._createdAt = text(field(j, "created_at"));
    return b;
}

QString KurumZiliBildirim::cocukAd() const
{
    // The trim turns a lone joining space into empty text, which the dash then replaces.
    const QString ad = QString(_cocukAd + QLatin1Char(' ') + _cocukSoyad).trimmed();
    return ad.isEmpty() ? QStringLiteral("—") : ad;
}

QString KurumZiliBildirim::saat() const
{
    // Tries the ISO form first, then the form with a space, and finally gives back the stored
    // text. "2024-03-05 09:07:00" is shown as "05.03 09:07".
    QDateTime t = QDateTime::fromString(_createdAt, Qt::ISODate);
    if (!t.isValid()) t = QDateTime::fromString(_createdAt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid()) return _createdAt;
    return t.toString(QStringLiteral("dd.MM HH:mm"));
}
