/*
 * Reads text typed into form fields as numbers, amounts, dates and times. Each method first passes
 * the text through TurkceSayi::boslukSuz and returns an InputRead with either the value or the
 * message that explains the refusal. Numbers are read by TurkceSayi::oku, except for the point
 * form that measurement handles itself. No state is kept between calls apart from the compiled
 * patterns.
 */
#include "app/core/format/app_input.h"

#include "app/records/turkce_sayi.h"

#include <QRegularExpression>

namespace {

// T can't be deduced from the message, so each caller names it.
template<class T>
InputRead<T> refused(const QString &message)
{
    return InputRead<T>{std::nullopt, message};
}

} // namespace

InputRead<double> AppInput::decimal(QStringView text)
{
    const QString s = TurkceSayi::boslukSuz(text);
    if (s.isEmpty())
        return refused<double>(kRequired);
    const auto n = TurkceSayi::oku(s);
    if (!n)
        return refused<double>(kNotANumber);
    return {n->deger, {}};
}

InputRead<double> AppInput::measurement(QStringView text)
{
    const QString s = TurkceSayi::boslukSuz(text);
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
    QString s = TurkceSayi::boslukSuz(text);
    // The letters go first, then one lira sign at either end, so "₺50TL" leaves "50".
    if (s.endsWith(QStringLiteral("TL"), Qt::CaseInsensitive))
        s.chop(2);
    if (s.endsWith(u'₺'))
        s.chop(1);
    else if (s.startsWith(u'₺'))
        s.remove(0, 1);
    // Tested after the currency marks are removed, so "TL" alone counts as a missing amount, not
    // as a malformed one.
    if (s.isEmpty())
        return refused<double>(kRequired);
    const auto n = TurkceSayi::oku(s);
    if (!n)
        return refused<double>(kNotAnAmount);
    if (n->negatif)
        return refused<double>(kNegativeAmount);
    // Further decimals are refused, not rounded away.
    if (n->ondalik > 2)
        return refused<double>(kTooManyDecimals);
    return {n->deger, {}};
}

InputRead<QDate> AppInput::date(QStringView text)
{
    const QString s = TurkceSayi::boslukSuz(text);
    if (s.isEmpty())
        return refused<QDate>(kRequired);
    // The \2 demands the same separator twice: "5.3.2025" is read as 5 March, while "5.3/2025" is
    // refused for its format.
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
    // Text of the right shape can still name no day: 31.2.2025 passes the pattern and is refused
    // here with a message of its own.
    if (!date.isValid() || year < 1)
        return refused<QDate>(kNoSuchDate);
    return {date, {}};
}

InputRead<QTime> AppInput::time(QStringView text)
{
    const QString s = TurkceSayi::boslukSuz(text);
    if (s.isEmpty())
        return refused<QTime>(kRequired);
    // "9:30", "9.30" and "0930" are all read; "930" is refused, because the form without a
    // separator needs all four digits. "25:00" has the right shape and fails only at isValid.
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
