/*
 * Turns typed values into addresses for the system: web() parses and checks a complete address,
 * while telefon() and eposta() put the trimmed value behind a fixed scheme through yolla().
 */
#include "app/modules/veli/services/veli_web_adresi.h"

namespace {

std::optional<QUrl> yolla(const QString &sema, const QString &deger)
{
    const QString d = deger.trimmed();
    if (d.isEmpty())
        return std::nullopt;
    QUrl u;
    u.setScheme(sema);
    // setPath() takes decoded text, so a "?" in the value stays part of the path and starts no
    // query.
    u.setPath(d);
    return u;
}

} // namespace

std::optional<QUrl> VeliWebAdresi::web(const QString &deger)
{
    const QString d = deger.trimmed();
    if (d.isEmpty())
        return std::nullopt;
    const QUrl url(d, QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (sema != QLatin1String("http") && sema != QLatin1String("https")))
        return std::nullopt;
    return url;
}

std::optional<QUrl> VeliWebAdresi::telefon(const QString &numara) { return yolla(QStringLiteral("tel"), numara); }

std::optional<QUrl> VeliWebAdresi::eposta(const QString &adres) { return yolla(QStringLiteral("mailto"), adres); }
