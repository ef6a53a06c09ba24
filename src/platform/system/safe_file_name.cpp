#include "platform/system/safe_file_name.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kFallback = QStringLiteral("dosya");

// Marks that change the direction of text can make "exe.pdf" look like "fdp.exe".
bool isDirectionMark(char32_t c)
{
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E)
           || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

bool isDropped(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;   // control characters
    return isDirectionMark(c);
}

bool isReservedDeviceName(const QString &name)
{
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]|CONIN\\$|CONOUT\\$)$"),
        QRegularExpression::CaseInsensitiveOption);
    // Windows looks at what comes before the first dot, blanks at its end ignored.
    QString stem = name.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    return device.match(stem).hasMatch();
}

// Blanks of any kind at the start, blanks and dots at the end, however they alternate.
QString trimEnds(QString s)
{
    qsizetype start = 0;
    while (start < s.size() && s.at(start).isSpace())
        ++start;
    qsizetype end = s.size();
    while (end > start && (s.at(end - 1).isSpace() || s.at(end - 1) == QLatin1Char('.')))
        --end;
    return s.mid(start, end - start);
}

// The longest start of `s` whose UTF-8 form fits in `bytes`, never splitting a character.
QString fitUtf8(const QString &s, int bytes)
{
    int used = 0;
    qsizetype end = 0;
    for (qsizetype i = 0; i < s.size();) {
        const char32_t c = s.at(i).isHighSurrogate() && i + 1 < s.size()
                               ? QChar::surrogateToUcs4(s.at(i), s.at(i + 1))
                               : s.at(i).unicode();
        const int units = c > 0xFFFF ? 2 : 1;
        const int size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (used + size > bytes)
            break;
        used += size;
        i += units;
        end = i;
    }
    return s.left(end);
}

// `clean` (trimmed, not empty) in at most `bytes` bytes of UTF-8, keeping its extension.
QString shortened(const QString &clean, int bytes)
{
    if (clean.toUtf8().size() <= bytes)
        return clean;
    const qsizetype dot = clean.lastIndexOf(QLatin1Char('.'));
    QString extension = dot > 0 ? clean.mid(dot) : QString();
    if (extension.toUtf8().size() > 16)
        extension.clear();   // a long tail after a dot is not an extension
    const QString stem = extension.isEmpty() ? clean : clean.left(dot);
    const QString kept = trimEnds(fitUtf8(stem, bytes - int(extension.toUtf8().size())));
    return (kept.isEmpty() ? kFallback : kept) + extension;
}

} // namespace

QString safeFileName(const QString &name)
{
    // The last non-empty part of the path, whichever separator it uses.
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString base = parts.isEmpty() ? QString() : parts.last();

    QString clean;
    clean.reserve(base.size());
    for (const char32_t c : base.toUcs4()) {
        if (isDropped(c))
            continue;
        if (c < 0x80 && QStringView(u"<>:\"|?*").contains(QChar(c)))
            clean.append(QLatin1Char('_'));
        else
            clean.append(QString::fromUcs4(&c, 1));
    }
    clean = trimEnds(clean);
    if (clean.isEmpty())
        return kFallback;

    // Shortening can leave a device name behind ("CON" + blanks + "x.txt" -> "CON.txt"), so
    // the device check looks at the shortened name, and the "_" it adds still fits.
    QString result = shortened(clean, kMaxFileNameBytes);
    if (isReservedDeviceName(result))
        result = QLatin1Char('_') + shortened(clean, kMaxFileNameBytes - 1);
    return result;
}

QString withoutDirectionMarks(const QString &name)
{
    bool any = false;
    for (const QChar c : name)
        any = any || isDirectionMark(c.unicode());
    if (!any)
        return name;
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        if (!isDirectionMark(c.unicode()))
            clean.append(c);
    }
    return clean;
}
