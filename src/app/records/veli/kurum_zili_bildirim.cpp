/*
 * Builds a bell notice from its JSON and composes the child's display name from the stored parts.
 */
#include "app/records/veli/kurum_zili_bildirim.h"

#include "app/records/ortak/model_okuma.h"

VeliZilBildirimi VeliZilBildirimi::fromJson(const boost::json::object &json)
{
    using namespace ModelOkuma;
    VeliZilBildirimi b;
    b._id = optionalInt(json, "id", 0);
    b._yon = text(json, "yon");
    // Accepts each JSON number kind; a fraction is cut toward zero, so 7.9 becomes 7.
    if (const auto *e = json.if_contains("eta_dakika"); e && e->is_number())
        b._etaDakika = e->is_double() ? qint64(e->get_double()) : (e->is_int64() ? e->get_int64() : qint64(e->get_uint64()));
    b._cocukAd = text(json, "cocuk_ad");
    b._cocukSoyad = text(json, "cocuk_soyad");
    b._aciklama = text(json, "aciklama");
    b._durum = text(json, "durum");
    b._fotoUrl = text(json, "foto_url");
    if (const auto t = optionalText(json, "created_at")) {
        QString s = *t;
        // Only the first blank becomes the ISO "T" between date and time; text that still does not
        // parse leaves _createdAt empty.
        const qsizetype i = s.indexOf(QLatin1Char(' '));
        if (i >= 0)
            s[i] = QLatin1Char('T');
        const QDateTime d = QDateTime::fromString(s, Qt::ISODate);
        if (d.isValid())
            b._createdAt = d;
    }
    return b;
}

QString VeliZilBildirimi::cocukAdi() const
{
    // Trimming also drops the joining blank when one part is empty.
    const QString ad = QString(_cocukAd + QLatin1Char(' ') + _cocukSoyad).trimmed();
    return ad.isEmpty() ? QStringLiteral("Bildirim") : ad;
}
