/*
 * Checks the academic calendar: the month grid, the colours, labels and date texts of entries, and
 * the page body that joins them to a controller. Entries are built from JSON by olay(), so they
 * pass through the same fromJson that reads loaded data. The body tests change the fields of a
 * TakvimController, let the page settle and then read its chips, cards and grid; clicks go the
 * other way and land in the controller. One window is shared by the whole suite as host for the
 * day sheet, so open sheets are closed before each test and after the last one.
 */
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/skeletons.h"
#include "app/modules/ortak/widgets/akademik_takvim_govde.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/overlay_host.h"
#include "platform/reactive/rx.h"
#include "support/page_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using ortak::AkademikOlay;
namespace json = boost::json;

namespace {

// The parent's calendar controller as the body sees it.
struct TakvimController {
    RxList<AkademikOlay> olaylar;
    Rx<bool> yukleniyor{false};
    Rx<QString> hata{QString()};
    // Held as the first day of the month.
    Rx<QDate> ay{QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)};
    // The value "tum" stands for no filter; any other value is compared with an entry's type.
    Rx<QString> filtre{QStringLiteral("tum")};
    // The argument of each yenile() call, in order, so a test can see both how often a reload was
    // asked for and whether it was forced.
    QList<bool> yenilemeler;

    // With "tum" the whole list comes back; otherwise entries whose type equals the filter are
    // kept in their order. A type that no entry has gives an empty list, which is how the filter
    // test reaches its empty state.
    QList<AkademikOlay> filtreliListe() const
    {
        if (filtre.peek() == QLatin1String("tum")) return olaylar.peek();
        QList<AkademikOlay> out;
        for (const AkademikOlay &o : olaylar.peek())
            if (o.tip() == filtre.peek()) out << o;
        return out;
    }
    // Starting from day 1, a month step lands on day 1 again, and years roll over: 1 January 2025
    // becomes 1 December 2024.
    void oncekiAy() { ay = ay.peek().addMonths(-1); }
    void sonrakiAy() { ay = ay.peek().addMonths(1); }
    // Only records the request. Nothing is loaded, so the page stays in the state the test has set
    // until the test changes it.
    void yenile(bool forceRefresh) { yenilemeler << forceRefresh; }
};

// Builds one entry from the fields a test cares about. An optional left out leaves its key out of
// the JSON, while an empty string still writes the key with an empty value; cardContent relies on
// that difference.
AkademikOlay olay(const QString &tip, const QDate &start, std::optional<QDate> end = std::nullopt,
                  std::optional<QString> renk = std::nullopt, QString baslik = QStringLiteral("Olay"),
                  bool tumGun = true, std::optional<QString> basSaat = std::nullopt, std::optional<QString> bitSaat = std::nullopt,
                  std::optional<QString> sinif = std::nullopt, std::optional<QString> aciklama = std::nullopt)
{
    // All entries share id 1, so tests tell them apart by title. The all-day flag is written as
    // the number 1 or 0, not as a JSON boolean, and dates are written like "2025-03-05".
    json::object o{{"id", 1},
                   {"baslik", baslik.toStdString()},
                   {"tip", tip.toStdString()},
                   {"baslangic", start.toString(Qt::ISODate).toStdString()},
                   {"tum_gun", tumGun ? 1 : 0}};
    if (end) o["bitis"] = end->toString(Qt::ISODate).toStdString();
    if (renk) o["renk"] = renk->toStdString();
    if (basSaat) o["baslangic_saati"] = basSaat->toStdString();
    if (bitSaat) o["bitis_saati"] = bitSaat->toStdString();
    if (sinif) o["sinif_ad"] = sinif->toStdString();
    if (aciklama) o["aciklama"] = aciklama->toStdString();
    return AkademikOlay::fromJson(o);
}

QDate monthOf(const QDate &d) { return QDate(d.year(), d.month(), 1); }

} // namespace

class tst_Calendar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test. The overlay host is installed on the shared window here
    // because daySheet opens its sheet inside it.
    void initTestCase()
    {
        PageFixture::initComponents();
        m_window.resize(480, 900);
        m_window.show();
        OverlayHost::install(&m_window);
    }
    // Nothing may be left waiting when the suite ends: a day sheet still open would keep
    // its awaiting task alive past the end.
    void cleanupTestCase()
    {
        DialogHost::closeAll(&m_window);
        // Keeps the event loop running until the count reaches zero, since a sheet need not be
        // gone as soon as closeAll returns.
        QTRY_COMPARE(DialogHost::openCount(&m_window), 0);
        QCoreApplication::sendPostedEvents();
    }
    void init()
    {
        useTheme(false);
        // A test that fails halfway may leave its sheet open; closing it here keeps it out of the
        // next test's counts.
        DialogHost::closeAll(&m_window);
    }

    // The offset is the number of blank cells before the 1st, with Monday as 0. The rows are
    // offset plus days, divided by 7 and rounded up: February 2021 has 0 + 28 = 28 cells and needs
    // four, June 2021 has 1 + 30 = 31 and needs five.
    void monthGrid_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("rows");
        // One month starting on each weekday.
        QTest::newRow("Monday, Feb 2021 (four rows)") << QDate(2021, 2, 1) << 0 << 28 << 4;
        QTest::newRow("Tuesday, Jun 2021") << QDate(2021, 6, 1) << 1 << 30 << 5;
        QTest::newRow("Wednesday, Sep 2021") << QDate(2021, 9, 1) << 2 << 30 << 5;
        QTest::newRow("Thursday, Jul 2021") << QDate(2021, 7, 1) << 3 << 31 << 5;
        // The tight case: 4 + 31 = 35 cells fill five rows exactly.
        QTest::newRow("Friday, Jan 2021") << QDate(2021, 1, 1) << 4 << 31 << 5;
        // One column further on, 5 + 31 = 36 cells spill into a sixth row.
        QTest::newRow("Saturday, May 2021") << QDate(2021, 5, 1) << 5 << 31 << 6;
        QTest::newRow("Sunday, Aug 2021") << QDate(2021, 8, 1) << 6 << 31 << 6;
        QTest::newRow("leap February on a Thursday") << QDate(2024, 2, 1) << 3 << 29 << 5;
        QTest::newRow("30 days from Sunday") << QDate(2020, 11, 1) << 6 << 30 << 6;
    }
    void monthGrid()
    {
        QFETCH(QDate, month);
        const TakvimGrid::Duzen d = TakvimGrid::duzen(month);
        QTEST(d.offset, "offset");
        QTEST(d.days, "days");
        QTEST(d.rows, "rows");
        // The 1st sits in the offset's column of the first row; the last day in the last row.
        TakvimGrid grid(month, {}, {});
        // With 8 px of padding on either side, this width leaves seven columns of exactly 50 px.
        grid.resize(7 * 50 + 16, grid.height());
        const QRectF first = grid.hucreRect(1);
        const QRectF last = grid.hucreRect(d.days);
        QFETCH(int, offset);
        // The cast drops the fraction, so a small inset of the cell within its column does not
        // change the result. For an offset of 3 the column starts at 8 + 150 = 158.
        QCOMPARE(int((first.left() - 8) / 50), offset);
        // The last day's cell ends 2 px above the bottom of its row, and that row ends 8 px above
        // the bottom of the grid. This fails if the last day falls in any row but the last. The
        // tolerance is there for floating point.
        QVERIFY(std::abs(last.bottom() + 2 - (grid.height() - 8)) < 1e-6);
        // Padding, a 28 px band above the days, 46 px for each row, padding again: five rows give
        // 8 + 28 + 230 + 8 = 274.
        QCOMPARE(grid.height(), 8 + 28 + d.rows * 46 + 8);
    }

    void dayMarks()
    {
        const QDate today = QDate::currentDate();
        const QDate month = monthOf(today);
        // Pick days inside this month away from today.
        const QDate tripStart = today.day() <= 15 ? month.addDays(16) : month.addDays(1);
        // Up to the 15th the trip runs from the 17th to the 21st, with the single day on the 23rd
        // and the busy day on the 25th, which fits even a 28-day February. Later in the month they
        // are the 2nd to the 6th, the 8th and the 10th. The day after the trip and the day after
        // the single entry stay free, as the checks below need.
        const QDate single = tripStart.addDays(6);
        const QDate busy = tripStart.addDays(8);
        QWidget ctx;
        const auto &c = AppThemeContext(&ctx).colors();
        // The order of the entries counts: on the busy day the meeting comes before the holiday,
        // so the dot can show which one is first while the tint shows that a holiday is found in
        // any position.
        TakvimGrid grid(month,
                        {olay(QStringLiteral("gezi"), tripStart, tripStart.addDays(4)), olay(QStringLiteral("sinav"), single),
                         olay(QStringLiteral("toplanti"), busy), olay(QStringLiteral("tatil"), busy),
                         olay(QStringLiteral("tatil"), today)},
                        {});
        grid.resize(400, grid.height());
        // The trip ends four days after it starts and both ends count, so five cells carry the dot
        // in the trip colour.
        for (int i = 0; i < 5; ++i) {
            const auto h = grid.hucre(tripStart.day() + i);
            QVERIFY(h.dot.has_value());
            QCOMPARE(*h.dot, c.info.shade500);
        }
        // The end date is the last marked day, so the sixth cell is bare.
        QVERIFY(!grid.hucre(tripStart.day() + 5).dot.has_value());
        // An entry without an end marks only its start.
        QVERIFY(grid.hucre(single.day()).dot.has_value());
        QVERIFY(!grid.hucre(single.day() + 1).dot.has_value());
        // A holiday and a meeting: tinted red, the dot in the first entry's colour (the meeting).
        const auto b = grid.hucre(busy.day());
        // The fill is the holiday red at a tenth of full opacity and the number a darker shade of
        // it, although the holiday is the second entry.
        QCOMPARE(b.fill, withAlpha(c.danger.shade500, 0.10));
        QCOMPARE(b.number, c.danger.shade600);
        QCOMPARE(*b.dot, c.info.shade400);
        // Today is the primary colour even on a holiday, with a white dot.
        const auto t = grid.hucre(today.day());
        QCOMPARE(t.fill, c.primary.shade500);
        QCOMPARE(t.number, QColor(Qt::white));
        QCOMPARE(*t.dot, QColor(Qt::white));
    }

    void entryColour_data()
    {
        // The "renk" field of an entry overrides the colour of its type only when it is "#"
        // followed by six or eight hex digits. Anything else falls back to the type's colour
        // without an error.
        QTest::addColumn<QString>("renk");
        QTest::addColumn<QColor>("expected");   // invalid: the type's colour
        // Without an alpha part the colour is fully opaque.
        QTest::newRow("six digits") << "#00FF00" << QColor(0, 255, 0, 255);
        // Alpha comes first: 80 in hex is 128, followed by 00FF00 for green.
        QTest::newRow("eight digits") << "#8000FF00" << QColor(0, 255, 0, 128);
        QTest::newRow("not hex") << "#00GG00" << QColor();
        // QColor itself would accept this name, and the short form in the next row as well; an
        // entry's colour is read more strictly.
        QTest::newRow("colour name") << "green" << QColor();
        QTest::newRow("short") << "#0F0" << QColor();
        QTest::newRow("no hash") << "00FF00" << QColor();
    }
    void entryColour()
    {
        QFETCH(QString, renk);
        QFETCH(QColor, expected);
        QWidget ctx;
        const QColor got = akademikOlayRenk(&ctx, olay(QStringLiteral("gezi"), QDate(2025, 3, 5), std::nullopt, renk));
        // All rows use a "gezi" entry, so the fallback is that type's colour.
        QCOMPARE(got, expected.isValid() ? expected : AppThemeContext(&ctx).colors().info.shade500);
    }

    void typeColours_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("label");
        QTest::newRow("tatil") << "tatil" << "Tatil";
        QTest::newRow("donem") << "donem" << "Dönem";
        QTest::newRow("sinif_yok") << "sinif_yok" << "Sınıf Yok";
        QTest::newRow("gezi") << "gezi" << "Gezi";
        QTest::newRow("sinav") << "sinav" << "Sınav";
        QTest::newRow("toplanti") << "toplanti" << "Toplantı";
        QTest::newRow("etkinlik") << "etkinlik" << "Etkinlik";
        // An unknown type is not an error: it gets this general label and the tertiary text
        // colour.
        QTest::newRow("other") << "baska" << "Diğer";
    }
    void typeColours()
    {
        QFETCH(QString, tip);
        QWidget ctx;
        const auto &c = AppThemeContext(&ctx).colors();
        // Theme colours are looked up here, not in the data table, because Qt Test runs a _data
        // function before init() sets the theme.
        const QHash<QString, QColor> colours{{"tatil", c.danger.shade500},     {"donem", c.secondary.shade500},
                                             {"sinif_yok", c.warning.shade500}, {"gezi", c.info.shade500},
                                             {"sinav", c.success.shade500},     {"toplanti", c.info.shade400},
                                             {"etkinlik", c.primary.shade500},  {"baska", c.textTertiary}};
        // No colour of its own is given, so the result can only come from the type.
        const AkademikOlay o = olay(tip, QDate(2025, 1, 1));
        QCOMPARE(akademikOlayRenk(&ctx, o), colours.value(tip));
        QTEST(o.tipEtiket(), "label");
    }

    // One day is written with the full month name and the year; a range uses short month names and
    // no year. Times follow after a dot, but only for entries that are not all-day.
    void dateText_data()
    {
        QTest::addColumn<bool>("withEnd");
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one day") << false << true << "" << "" << "05 Mart 2025";
        // The all-day flag wins: times that are present are ignored.
        QTest::newRow("all day with times") << false << true << "09:00:00" << "10:30:00" << "05 Mart 2025";
        QTest::newRow("timed, start only") << false << false << "09:00:00" << "" << "05 Mart 2025 · 09:00";
        // Seconds are cut from the times, so "09:00:00" is shown as "09:00".
        QTest::newRow("timed") << false << false << "09:00:00" << "10:30:00" << "05 Mart 2025 · 09:00 - 10:30";
        QTest::newRow("range") << true << true << "" << "" << "05 Mar → 09 Mar";
        // A time stored without seconds is shown as it is, and a range takes its time after the
        // dates.
        QTest::newRow("range timed") << true << false << "08:15" << "" << "05 Mar → 09 Mar · 08:15";
    }
    void dateText()
    {
        QFETCH(bool, withEnd);
        QFETCH(bool, allDay);
        QFETCH(QString, start);
        QFETCH(QString, end);
        // An empty string in the table means that the time is absent, so it is turned into nullopt
        // and the key is left out of the JSON.
        const AkademikOlay o = olay(QStringLiteral("etkinlik"), QDate(2025, 3, 5),
                                    withEnd ? std::optional<QDate>(QDate(2025, 3, 9)) : std::nullopt, std::nullopt,
                                    QStringLiteral("x"), allDay, start.isEmpty() ? std::nullopt : std::optional<QString>(start),
                                    end.isEmpty() ? std::nullopt : std::optional<QString>(end));
        QTEST(akademikOlayTarihMetni(o), "expected");
    }

    void listStates()
    {
        TakvimController c;
        // Set before the body is built, so the very first layout already shows the loading state.
        // The controller is declared ahead of the body and is therefore destroyed after it, here
        // and in the other tests.
        c.yukleniyor = true;
        AkademikTakvimGovde body(c);
        body.resize(460, 900);
        body.show();
        settle();
        // Loading with nothing to show yet gives three placeholder cards.
        QCOMPARE(body.listArea()->findChildren<CardSkeleton *>().size(), 3);

        // A failed load with nothing loaded: the error and a forced reload.
        c.yukleniyor = false;
        c.hata = QStringLiteral("Akademik takvim yüklenemedi.");
        settle();
        QCOMPARE(body.listArea()->findChildren<CardSkeleton *>().size(), 0);
        auto states = body.listArea()->findChildren<EmptyState *>();
        QCOMPARE(states.size(), 1);
        QCOMPARE(states[0]->titleText()->text(), QStringLiteral("Bir sorun oluştu"));
        QCOMPARE(states[0]->messageText()->text(), QStringLiteral("Akademik takvim yüklenemedi."));
        QCOMPARE(states[0]->button()->label(), QStringLiteral("Tekrar dene"));
        QTest::mouseClick(states[0]->button(), Qt::LeftButton);
        // One click asks for exactly one reload, and a forced one.
        QCOMPARE(c.yenilemeler, QList<bool>{true});

        // With entries the list stays whatever the error says.
        c.olaylar.assign({olay(QStringLiteral("gezi"), QDate::currentDate(), std::nullopt, std::nullopt, QStringLiteral("Hayvanat bahçesi"))});
        settle();
        QCOMPARE(body.kartlar().size(), 1);
        QCOMPARE(body.listArea()->findChildren<EmptyState *>().size(), 0);
    }

    void filterStrip()
    {
        TakvimController c;
        const QDate d = QDate::currentDate();
        // Both entries fall on today, so the grid, which opens on the current month, has a marked
        // day to look at whatever the filter says.
        c.olaylar.assign({olay(QStringLiteral("gezi"), d, std::nullopt, std::nullopt, QStringLiteral("Gezi A")),
                          olay(QStringLiteral("tatil"), d, std::nullopt, std::nullopt, QStringLiteral("Tatil B"))});
        AkademikTakvimGovde body(c);
        body.resize(460, 900);
        body.show();
        settle();
        QStringList labels;
        for (QAbstractButton *b : body.filtreChipleri()) labels << b->text();
        // The order is checked here because the clicks below pick chips by index: 0 is "Tümü" and
        // 5 is "Toplantı".
        QCOMPARE(labels, (QStringList{"Tümü", "Tatil", "Dönem", "Gezi", "Etkinlik", "Toplantı", "Sınav", "Sınıf Yok"}));
        QVERIFY(body.filtreChipleri()[0]->isChecked());
        QCOMPARE(body.kartlar().size(), 2);
        // "Toplantı" without meetings: the type's empty state; the grid still marks everything.
        QTest::mouseClick(body.filtreChipleri()[5], Qt::LeftButton);
        // The click writes the controller's filter at once; the chips and cards are read only
        // after the page has settled.
        QCOMPARE(c.filtre.peek(), QStringLiteral("toplanti"));
        settle();
        QVERIFY(body.filtreChipleri()[5]->isChecked());
        QVERIFY(!body.filtreChipleri()[0]->isChecked());
        QCOMPARE(body.kartlar().size(), 0);
        const auto states = body.listArea()->findChildren<EmptyState *>();
        QCOMPARE(states.size(), 1);
        QCOMPARE(states[0]->titleText()->text(), QStringLiteral("Bu türde olay yok"));
        QCOMPARE(states[0]->messageText()->text(), QStringLiteral("Farklı bir tür filtresi seçin."));
        // The mark survives because the grid is fed from all entries, not from the filtered list.
        QVERIFY(body.grid()->hucre(d.day()).dot.has_value());
        // Selecting the selected chip keeps it.
        QTest::mouseClick(body.filtreChipleri()[5], Qt::LeftButton);
        QCOMPARE(c.filtre.peek(), QStringLiteral("toplanti"));
        // "Tümü" with nothing loaded: the term's empty state.
        c.olaylar.clear();
        c.filtre = QStringLiteral("tum");
        settle();
        QCOMPARE(body.listArea()->findChildren<EmptyState *>()[0]->titleText()->text(), QStringLiteral("Bu dönemde olay yok"));
    }

    void monthHeader()
    {
        TakvimController c;
        // A fixed month keeps the texts independent of today's date, and January makes the step
        // back cross a year.
        c.ay = QDate(2025, 1, 1);
        AkademikTakvimGovde body(c);
        body.resize(460, 900);
        body.show();
        settle();
        QCOMPARE(body.ayMetni(), QStringLiteral("Ocak 2025"));
        QCOMPARE(body.oncekiButon()->toolTip(), QStringLiteral("Önceki ay"));
        QCOMPARE(body.sonrakiButon()->toolTip(), QStringLiteral("Sonraki ay"));
        QTest::mouseClick(static_cast<QAbstractButton *>(body.oncekiButon()), Qt::LeftButton);
        settle();
        QCOMPARE(body.ayMetni(), QStringLiteral("Aralık 2024"));
        // The header text and the grid must move together, as both follow the controller's month.
        QCOMPARE(body.grid()->month(), QDate(2024, 12, 1));
        QTest::mouseClick(static_cast<QAbstractButton *>(body.sonrakiButon()), Qt::LeftButton);
        // There is no settle between the two clicks, so the second must step from the controller's
        // new month, not from the one still drawn: December, January, February.
        QTest::mouseClick(static_cast<QAbstractButton *>(body.sonrakiButon()), Qt::LeftButton);
        settle();
        QCOMPARE(body.ayMetni(), QStringLiteral("Şubat 2025"));
        QCOMPARE(AkademikTakvimGovde::ayBasligi(QDate(2025, 8, 1)), QStringLiteral("Ağustos 2025"));
    }

    void editButtons_data()
    {
        QTest::addColumn<bool>("withCallback");
        QTest::addColumn<bool>("withGate");
        QTest::addColumn<QList<bool>>("shown");
        QTest::newRow("parent's page") << false << false << QList<bool>{false, false};
        QTest::newRow("callback without gate") << true << false << QList<bool>{false, false};
        QTest::newRow("gate without callback") << false << true << QList<bool>{false, false};
        // The edit button needs both the callback and a gate that accepts the entry. The gate is
        // asked for each entry, so only the first card gets a button here.
        QTest::newRow("teacher's page") << true << true << QList<bool>{true, false};
    }
    void editButtons()
    {
        QFETCH(bool, withCallback);
        QFETCH(bool, withGate);
        QFETCH(QList<bool>, shown);
        TakvimController c;
        const QDate d = QDate::currentDate();
        c.olaylar.assign({olay(QStringLiteral("etkinlik"), d, std::nullopt, std::nullopt, QStringLiteral("Benim")),
                          olay(QStringLiteral("etkinlik"), d, std::nullopt, std::nullopt, QStringLiteral("Kurumun"))});
        QStringList edited;
        // Left empty when the row has no callback; the gate below is handled the same way.
        AkademikTakvimGovde::OlayFn onEdit;
        if (withCallback) onEdit = [&edited](const AkademikOlay &o) { edited << o.baslik(); };
        AkademikTakvimGovde::OlayTest gate;
        if (withGate) gate = [](const AkademikOlay &o) { return o.baslik() == QLatin1String("Benim"); };
        AkademikTakvimGovde body(c, onEdit, gate);
        body.resize(460, 900);
        body.show();
        settle();
        const auto cards = body.kartlar();
        QCOMPARE(cards.size(), 2);
        // Cards are expected in the order of the entries, which share the same date.
        for (int i = 0; i < 2; ++i) QCOMPARE(cards[i]->editButton() != nullptr, shown[i]);
        // Guards the click, because the other rows have no button and the pointer would be null.
        if (shown[0]) {
            QTest::mouseClick(static_cast<QAbstractButton *>(cards[0]->editButton()), Qt::LeftButton);
            // The callback gets the entry of the card that was clicked, and gets it once.
            QCOMPARE(edited, QStringList{"Benim"});
        }
    }

    void cardContent()
    {
        const AkademikOlay o = olay(QStringLiteral("gezi"), QDate(2025, 3, 5), QDate(2025, 3, 7), std::nullopt,
                                    QStringLiteral("Müze gezisi"), true, std::nullopt, std::nullopt,
                                    QStringLiteral("Papatyalar"), QStringLiteral("Öğle yemeği okulda."));
        OlayKart card(o);
        // The order is title, type label, date, class and note.
        QCOMPARE(texts(&card), (QStringList{"Müze gezisi", "Gezi", "05 Mar → 07 Mar", "Papatyalar", "Öğle yemeği okulda."}));
        OlayKart bare(olay(QStringLiteral("tatil"), QDate(2025, 4, 23), std::nullopt, std::nullopt, QStringLiteral("Bayram"),
                           true, std::nullopt, std::nullopt, QStringLiteral(""), QStringLiteral("")));
        // Class and note are present in the JSON but empty, and the card must leave them out
        // instead of showing blank lines.
        QCOMPARE(texts(&bare), (QStringList{"Bayram", "Tatil", "23 Nisan 2025"}));
        QCOMPARE(akademikOlayIkon(olay(QStringLiteral("toplanti"), QDate(2025, 1, 1))), Lucide::users);
    }

    void daySheet()
    {
        TakvimController c;
        const QDate today = QDate::currentDate();
        // Stays inside the current month, which is the one the grid shows: before the 20th it is
        // at most the 22nd, later it is at least the 17th.
        const QDate other = today.day() < 20 ? today.addDays(3) : today.addDays(-3);
        c.olaylar.assign({olay(QStringLiteral("sinav"), other, std::nullopt, std::nullopt, QStringLiteral("Sınav günü")),
                          olay(QStringLiteral("etkinlik"), other, std::nullopt, std::nullopt, QStringLiteral("Şenlik"))});
        // The callback is set and the gate accepts everything, so the body's own cards may be
        // edited. That gives the later check on the sheet its meaning: its cards have no button
        // even so.
        auto *body = new AkademikTakvimGovde(c, [](const AkademikOlay &) {}, [](const AkademikOlay &) { return true; }, &m_window);
        body->setGeometry(m_window.rect());
        body->show();
        settle();
        TakvimGrid *grid = body->grid();
        // A day without entries does nothing.
        const QDate empty = other.addDays(1).month() == other.month() ? other.addDays(1) : other.addDays(-1);
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->hucreRect(empty.day()).center().toPoint());
        settle();
        QCOMPARE(DialogHost::openCount(&m_window), 0);
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->hucreRect(other.day()).center().toPoint());
        // The sheet opens through the event loop, so the check is repeated until it holds or times
        // out.
        QTRY_VERIFY(DialogHost::isBottomSheetOpen(&m_window));
        QWidget *sheet = nullptr;
        for (QWidget *w : m_window.findChildren<QWidget *>())
            if (w->objectName() == QLatin1String("takvimGunSayfasi")) sheet = w;
        QVERIFY(sheet);
        // The expected title is built with an explicit Turkish locale, so the machine's settings
        // do not matter. For 5 March 2025 it reads "05 Mart 2025, Çarşamba".
        const QLocale tr(QLocale::Turkish, QLocale::Turkey);
        const QString title = other.toString(QStringLiteral("dd ")) + tr.monthName(other.month()) + QLatin1Char(' ')
            + QString::number(other.year()) + QStringLiteral(", ") + tr.dayName(other.dayOfWeek());
        QCOMPARE(sheet->accessibleName(), title);
        const auto cards = sheet->findChildren<OlayKart *>();
        QCOMPARE(cards.size(), 2);
        // The sheet's cards never offer editing.
        for (OlayKart *k : cards) QVERIFY(!k->editButton());
        DialogHost::closeAll(&m_window);
        // The first sheet must be gone before the keyboard part, or the later check for an open
        // sheet would pass without Enter doing anything.
        QTRY_COMPARE(DialogHost::openCount(&m_window), 0);

        // The keyboard reaches the same days: arrows move, Enter opens.
        QApplication::setActiveWindow(&m_window);
        grid->setFocus();
        // A focused day of 0 or less means none yet; the first arrow key needs a day to start
        // from.
        QTRY_VERIFY(grid->focusedDay() > 0);
        const int start = grid->focusedDay();
        // The sign gives the direction: from day 14 to day 17 it takes three presses of Right,
        // from day 20 to day 17 three of Left.
        const int steps = other.day() - start;
        for (int i = 0; i < std::abs(steps); ++i) QTest::keyClick(grid, steps > 0 ? Qt::Key_Right : Qt::Key_Left);
        QCOMPARE(grid->focusedDay(), other.day());
        // The titles of the focused day's entries are part of the description, so a screen reader
        // can tell what Enter would open.
        QVERIFY(grid->accessibleDescription().contains(QStringLiteral("Sınav günü")));
        QTest::keyClick(grid, Qt::Key_Return);
        QTRY_VERIFY(DialogHost::isBottomSheetOpen(&m_window));
        DialogHost::closeAll(&m_window);
        // Deleted by hand because the window outlives this test while the controller the body
        // works on does not.
        delete body;
    }

private:
    // Shared by all tests; daySheet makes its body a child of this window, while the other tests
    // use bodies or cards of their own.
    QWidget m_window;
};

// Supplies main() with an application object. The generated moc file is included after it because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_Calendar)
#include "tst_calendar.moc"
