/*
 * Builds fixed Turkish text from dates without asking a locale: the badge parts come from padding
 * and a table lookup, the relative time from dividing elapsed milliseconds down through minutes,
 * hours and days.
 */
#include "app/core/format/tarih.h"

#include <array>

namespace tarih {

QString gunIki(const QDate &date)
{
    return QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString ayKisa(const QDate &date)
{
    static const std::array<QString, 12> names{
        QStringLiteral("OCA"), QStringLiteral("ŞUB"), QStringLiteral("MAR"), QStringLiteral("NIS"),
        QStringLiteral("MAY"), QStringLiteral("HAZ"), QStringLiteral("TEM"), QStringLiteral("AĞU"),
        QStringLiteral("EYL"), QStringLiteral("EKI"), QStringLiteral("KAS"), QStringLiteral("ARA"),
    };
    const int m = date.month();
    // An invalid QDate reports month 0, which gives an empty string here instead of an index of
    // -1.
    return m >= 1 && m <= 12 ? names[std::size_t(m - 1)] : QString();
}

} // namespace tarih

QString timeAgoTr(const QDateTime &date) { return timeAgoTr(date, QDateTime::currentDateTime()); }

QString timeAgoTr(const QDateTime &date, const QDateTime &now)
{
    const qint64 ms = now.toMSecsSinceEpoch() - date.toMSecsSinceEpoch();
    if (ms < 0) return QStringLiteral("Az önce");
    const qint64 minutes = ms / 60000;
    if (minutes < 1) return QStringLiteral("Az önce");
    if (minutes < 60) return QString::number(minutes) + QStringLiteral(" dakika önce");
    const qint64 hours = minutes / 60;
    if (hours < 24) return QString::number(hours) + QStringLiteral(" saat önce");
    const qint64 days = hours / 24;
    // Whole 24-hour spans are counted, not calendar days: 24 to 47 hours read "Dün", while 20
    // hours read "20 saat önce" even across midnight.
    if (days == 1) return QStringLiteral("Dün");
    if (days < 7) return QString::number(days) + QStringLiteral(" gün önce");
    return date.date().toString(QStringLiteral("dd.MM.yyyy"));
}
