#include "app/core/format/app_input.h"

#include <QRegularExpression>

namespace {

struct Number {
    QString normalized;   // "-1500.50": C form for toDouble
    int decimals = 0;
    bool negative = false;
};

QString withoutBlanks(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            out.append(c);
    }
    return out;
}

bool allDigits(QStringView s)
{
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
        if (groups.at(i).size() != 3 || !allDigits(groups.at(i)))
            return std::nullopt;
        out += groups.at(i).toString();
    }
    return out;
}

std::optional<Number> readNumber(QString s)
{
    Number n;
    if (s.startsWith(u'-')) {
        n.negative = true;
        s.remove(0, 1);
    }
    const qsizetype comma = s.indexOf(u',');
    if (comma != s.lastIndexOf(u','))
        return std::nullopt;
    QStringView whole = comma < 0 ? QStringView(s) : QStringView(s).left(comma);
    QStringView fraction = comma < 0 ? QStringView() : QStringView(s).mid(comma + 1);
    const std::optional<QString> digits = wholePart(whole);
    if (!digits)
        return std::nullopt;
    if (comma >= 0 && !allDigits(fraction))
        return std::nullopt;
    n.decimals = int(fraction.size());
    n.normalized = (n.negative ? QStringLiteral("-") : QString()) + *digits;
    if (n.decimals > 0)
        n.normalized += QLatin1Char('.') + fraction.toString();
    return n;
}

template<class T>
InputRead<T> refused(const QString &message)
{
    return InputRead<T>{std::nullopt, message};
}

} // namespace

InputRead<double> AppInput::decimal(QStringView text)
{
    const QString s = withoutBlanks(text);
    if (s.isEmpty())
        return refused<double>(kRequired);
    const std::optional<Number> n = readNumber(s);
    bool ok = false;
    const double value = n ? n->normalized.toDouble(&ok) : 0;
    if (!ok)
        return refused<double>(kNotANumber);
    return {value, {}};
}

InputRead<double> AppInput::measurement(QStringView text)
{
    const QString s = withoutBlanks(text);
    // "36.5": a point with one or two digits after it groups no thousands, so it is the decimal point.
    static const QRegularExpression point(QStringLiteral("^-?\\d+\\.\\d{1,2}$"));
    if (point.match(s).hasMatch()) {
        bool ok = false;
        const double value = s.toDouble(&ok);
        if (ok)
            return {value, {}};
    }
    return decimal(s);
}

InputRead<double> AppInput::money(QStringView text)
{
    QString s = withoutBlanks(text);
    if (s.endsWith(QStringLiteral("TL"), Qt::CaseInsensitive))
        s.chop(2);
    if (s.endsWith(u'₺'))
        s.chop(1);
    else if (s.startsWith(u'₺'))
        s.remove(0, 1);
    if (s.isEmpty())
        return refused<double>(kRequired);
    const std::optional<Number> n = readNumber(s);
    bool ok = false;
    const double value = n ? n->normalized.toDouble(&ok) : 0;
    if (!ok)
        return refused<double>(kNotAnAmount);
    if (n->negative)
        return refused<double>(kNegativeAmount);
    if (n->decimals > 2)
        return refused<double>(kTooManyDecimals);
    return {value, {}};
}

InputRead<QDate> AppInput::date(QStringView text)
{
    const QString s = withoutBlanks(text);
    if (s.isEmpty())
        return refused<QDate>(kRequired);
    static const QRegularExpression dayFirst(QStringLiteral("^(\\d{1,2})([./-])(\\d{1,2})\\2(\\d{4})$"));
    static const QRegularExpression isoForm(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    int day = 0, month = 0, year = 0;
    if (const auto m = dayFirst.match(s); m.hasMatch()) {
        day = m.capturedView(1).toInt();
        month = m.capturedView(3).toInt();
        year = m.capturedView(4).toInt();
    } else if (const auto iso = isoForm.match(s); iso.hasMatch()) {
        year = iso.capturedView(1).toInt();
        month = iso.capturedView(2).toInt();
        day = iso.capturedView(3).toInt();
    } else {
        return refused<QDate>(kDateFormat);
    }
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1)
        return refused<QDate>(kNoSuchDate);
    return {date, {}};
}

InputRead<QTime> AppInput::time(QStringView text)
{
    const QString s = withoutBlanks(text);
    if (s.isEmpty())
        return refused<QTime>(kRequired);
    static const QRegularExpression parted(QStringLiteral("^(\\d{1,2})[:.](\\d{2})$"));
    static const QRegularExpression joined(QStringLiteral("^(\\d{2})(\\d{2})$"));
    auto m = parted.match(s);
    if (!m.hasMatch())
        m = joined.match(s);
    if (!m.hasMatch())
        return refused<QTime>(kTimeFormat);
    const QTime time(m.capturedView(1).toInt(), m.capturedView(2).toInt());
    if (!time.isValid())
        return refused<QTime>(kNoSuchTime);
    return {time, {}};
}
