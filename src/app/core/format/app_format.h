#pragma once
// Dates, times, money, percentages, decimals and relative time in the user interface's locale
// (Turkish unless the root view switched to English). Every QDateTime is formatted in its own
// time zone: nothing is converted.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

class AppFormat {
public:
    AppFormat() = delete;

    // Where the current locale comes from: by default the navigation layer's locale
    // (Translations::locale(), "tr_TR" or "en_US"); another source may be installed (a language
    // tag with "-" is accepted too). An empty answer means Turkish.
    using LocaleSource = std::function<QString()>;
    static void setLocaleSource(LocaleSource source);
    // The locale code: the language tag with every "-" replaced by "_" ("tr_TR", "en_US").
    static QString localeCode();
    static QLocale locale();

    // "d MMMM y": 5 Mart 2025, 5 March 2025.
    static QString dateLong(const QDate &date);
    static QString dateLong(const QDateTime &date) { return dateLong(date.date()); }
    // "d MMM y": 5 Mar 2025.
    static QString dateMedium(const QDate &date);
    static QString dateMedium(const QDateTime &date) { return dateMedium(date.date()); }
    // "HH:mm".
    static QString time(const QDateTime &date);
    static QString time(const QTime &time);
    // Two decimals and the lira sign: 1.234,50 ₺ in Turkish, ₺1,234.50 in English.
    static QString currency(double amount);
    // 1.0 is 100 %, no decimals: %45 in Turkish, 45% in English.
    static QString percent(double ratio);
    // Exactly `decimals` places with the locale's grouping: 1.234,5.
    static QString decimal(double value, int decimals);

    // Upper case by the Turkish rules, whatever the interface's language (the texts it is
    // used on are Turkish): "Sistem" reads "SİSTEM" and "ılık" "ILIK"; QString::toUpper would
    // turn "i" into a dotless "I".
    static QString upper(const QString &text);

    // Relative time in the phrase table of the current locale's language ("5 minutes ago").
    // Languages without a table use English (after a notice on the developer log).
    static QString timeAgo(const QDateTime &date);
    static QString timeAgo(const QDateTime &date, const QDateTime &now);

    // One phrase table of timeAgo.
    struct TimeAgoPhrases {
        QString prefix, suffix;
        QString lessThanOneMinute, aboutAMinute, minutes, aboutAnHour, hours, aDay, days,
            aboutAMonth, months, aboutAYear, years;   // "%1" stands for the number
    };
    // The tables by language code: "en", "es", "en_short", "es_short".
    static const QHash<QString, TimeAgoPhrases> &timeAgoTables();

private:
    static QString formatNumber(const QLocale &loc, double value, int decimals, bool *negative);
};
