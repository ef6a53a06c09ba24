/*
 * Checks the text AppFormat, timeAgoTr, the tarih helpers and the PDF font choice produce, mostly
 * as tables of inputs and exact expected strings. A row names its locale, useLocale installs it as
 * AppFormat's locale source, and the formatter's answer is compared with the row. Three pieces of
 * state outlive a single test: the locale source, which cleanup clears, the captured log lines,
 * and the font theme PdfFonts keeps until it is reset. The locale held by Translations is a fourth
 * input, used when no source is installed, and cleanup leaves it alone.
 */
#include "app/core/format/app_format.h"
#include "app/core/format/tarih.h"
#include "app/core/pdf/pdf_fonts.h"
#include "platform/i18n/translations.h"
#include "platform/log/dev_log.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The list lives inside the function, so it is built on first use and keeps its lines across tests
// until one clears it.
QStringList &logLines()
{
    static QStringList lines;
    return lines;
}
// Has the signature DevLog's sink expects. The int argument is dropped, and a line is stored as
// "name|message" so a test can search both parts at once.
void captureLog(const QString &name, int, const QString &message) { logLines() << name + QLatin1Char('|') + message; }

// Null and empty are different here. A null code removes the source, so AppFormat falls back to
// the Translations locale; any other code, an empty one included, is installed as the source's
// answer. The lambda copies the code because it is called later, after this function has returned.
void useLocale(const QString &code)
{
    if (code.isNull()) AppFormat::setLocaleSource({});
    else AppFormat::setLocaleSource([code] { return code; });
}

// A fixed "now" keeps the relative times and the calendar dates in the expected strings the same
// on every run.
const QDateTime kNow(QDate(2025, 3, 5), QTime(14, 30, 0));
} // namespace

// Qt Test runs the private slots in the order they are declared, calls a test once for each row
// its _data slot adds, and runs cleanup after each of those calls. Some tests lean on that order,
// because the Translations locale and the log carry over.
class tst_Format : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The sink goes in before any test runs, so timeAgoNoticeForTurkish can see whatever the
    // formatters log.
    void initTestCase() { DevLog::setSink(&captureLog); }
    void cleanup() { useLocale(QString()); }

    void localeCode_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("code");
        // Passes only while Translations still has its own default, so it has to run before
        // followsTheNavigationLocale changes that locale.
        QTest::newRow("navigation layer's default") << QString() << "tr_TR";
        QTest::newRow("empty answer") << "" << "tr_TR";
        QTest::newRow("english") << "en_US" << "en_US";
        // The hyphen of a language tag comes back as an underscore, so callers can compare against
        // one spelling.
        QTest::newRow("language tag") << "en-US" << "en_US";
    }
    void localeCode()
    {
        QFETCH(QString, source);
        QFETCH(QString, code);
        useLocale(source);
        QCOMPARE(AppFormat::localeCode(), code);
    }

    // With no source installed, AppFormat must ask Translations at each call: the same date
    // changes from "March" to "Mart" as soon as the locale changes, with no reset in between.
    void followsTheNavigationLocale()
    {
        useLocale(QString());
        Translations::setLocale(QStringLiteral("en_US"));
        QCOMPARE(AppFormat::localeCode(), QStringLiteral("en_US"));
        QCOMPARE(AppFormat::dateLong(QDate(2025, 3, 5)), QStringLiteral("5 March 2025"));
        // Turkish is set last on purpose for what follows: cleanup does not restore Translations,
        // and the later rows without a locale expect Turkish text.
        Translations::setLocale(QStringLiteral("tr_TR"));
        QCOMPARE(AppFormat::dateLong(QDate(2025, 3, 5)), QStringLiteral("5 Mart 2025"));
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("value");
        // Read only by the "decimal" rows; in the currency and percent rows the 0 just fills the
        // column.
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tr money") << "tr_TR" << "currency" << 1234.5 << 0 << QStringLiteral("1.234,50 ₺");
        QTest::newRow("tr negative money") << "tr_TR" << "currency" << -12.0 << 0 << QStringLiteral("-12,00 ₺");
        QTest::newRow("tr zero money") << "tr_TR" << "currency" << 0.0 << 0 << QStringLiteral("0,00 ₺");
        // Two decimals with rounding: .126 becomes ,13, and the grouping dots continue through the
        // billions.
        QTest::newRow("tr large money") << "tr_TR" << "currency" << 1234567890.126 << 0
                                        << QStringLiteral("1.234.567.890,13 ₺");
        QTest::newRow("tr negative large") << "tr_TR" << "currency" << -98765.4 << 0 << QStringLiteral("-98.765,40 ₺");
        // -0.004 rounds to 0.00, and the minus sign must go with it, so the result is not "-0,00
        // ₺".
        QTest::newRow("tr rounds to zero") << "tr_TR" << "currency" << -0.004 << 0 << QStringLiteral("0,00 ₺");
        QTest::newRow("no locale money") << QString() << "currency" << 1234.5 << 0 << QStringLiteral("1.234,50 ₺");
        QTest::newRow("en money") << "en_US" << "currency" << 1234.5 << 0 << QStringLiteral("₺1,234.50");
        // In English the minus stands before the currency sign, not between the sign and the
        // digits.
        QTest::newRow("en negative money") << "en_US" << "currency" << -12.0 << 0 << QStringLiteral("-₺12.00");
        QTest::newRow("en large money") << "en_US" << "currency" << 1234567.891 << 0 << QStringLiteral("₺1,234,567.89");
        // The value is a fraction: 0.456 is 45.6 percent, rounded to 46. Turkish puts the percent
        // sign in front.
        QTest::newRow("tr percent") << "tr_TR" << "percent" << 0.456 << 0 << QStringLiteral("%46");
        QTest::newRow("tr percent 45") << "tr_TR" << "percent" << 0.45 << 0 << QStringLiteral("%45");
        QTest::newRow("tr negative percent") << "tr_TR" << "percent" << -0.2 << 0 << QStringLiteral("-%20");
        // 12.5 is 1250 percent, and percentages are grouped like other numbers.
        QTest::newRow("tr large percent") << "tr_TR" << "percent" << 12.5 << 0 << QStringLiteral("%1.250");
        QTest::newRow("en percent") << "en_US" << "percent" << 0.456 << 0 << QStringLiteral("46%");
        QTest::newRow("en percent full") << "en_US" << "percent" << 1.0 << 0 << QStringLiteral("100%");
        QTest::newRow("tr decimal") << "tr_TR" << "decimal" << 36.74 << 1 << QStringLiteral("36,7");
        QTest::newRow("tr decimal none") << "tr_TR" << "decimal" << 1234.4 << 0 << QStringLiteral("1.234");
        QTest::newRow("tr decimal grouping") << "tr_TR" << "decimal" << 1234.5 << 1 << QStringLiteral("1.234,5");
        QTest::newRow("tr decimal negative") << "tr_TR" << "decimal" << -1234.56 << 2 << QStringLiteral("-1.234,56");
        // Places is a fixed count, not a maximum: 1234.5 with 2 places is padded to "1,234.50".
        QTest::newRow("en decimal") << "en_US" << "decimal" << 1234.5 << 2 << QStringLiteral("1,234.50");
    }
    void numbers()
    {
        QFETCH(QString, locale);
        QFETCH(QString, kind);
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(QString, expected);
        useLocale(locale);
        QString got;
        // Any kind other than these two names ends up in decimal, so a misspelt kind in a row
        // would be formatted as a plain decimal.
        if (kind == QLatin1String("currency")) got = AppFormat::currency(value);
        else if (kind == QLatin1String("percent")) got = AppFormat::percent(value);
        else got = AppFormat::decimal(value, places);
        QCOMPARE(got, expected);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("dateLong");
        QTest::addColumn<QString>("dateMedium");
        QTest::addColumn<QString>("time");
        const QDateTime d(QDate(2025, 3, 5), QTime(9, 5));
        QTest::newRow("no locale is Turkish") << QString() << d << "5 Mart 2025" << "5 Mar 2025" << "09:05";
        QTest::newRow("tr") << "tr_TR" << d << "5 Mart 2025" << "5 Mar 2025" << "09:05";
        // English keeps the day first and the 24-hour clock; only the month name changes.
        QTest::newRow("en") << "en_US" << d << "5 March 2025" << "5 Mar 2025" << "09:05";
        QTest::newRow("tr august") << "tr_TR" << QDateTime(QDate(2024, 8, 31), QTime(23, 59))
                                   << "31 Ağustos 2024" << "31 Ağu 2024" << "23:59";
        // The day has no leading zero, while midnight is written in full as "00:00".
        QTest::newRow("tr february") << "tr_TR" << QDateTime(QDate(2026, 2, 1), QTime(0, 0))
                                     << "1 Şubat 2026" << "1 Şub 2026" << "00:00";
        // A time in another zone is shown as it stands, not converted.
        QTest::newRow("own zone") << "tr_TR"
                                  << QDateTime(QDate(2025, 1, 1), QTime(23, 30), Qt::OffsetFromUTC, -5 * 3600)
                                  << "1 Ocak 2025" << "1 Oca 2025" << "23:30";
    }
    void dates()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, date);
        useLocale(locale);
        // QTEST compares the result with the named column of the current row, so the expected
        // strings need no QFETCH.
        QTEST(AppFormat::dateLong(date), "dateLong");
        QTEST(AppFormat::dateMedium(date), "dateMedium");
        QTEST(AppFormat::time(date), "time");
    }

    // Upper case by the Turkish rules, also while the interface is in English.
    void upper_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        // The lower-case i must become İ; a locale-neutral upper-casing would give a plain I.
        QTest::newRow("dotted i") << "tr_TR" << QStringLiteral("Sistem") << QStringLiteral("SİSTEM");
        // The counterpart of the row above: dotless ı becomes a plain I.
        QTest::newRow("dotless ı") << "tr_TR" << QStringLiteral("Kapalı") << QStringLiteral("KAPALI");
        QTest::newRow("ç ğ ö ş ü") << "tr_TR" << QStringLiteral("Gelişim alanı") << QStringLiteral("GELİŞİM ALANI");
        QTest::newRow("already upper") << "tr_TR" << QStringLiteral("İPTAL") << QStringLiteral("İPTAL");
        QTest::newRow("english interface") << "en_US" << QStringLiteral("Aktivite") << QStringLiteral("AKTİVİTE");
    }
    void upper()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, upper);
        useLocale(locale);
        QCOMPARE(AppFormat::upper(text), upper);
    }

    // The rows sit on both sides of each switch point: 45 and 90 seconds, 45 and 90 minutes, 24
    // and 48 hours, 30 and 365 days. Moving a threshold by one unit breaks a row.
    void timeAgo_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("expected");
        // These are qint64 so that products such as 5 * min match the column's type exactly; Qt
        // Test rejects a row whose value has another type, which is why the bare seconds are
        // wrapped in qint64().
        const qint64 min = 60, hour = 3600, day = 86400;
        QTest::newRow("tr uses English") << "tr_TR" << 5 * min << "5 minutes ago";
        // 100 / 60 is 1.67, rounded to 2 minutes rather than cut to 1.
        QTest::newRow("100 s") << "tr_TR" << qint64(100) << "2 minutes ago";
        QTest::newRow("50 s") << "tr_TR" << qint64(50) << "a minute ago";
        QTest::newRow("44 s") << "en_US" << qint64(44) << "a moment ago";
        QTest::newRow("45 s") << "en_US" << qint64(45) << "a minute ago";
        QTest::newRow("89 s") << "en_US" << qint64(89) << "a minute ago";
        QTest::newRow("90 s") << "en_US" << qint64(90) << "2 minutes ago";
        QTest::newRow("44 min") << "en_US" << 44 * min << "44 minutes ago";
        QTest::newRow("45 min") << "en_US" << 45 * min << "about an hour ago";
        QTest::newRow("89 min") << "en_US" << 89 * min << "about an hour ago";
        QTest::newRow("90 min") << "en_US" << 90 * min << "2 hours ago";
        // 23.5 hours is still below the 24-hour switch to days, yet rounds up to "24 hours ago".
        QTest::newRow("23.5 h rounds") << "en_US" << 23 * hour + 30 * min << "24 hours ago";
        QTest::newRow("24 h") << "en_US" << 24 * hour << "a day ago";
        // The threshold wins over rounding: 47 hours is 1.96 days, but stays "a day ago" until 48.
        QTest::newRow("47 h") << "en_US" << 47 * hour << "a day ago";
        QTest::newRow("48 h") << "en_US" << 48 * hour << "2 days ago";
        QTest::newRow("29 days") << "en_US" << 29 * day << "29 days ago";
        QTest::newRow("30 days") << "en_US" << 30 * day << "about a month ago";
        QTest::newRow("60 days") << "en_US" << 60 * day << "2 months ago";
        // Just short of the switch to years, so months can reach 12.
        QTest::newRow("364 days") << "en_US" << 364 * day << "12 months ago";
        QTest::newRow("365 days") << "en_US" << 365 * day << "about a year ago";
        QTest::newRow("730 days") << "en_US" << 730 * day << "2 years ago";
        // A negative age puts the date five minutes after now; it reads as the shortest age
        // instead of a negative one.
        QTest::newRow("future") << "en_US" << -5 * min << "a moment ago";
        QTest::newRow("no locale") << QString() << 3 * hour << "3 hours ago";
    }
    void timeAgo()
    {
        QFETCH(QString, locale);
        QFETCH(qint64, secondsAgo);
        useLocale(locale);
        // The age is subtracted from kNow, and kNow is passed as the current time too, so the
        // clock of the machine plays no part.
        QTEST(AppFormat::timeAgo(kNow.addSecs(-secondsAgo), kNow), "expected");
    }

    // Turkish has no table in AppFormat::timeAgo, so English text is used and a log line must say
    // so. The log is not cleared at the start, so a line written by the earlier Turkish timeAgo
    // rows counts as well.
    void timeAgoNoticeForTurkish()
    {
        useLocale(QStringLiteral("tr_TR"));
        AppFormat::timeAgo(kNow.addSecs(-300), kNow);
        const bool noticed = std::any_of(logLines().cbegin(), logLines().cend(), [](const QString &l) {
            return l.contains(QLatin1String("\"tr\"")) && l.contains(QLatin1String("English"));
        });
        QVERIFY(noticed);
        // Cleared so that the check below sees only what the English call logs, which must be
        // nothing.
        logLines().clear();
        useLocale(QStringLiteral("en_US"));
        AppFormat::timeAgo(kNow.addSecs(-300), kNow);
        QVERIFY(logLines().isEmpty());
    }

    // A locale with its own table uses it, so the English fallback is not applied to every other
    // language.
    void timeAgoSpanishTable()
    {
        useLocale(QStringLiteral("es_ES"));
        QCOMPARE(AppFormat::timeAgo(kNow.addSecs(-300), kNow), QStringLiteral("hace 5 minutos"));
    }

    // Unlike AppFormat::timeAgo, this one counts whole elapsed units without rounding up, and from
    // seven days on writes the date.
    void timeAgoTr_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("expected");
        const qint64 min = 60, hour = 3600, day = 86400;
        QTest::newRow("30 s") << qint64(30) << "Az önce";
        QTest::newRow("future") << -5 * min << "Az önce";
        QTest::newRow("1 min") << min << "1 dakika önce";
        QTest::newRow("59 min") << 59 * min << "59 dakika önce";
        QTest::newRow("60 min") << 60 * min << "1 saat önce";
        // One minute short of a day is still 23 hours, though from kNow it already falls on the
        // previous calendar day.
        QTest::newRow("23 h 59 min") << 23 * hour + 59 * min << "23 saat önce";
        QTest::newRow("24 h") << 24 * hour << "Dün";
        QTest::newRow("30 h") << 30 * hour << "Dün";
        // "Dün" means 24 to 48 hours ago, not the calendar's yesterday: 47 hours before 5 March
        // 14:30 is 3 March 15:30.
        QTest::newRow("47 h") << 47 * hour << "Dün";
        QTest::newRow("48 h") << 48 * hour << "2 gün önce";
        QTest::newRow("6 d 23 h") << 6 * day + 23 * hour << "6 gün önce";
        QTest::newRow("7 d") << 7 * day << "26.02.2025";
        // 400 days before 5 March 2025 crosses 29 February 2024, which gives 30 January 2024.
        QTest::newRow("long ago") << 400 * day << "30.01.2024";
    }
    void timeAgoTr()
    {
        QFETCH(qint64, secondsAgo);
        // Always Turkish, whatever the interface's locale.
        useLocale(QStringLiteral("en_US"));
        // The leading :: is needed because this slot has the same name and would hide the free
        // function.
        QTEST(::timeAgoTr(kNow.addSecs(-secondsAgo), kNow), "expected");
    }

    void tarihHelpers_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("gun");
        QTest::addColumn<QString>("ay");
        QTest::newRow("1 Jan") << QDate(2025, 1, 1) << "01" << "OCA";
        QTest::newRow("14 Feb") << QDate(2025, 2, 14) << "14" << "ŞUB";
        QTest::newRow("9 Apr") << QDate(2025, 4, 9) << "09" << "NIS";
        QTest::newRow("any August") << QDate(2025, 8, 17) << "17" << "AĞU";
        QTest::newRow("October") << QDate(2025, 10, 31) << "31" << "EKI";
        QTest::newRow("December") << QDate(2025, 12, 5) << "05" << "ARA";
    }
    void tarihHelpers()
    {
        QFETCH(QDate, date);
        QTEST(tarih::gunIki(date), "gun");
        QTEST(tarih::ayKisa(date), "ay");
    }

    // Each row lists the font files present and the four names the theme must then report. A
    // "broken:" prefix asks for a file of that name with unusable content.
    void pdfTheme_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("names");   // base, bold, italic, bold italic
        QTest::addColumn<bool>("builtIn");
        QTest::newRow("none") << QStringList{}
                              << QStringList{"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}
                              << true;
        QTest::newRow("only regular") << QStringList{"Roboto-Regular"}
                                      << QStringList{"Roboto-Regular", "Roboto-Regular", "Roboto-Regular", "Roboto-Regular"}
                                      << false;
        // The regular face decides: without it the whole theme is built in, even though bold and
        // italic files are there.
        QTest::newRow("no regular") << QStringList{"Roboto-Bold", "Roboto-Italic"}
                                    << QStringList{"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}
                                    << true;
        // A missing bold italic takes the bold face, not the italic one.
        QTest::newRow("no bold italic") << QStringList{"Roboto-Regular", "Roboto-Bold", "Roboto-Italic"}
                                        << QStringList{"Roboto-Regular", "Roboto-Bold", "Roboto-Italic", "Roboto-Bold"}
                                        << false;
        // With bold missing too, bold italic ends at regular, although an italic file exists.
        QTest::newRow("regular and italic") << QStringList{"Roboto-Regular", "Roboto-Italic"}
                                            << QStringList{"Roboto-Regular", "Roboto-Regular", "Roboto-Italic", "Roboto-Regular"}
                                            << false;
        // An unreadable file counts as a missing one: bold falls back to regular, and the theme
        // still uses the bundled family.
        QTest::newRow("a file that does not parse") << QStringList{"Roboto-Regular", "broken:Roboto-Bold"}
                                                    << QStringList{"Roboto-Regular", "Roboto-Regular", "Roboto-Regular", "Roboto-Regular"}
                                                    << false;
    }
    void pdfTheme()
    {
        QFETCH(QStringList, files);
        // The real fonts are copied from the bundle this environment variable points to; rows that
        // list no usable file do not need it.
        const QString source = qEnvironmentVariable("ZANDREL_BUNDLE_DIR") + QStringLiteral("/data/assets/fonts/");
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("assets/fonts"))));
        for (const QString &f : files) {
            // Takes the part after the last colon, so "broken:Roboto-Bold" is written as
            // Roboto-Bold.ttf and a name without a colon is used whole.
            const QString target = dir.filePath(QStringLiteral("assets/fonts/") + f.section(QLatin1Char(':'), -1) + ".ttf");
            if (f.startsWith(QLatin1String("broken:"))) {
                QFile out(target);
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write("not a font");
            } else {
                QVERIFY2(QFile::copy(source + f + ".ttf", target), qPrintable(source + f));
            }
        }
        PdfFonts::setDataDir(dir.path());
        // Drops the theme kept from an earlier row; otherwise theme() could return that one and
        // never look at the new directory.
        PdfFonts::_resetForTests();
        // theme() is a coroutine, so waitFor runs the event loop until its result is there.
        const PdfTheme t = QCoro::waitFor(PdfFonts::theme());
        QTEST(QStringList({t.baseName, t.boldName, t.italicName, t.boldItalicName}), "names");
        QTEST(t.builtIn, "builtIn");
        if (!t.builtIn) QCOMPARE(t.base.family(), QStringLiteral("Roboto"));
        // Built once, then kept: removing the files changes nothing.
        dir.remove();
        // The synchronous call must return the theme that theme() already built, as the files are
        // gone by now.
        const PdfTheme again = PdfFonts::themeNow();
        QCOMPARE(again.baseName, t.baseName);
        // Undoes the directory override and drops the theme built from it, so that
        // pdfThemeFromBundle loads from the default place.
        PdfFonts::setDataDir(QString());
        PdfFonts::_resetForTests();
    }

    // No directory is set here, so this checks that the default lookup finds the bundled regular,
    // bold and italic faces.
    void pdfThemeFromBundle()
    {
        PdfFonts::_resetForTests();
        const PdfTheme t = PdfFonts::themeNow();
        QCOMPARE(t.baseName, QStringLiteral("Roboto-Regular"));
        QCOMPARE(t.boldName, QStringLiteral("Roboto-Bold"));
        QCOMPARE(t.italicName, QStringLiteral("Roboto-Italic"));
        QVERIFY(t.base.family().startsWith(QLatin1String("Roboto")));
    }
};

// Supplies main for this test class. The moc include after it is needed because a Q_OBJECT class
// defined in a .cpp file has its generated code compiled in that same file.
QTEST_MAIN(tst_Format)
#include "tst_format.moc"
