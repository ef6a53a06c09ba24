/*
 * Reads numbers in Turkish notation, with "." between thousands and "," before the decimals, into
 * a value, a sign and a count of decimals. oku strips the spaces, takes off the minus, splits at
 * the comma, checks both halves and only then converts, so malformed text gives none and not a
 * partial number.
 */
#include "app/records/turkce_sayi.h"

namespace TurkceSayi {

namespace {

bool allDigits(QStringView s)
{
    // Refusing empty text here is what rejects "-", ",5" and "12," in oku. Only ASCII digits pass.
    if (s.isEmpty())
        return false;
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The whole part: plain digits, or 1-3 digits then groups of exactly three after each ".".
std::optional<QString> wholePart(QStringView s)
{
    if (!s.contains(u'.'))
        return allDigits(s) ? std::optional<QString>(s.toString()) : std::nullopt;
    const auto groups = s.split(u'.');
    if (groups.first().size() > 3 || !allDigits(groups.first()))
        return std::nullopt;
    QString out = groups.first().toString();
    for (qsizetype i = 1; i < groups.size(); ++i) {
        // "1.234" gives "1234", while "1.23" and "1..234" are refused for a group that is not
        // three long.
        if (groups.at(i).size() != 3 || !allDigits(groups.at(i)))
            return std::nullopt;
        out += groups.at(i).toString();
    }
    return out;
}

} // namespace

QString boslukSuz(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Drops spaces inside the text too, so "1 234" becomes "1234".
        if (!c.isSpace())
            out.append(c);
    }
    return out;
}

std::optional<Sayi> oku(QStringView text)
{
    QString s = boslukSuz(text);
    Sayi n;
    if (s.startsWith(u'-')) {
        n.negatif = true;
        s.remove(0, 1);
    }
    const qsizetype comma = s.indexOf(u',');
    // Without a comma both searches give -1 and agree; with two commas they differ and the text is
    // refused.
    if (comma != s.lastIndexOf(u','))
        return std::nullopt;
    // Both views point into s, so s must not change from here on.
    const QStringView whole = comma < 0 ? QStringView(s) : QStringView(s).left(comma);
    const QStringView fraction = comma < 0 ? QStringView() : QStringView(s).mid(comma + 1);
    const std::optional<QString> digits = wholePart(whole);
    if (!digits)
        return std::nullopt;
    if (comma >= 0 && !allDigits(fraction))
        return std::nullopt;
    // Counts the decimals as typed, trailing zeros included: "1.234,50" gives 2, is rewritten as
    // "1234.50" and yields 1234.5.
    n.ondalik = int(fraction.size());
    QString normalized = (n.negatif ? QStringLiteral("-") : QString()) + *digits;
    if (n.ondalik > 0)
        normalized += QLatin1Char('.') + fraction.toString();
    bool ok = false;
    n.deger = normalized.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace TurkceSayi
