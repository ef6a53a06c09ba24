/*
 * Converts between microsecond instants, ISO text and QDateTime, and supplies the current time.
 * Since QDateTime stops at milliseconds, the microseconds are carried beside it: split off before
 * formatting and added back after parsing.
 */
#include "app/services/fetch_time.h"

#include <QRegularExpression>
#include <QTimeZone>

using namespace std::chrono;

FetchInstant FetchTime::now()
{
    if (_nowForTests)
        return _nowForTests();
    return time_point_cast<microseconds>(system_clock::now());
}

QString FetchTime::toLocalIso(FetchInstant instant)
{
    const qint64 us = instant.time_since_epoch().count();
    // Rounds down, also before 1970, so the rest stays within 0 to 999: -1 us gives ms -1 and rest
    // 999, where plain division would give 0 and -1.
    const qint64 ms = us >= 0 ? us / 1000 : -((-us + 999) / 1000);
    const qint64 rest = us - ms * 1000;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
        + QStringLiteral("%1").arg(rest, 3, 10, QLatin1Char('0'));
}

QDateTime FetchTime::toDateTime(FetchInstant instant)
{
    const qint64 us = instant.time_since_epoch().count();
    // Same rounding down as in toLocalIso; the microseconds below a millisecond are dropped.
    return QDateTime::fromMSecsSinceEpoch(us >= 0 ? us / 1000 : -((-us + 999) / 1000), Qt::LocalTime);
}

std::optional<FetchInstant> FetchTime::parse(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d\d)-(\d\d)(?:[T ](\d\d)(?::(\d\d)(?::(\d\d)(?:[.,](\d+))?)?)?)"
        R"((?:\s?([zZ])|\s?([+-])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;

    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks only digit counts; this refuses dates such as 2024-02-30.
    if (!date.isValid())
        return std::nullopt;
    const int hour = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const int minute = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    const QTime time(hour, minute, second);
    // Refuses hour 24 and second 60, which the pattern lets through.
    if (!time.isValid())
        return std::nullopt;
    // Fraction: keep microseconds, drop finer digits.
    const QString fraction = QString(m.captured(7) + QStringLiteral("000000")).left(6);
    // Padding before the cut gives the digits their place value: "25" becomes 250000, and no
    // fraction becomes 0.
    const qint64 micros = fraction.toLongLong();

    QDateTime dt;
    if (!m.captured(8).isEmpty()) {
        dt = QDateTime(date, time, QTimeZone::utc());
    } else if (!m.captured(9).isEmpty()) {
        const int sign = m.captured(9) == QLatin1String("-") ? -1 : 1;
        // Seconds east of UTC; "-05:30" gives -(18000 + 1800) = -19800.
        const int offset = sign * (m.captured(10).toInt() * 3600 + m.captured(11).toInt() * 60);
        dt = QDateTime(date, time, QTimeZone(offset));
    } else {
        dt = QDateTime(date, time, Qt::LocalTime);
    }
    if (!dt.isValid())
        return std::nullopt;
    // dt holds whole seconds only, so adding the full fraction counts nothing twice.
    return FetchInstant(microseconds(dt.toMSecsSinceEpoch() * 1000 + micros));
}
