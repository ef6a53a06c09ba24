/*
 * Formats dates, numbers, money and elapsed time as text for the current locale. Nearly everything
 * starts from localeCode, which asks the installed source, or Translations, anew on each call, so
 * a language switch shows in the next text formatted. currency, percent and decimal take unsigned
 * digits from formatNumber and place the sign themselves, because its position differs by
 * language. timeAgo uses the language part alone to choose a phrase table. The shared state is the
 * locale source and the set of languages already reported as lacking phrases.
 */
#include "app/core/format/app_format.h"

#include "platform/i18n/translations.h"
#include "platform/log/dev_log.h"

#include <QSet>

#include <cmath>

namespace {

// Holds the installed source; setLocaleSource writes through the returned reference. An empty
// function means that localeCode falls back to Translations.
AppFormat::LocaleSource &localeSource()
{
    static AppFormat::LocaleSource source;
    return source;
}

// Amounts are shown in lira in every language; the locale changes the digits and the layout, not
// the currency.
const QString kLira = QStringLiteral("\u20BA");

// The language part of a locale code, with the deprecated codes the locale data itself maps.
QString languageOf(const QString &code)
{
    // Expects the underscore form that localeCode returns: "iw_IL" is cut to "iw" and then renamed
    // "he". A code missing from the map stays as it is.
    QString lang = code.section(QLatin1Char('_'), 0, 0).toLower();
    static const QHash<QString, QString> renamed{
        {QStringLiteral("iw"), QStringLiteral("he")}, {QStringLiteral("in"), QStringLiteral("id")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")}, {QStringLiteral("sh"), QStringLiteral("sr")},
        {QStringLiteral("tl"), QStringLiteral("fil")},
    };
    return renamed.value(lang, lang);
}

bool isTurkish(const QString &code) { return code.startsWith(QLatin1String("tr")); }

} // namespace

void AppFormat::setLocaleSource(LocaleSource source) { localeSource() = std::move(source); }

QString AppFormat::localeCode()
{
    // The navigation layer's current locale unless another source is installed.
    QString code = (localeSource() ? localeSource()() : Translations::locale()).trimmed();
    // Tested after trimming, so an answer of blanks also means Turkish.
    if (code.isEmpty()) return QStringLiteral("tr_TR");
    code.replace(QLatin1Char('-'), QLatin1Char('_'));
    return code;
}

QLocale AppFormat::locale()
{
    const QString code = localeCode();
    // All Turkish codes share the one Turkey locale. For other codes QLocale falls back to its "C"
    // locale when it doesn't know the name.
    if (isTurkish(code)) return QLocale(QLocale::Turkish, QLocale::Turkey);
    return QLocale(code);
}

QString AppFormat::upper(const QString &text)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toUpper(text);
}

QString AppFormat::dateLong(const QDate &date)
{
    // Day and year go through QString::number, which adds neither a leading zero nor a thousands
    // separator to the year. monthName gives the form a month takes inside a date, which in some
    // languages differs from the standalone name. The date must be valid: an invalid one has day
    // and year 0 and no month name.
    const QLocale loc = locale();
    return QString::number(date.day()) + QLatin1Char(' ') + loc.monthName(date.month(), QLocale::LongFormat)
        + QLatin1Char(' ') + QString::number(date.year());
}

QString AppFormat::dateMedium(const QDate &date)
{
    const QLocale loc = locale();
    return QString::number(date.day()) + QLatin1Char(' ') + loc.monthName(date.month(), QLocale::ShortFormat)
        + QLatin1Char(' ') + QString::number(date.year());
}

QString AppFormat::time(const QDateTime &date) { return time(date.time()); }

// The 24-hour form is used in every language, and seconds are cut, not rounded: 14:05:59 reads
// "14:05".
QString AppFormat::time(const QTime &t) { return t.toString(QStringLiteral("HH:mm")); }

QString AppFormat::formatNumber(const QLocale &loc, double value, int decimals, bool *negative)
{
    // A value that rounds to zero is shown without a sign ("0,00", not "-0,00").
    const double scale = std::pow(10.0, decimals);
    const bool neg = value < 0 && std::round(std::abs(value) * scale) != 0;
    if (negative) *negative = neg;
    return loc.toString(std::abs(value), 'f', decimals);
}

// The code decides the layout and the QLocale the separators, so a third language gets its own
// digits in the non-Turkish layout. -1234.5 reads "-1.234,50 ₺" in Turkish and "-₺1,234.50" in
// English.
QString AppFormat::currency(double amount)
{
    const QString code = localeCode();
    const QLocale loc = locale();
    bool negative = false;
    const QString digits = formatNumber(loc, amount, 2, &negative);
    const QString sign = negative ? loc.negativeSign() : QString();
    // The locale's pattern puts the sign before the number ("¤#,##0.00"); Turkish then moves
    // it behind the number.
    if (isTurkish(code)) return sign + digits + QLatin1Char(' ') + kLira;
    return sign + kLira + digits;
}

QString AppFormat::percent(double ratio)
{
    const QString code = localeCode();
    const QLocale loc = locale();
    bool negative = false;
    // Scaled before rounding, so that the sign is judged on what is shown: -0.004 becomes -0.4,
    // rounds to 0 and appears without a minus.
    const QString digits = formatNumber(loc, ratio * 100.0, 0, &negative);
    const QString sign = negative ? loc.negativeSign() : QString();
    // Turkish writes the percent sign first ("%#,##0").
    if (isTurkish(code)) return sign + loc.percent() + digits;
    return sign + digits + loc.percent();
}

QString AppFormat::decimal(double value, int decimals)
{
    const QLocale loc = locale();
    bool negative = false;
    // A negative count of decimals is treated as 0.
    const QString digits = formatNumber(loc, value, std::max(0, decimals), &negative);
    return (negative ? loc.negativeSign() : QString()) + digits;
}

// Each table is filled by position: prefix, suffix, then the phrases from the shortest span to the
// longest, so a new field must be added at the same place in every table. The plural phrases need
// their "%1", which timeAgo replaces with the number. Spanish puts its word before the phrase and
// English after it; the unused side stays empty.
const QHash<QString, AppFormat::TimeAgoPhrases> &AppFormat::timeAgoTables()
{
    static const QHash<QString, TimeAgoPhrases> tables = [] {
        QHash<QString, TimeAgoPhrases> t;
        t.insert(QStringLiteral("en"),
                 TimeAgoPhrases{{}, QStringLiteral("ago"), QStringLiteral("a moment"),
                                QStringLiteral("a minute"), QStringLiteral("%1 minutes"),
                                QStringLiteral("about an hour"), QStringLiteral("%1 hours"),
                                QStringLiteral("a day"), QStringLiteral("%1 days"),
                                QStringLiteral("about a month"), QStringLiteral("%1 months"),
                                QStringLiteral("about a year"), QStringLiteral("%1 years")});
        t.insert(QStringLiteral("en_short"),
                 TimeAgoPhrases{{}, {}, QStringLiteral("now"), QStringLiteral("1 min"),
                                QStringLiteral("%1 min"), QStringLiteral("~1 h"), QStringLiteral("%1 h"),
                                QStringLiteral("~1 d"), QStringLiteral("%1 d"), QStringLiteral("~1 mo"),
                                QStringLiteral("%1 mo"), QStringLiteral("~1 yr"), QStringLiteral("%1 yr")});
        t.insert(QStringLiteral("es"),
                 TimeAgoPhrases{QStringLiteral("hace"), {}, QStringLiteral("un momento"),
                                QStringLiteral("un minuto"), QStringLiteral("%1 minutos"),
                                QStringLiteral("una hora"), QStringLiteral("%1 horas"),
                                QStringLiteral("un día"), QStringLiteral("%1 días"),
                                QStringLiteral("un mes"), QStringLiteral("%1 meses"),
                                QStringLiteral("un año"), QStringLiteral("%1 años")});
        t.insert(QStringLiteral("es_short"),
                 TimeAgoPhrases{{}, {}, QStringLiteral("ahora"), QStringLiteral("1 min"),
                                QStringLiteral("%1 min"), QStringLiteral("~1 h"), QStringLiteral("%1 h"),
                                QStringLiteral("~1 día"), QStringLiteral("%1 días"),
                                QStringLiteral("~1 mes"), QStringLiteral("%1 meses"),
                                QStringLiteral("~1 año"), QStringLiteral("%1 años")});
        return t;
    }();
    return tables;
}

QString AppFormat::timeAgo(const QDateTime &date) { return timeAgo(date, QDateTime::currentDateTime()); }

QString AppFormat::timeAgo(const QDateTime &date, const QDateTime &now)
{
    const QString lang = languageOf(localeCode());
    const auto &tables = timeAgoTables();
    auto it = tables.constFind(lang);
    if (it == tables.constEnd()) {
        // Remembers the languages already reported, so each is logged once per run and not at
        // every formatted time.
        static QSet<QString> noticed;
        if (!noticed.contains(lang)) {
            noticed.insert(lang);
            DevLog::log(QStringLiteral("timeAgo: no phrases for the locale \"%1\"; English is used").arg(lang),
                        QStringLiteral("format"));
        }
        // The "en" table must stay in the map, since this iterator is dereferenced without another
        // check.
        it = tables.constFind(QStringLiteral("en"));
    }
    const TimeAgoPhrases &p = *it;

    // Milliseconds since the epoch make the difference independent of the two values' time zones.
    // A date in the future gives a negative number and so falls under the first phrase.
    const double s = double(now.toMSecsSinceEpoch() - date.toMSecsSinceEpoch()) / 1000.0;
    const double m = s / 60.0;
    const double h = m / 60.0;
    const double d = h / 24.0;
    // Months count as 30 days and years as 365, whatever the calendar says.
    const double months = d / 30.0;
    const double years = d / 365.0;
    const auto n = [](double v) { return QString::number(std::lround(v)); };

    QString phrase;
    // The order matters: each branch relies on the shorter spans having been ruled out. The limits
    // also keep the plural phrases at 2 or more: 89 seconds is still "a minute", while 90 seconds
    // is 1.5 minutes and rounds to "2 minutes". An age of 100 minutes passes the limit of 90, is
    // 1.67 hours and reads "2 hours ago".
    if (s < 45) phrase = p.lessThanOneMinute;
    else if (s < 90) phrase = p.aboutAMinute;
    else if (m < 45) phrase = p.minutes.arg(n(m));
    else if (m < 90) phrase = p.aboutAnHour;
    else if (h < 24) phrase = p.hours.arg(n(h));
    else if (h < 48) phrase = p.aDay;
    else if (d < 30) phrase = p.days.arg(n(d));
    else if (d < 60) phrase = p.aboutAMonth;
    else if (d < 365) phrase = p.months.arg(n(months));
    else if (years < 2) phrase = p.aboutAYear;
    else phrase = p.years.arg(n(years));

    // Empty parts are left out before joining, so a table without a prefix or suffix leaves no
    // stray space.
    QStringList parts;
    for (const QString &part : {p.prefix, phrase, p.suffix})
        if (!part.isEmpty()) parts << part;
    return parts.join(QLatin1Char(' '));
}
