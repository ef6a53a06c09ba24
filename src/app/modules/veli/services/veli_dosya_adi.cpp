/*
 * Builds file names for saved media and PDFs from text that comes from outside. medya() accepts
 * the name in the address whole or falls back to one made from the id, while pdf() repairs the
 * title character by character and gives up only when no letter or digit is left.
 */
#include "app/modules/veli/services/veli_dosya_adi.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace {

const QStringList &medyaUzantilari()
{
    static const QStringList list = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                     QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("heic"),
                                     QStringLiteral("bmp"), QStringLiteral("mp4"),  QStringLiteral("mov"),
                                     QStringLiteral("m4v"), QStringLiteral("webm"), QStringLiteral("3gp")};
    return list;
}

bool guvenliKarakter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.')
        || c == QLatin1Char(' ');
}

} // namespace

namespace VeliDosyaAdi {

QString medya(const QString &url, qint64 id, bool video)
{
    const QString yedek = QStringLiteral("medya_") + QString::number(id) + (video ? QStringLiteral(".mp4") : QStringLiteral(".jpg"));
    const QUrl u(url);
    // The decoded path: an encoded "/" or "\" in the last segment must not survive as a path part.
    QString yol = u.isValid() ? u.path(QUrl::FullyDecoded) : QString();
    // Both kinds of slash count as separators, so "a%5Cb.jpg", decoded to "a\b.jpg", yields
    // "b.jpg".
    yol.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString ad = yol.section(QLatin1Char('/'), -1);
    // A "?" can still be here when it was encoded in the path: "foto.jpg%3Fx" becomes "foto.jpg".
    ad = ad.section(QLatin1Char('?'), 0, 0);
    if (ad.isEmpty() || ad.startsWith(QLatin1Char('.')) || !ad.contains(QLatin1Char('.')))
        return yedek;
    for (const QChar c : ad) {
        if (!guvenliKarakter(c))
            return yedek;
    }
    // suffix() is the part after the last dot, so "foto.jpg.exe" is judged as "exe" and gets the
    // fallback name.
    if (!medyaUzantilari().contains(QFileInfo(ad).suffix().toLower()))
        return yedek;
    return ad;
}

QString pdf(const QString &baslik)
{
    QString out;
    for (const QChar c : baslik.trimmed()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(' '))
            out += c;
        else
            out += QLatin1Char('_');
    }
    // Trimmed again because the cut at 80 may leave a blank at the end. The extension comes on
    // top, so the whole name can reach 84 characters.
    out = out.left(80).trimmed();
    bool kullanilir = false;
    for (const QChar c : out)
        kullanilir = kullanilir || c.isLetterOrNumber();
    if (!kullanilir)
        return QStringLiteral("belge.pdf");
    return out + QStringLiteral(".pdf");
}

} // namespace VeliDosyaAdi
