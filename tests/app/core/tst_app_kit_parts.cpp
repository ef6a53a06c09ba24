/*
 * Drives the kit's shared widgets and dialogs with simulated clicks, keys and wheel turns, and
 * checks what they show and what they report through callbacks. Plain widgets are shown alone or
 * in a small host, while dialogs open over a Pencere, whose top() gives the open layer. Opening a
 * dialog or resuming a coroutine needs the event loop, so those tests act, call flush(), inspect
 * the layer, answer it and then wait for it to close. In the date and time picker tables an
 * invalid value stands for no report. The theme is shared by the whole run, so it is applied again
 * after each test.
 */
#include "app/core/page/save_action.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_multi_line_field.h"
#include "app/core/ui/components/app_search_field.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_date_box.h"
#include "app/core/ui/kit/app_header_tabs.h"
#include "app/core/ui/kit/app_kare_izgara.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/ui/kit/app_modal_isleri.h"
#include "app/core/ui/kit/app_saat_sec.h"
#include "app/core/ui/kit/app_tekrar_satiri.h"
#include "app/core/ui/kit/app_section_strip.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "app/core/ui/kit/app_switch.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "platform/overlay/modal_layer.h"
#include "platform/overlay/overlay_host.h"
#include "platform/reactive/async.h"
#include "support/page_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoroTask>
#include <QLineEdit>
#include <QPointer>
#include <QPlainTextEdit>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>
#include <optional>

namespace {
// A window with an overlay host for the kit's dialogs; `content` is what they open over.
struct Pencere {
    QWidget window;
    // Belongs to window once the constructor adds it to the layout, so it goes down with the
    // Pencere and must not be deleted separately.
    QWidget *content = new QWidget;
    Pencere()
    {
        OverlayHost::install(&window);
        auto *l = new QVBoxLayout(&window);
        l->addWidget(content);
        window.resize(1280, 800);
        window.show();
    }
    // Null when no dialog is open. The tests rely on this both ways: to find the layer they answer
    // and to wait until it has closed.
    ModalLayer *top() const { return OverlayHost::of(&window)->topModal(); }
};

// Runs several passes because handling one event can post another, as when a resumed coroutine
// goes on to open a dialog. It does not wait for time to pass, so whatever may take longer is
// checked with a QTRY macro after it.
void flush()
{
    for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
}

// Collects the labels in the order findChildren returns the chips, so callers can compare the
// whole list. Calling it again searches the tree afresh, which still works if a row has replaced
// its chips.
QStringList chipLabels(const QWidget *root, bool selectedOnly)
{
    QStringList out;
    for (auto *chip : root->findChildren<AppFilterChip *>(QStringLiteral("appChip")))
        if (!selectedOnly || chip->isSelected()) out << chip->label();
    return out;
}

// Each entry pairs the code a callback reports with the label the user sees. The order matters:
// the choice test starts on "acik" and presses Up once to arrive at "tum".
const QList<AppSecenek> kDurumlar{{QStringLiteral("tum"), QStringLiteral("Tümü")},
                                  {QStringLiteral("acik"), QStringLiteral("Açık")},
                                  {QStringLiteral("kapali"), QStringLiteral("Kapalı")}};
} // namespace

// The kit's parts every role shares: text, dates, the delete confirmation, the search bar, the
// chips, the switch, the header tabs, the form fields, the time pickers and the square grid.
class tst_AppKitParts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initCore(); }
    // Runs after each data row too. The role colour test ends on the veli theme, and without this
    // step the tests after it would be drawn with that role's colours.
    void cleanup() { PageFixture::useTheme(false); }

    void textWrapsOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("one line") << false;
        QTest::newRow("wrapped") << true;
    }
    void textWrapsOnlyWhenAsked()
    {
        QFETCH(bool, wrap);
        QWidget host;
        AppText *t = appMetin(QStringLiteral("Uzun bir açıklama metni"), [](const AppThemeContext &c) { return c.text().bodyMedium; },
                              wrap, &host);
        QCOMPARE(t->parentWidget(), &host);
        // Wrapped text grows taller as it gets narrower, so it must tell its layout that its
        // height depends on the width. A single line must not, or layouts would treat it as
        // flexible in height.
        QCOMPARE(t->hasHeightForWidth(), wrap);
        QCOMPARE(t->accessibleName(), QStringLiteral("Uzun bir açıklama metni"));
    }

    // The colour is read from the theme of the moment, so a role's text takes that role's colours.
    void textTakesTheCurrentRolesColours()
    {
        QWidget host;
        AppText *t = appMetin(QStringLiteral("Başlık"), [](const AppThemeContext &c) { return c.text().bodyMedium.withColor(c.colors().primary.shade500); },
                              false, &host);
        // The same AppText is asked for its style under two themes in turn without being rebuilt,
        // so a style resolved once and kept would fail the comparisons below.
        PageFixture::useTheme(AppRole::kres, false);
        const QColor kres = t->resolvedStyle().color;
        PageFixture::useTheme(AppRole::veli, false);
        const QColor veli = t->resolvedStyle().color;
        QCOMPARE(veli, AppThemeContext(t).colors().primary.shade500);
        QVERIFY(kres != veli);
    }

    void deleteConfirmationNamesTheRecord_data()
    {
        QTest::addColumn<QString>("kelime");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("answer");
        // The word is passed in lower case and the title must start with a capital: "ödeme"
        // becomes "Ödeme silinsin mi?". The plain literals are stored in the QString columns as
        // UTF-8 text.
        QTest::newRow("Sil") << "ödeme" << "Ödeme silinsin mi?" << "confirm" << true;
        // Needs Turkish casing: the capital of "i" is "İ" here, while QString's own toUpper()
        // would give "Ilaç".
        QTest::newRow("dotted capital I") << "ilaç" << "İlaç silinsin mi?" << "confirm" << true;
        // The first character is a digit and has no capital, and the word after it must stay in
        // lower case.
        QTest::newRow("a count first") << "3 ödeme" << "3 ödeme silinsin mi?" << "confirm" << true;
        QTest::newRow("Vazgeç") << "etkinlik" << "Etkinlik silinsin mi?" << "cancel" << false;
    }
    void deleteConfirmationNamesTheRecord()
    {
        QFETCH(QString, kelime);
        QFETCH(QString, title);
        QFETCH(QString, how);
        Pencere w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // Empty until the dialog is answered, which keeps "no answer yet" apart from an answer of
        // false. The cancel row depends on that difference.
        std::optional<bool> answer;
        QCoro::connect(appSilOnay(w.content, kelime), &w.window, [&answer](bool v) { answer = v; });
        flush();
        ModalLayer *layer = w.top();
        QVERIFY(layer);
        QWidget *panel = layer->content();
        QCOMPARE(panel->findChild<AppText *>(QStringLiteral("modalTitle"))->text(), title);
        QCOMPARE(panel->findChild<AppText *>(QStringLiteral("confirmMessage"))->text(), QStringLiteral("Bu kayıt kalıcı olarak silinecek."));
        auto *button = panel->findChild<QAbstractButton *>(how == QLatin1String("confirm") ? QStringLiteral("confirmOk")
                                                                                          : QStringLiteral("confirmCancel"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        flush();
        QVERIFY(answer.has_value());
        // QTEST reads the expected value straight from the row's "answer" column, since the local
        // optional already uses that name and a QFETCH would clash with it.
        QTEST(*answer, "answer");
    }

    // The save row of a form: "Kaydet" runs the save; while it runs every button of the row
    // waits and says so, and all take a press again once it ended.
    void saveRowWaitsWhileItsSaveRuns_data()
    {
        QTest::addColumn<bool>("silinir");
        QTest::newRow("new record") << false;
        QTest::newRow("with Sil") << true;
    }
    // Plays a save by hand: the save callback starts the SaveAction and keeps its Running token,
    // so the action goes on running after the click has returned and the waiting state can be
    // examined at leisure. Dropping the token ends the save.
    void saveRowWaitsWhileItsSaveRuns()
    {
        QFETCH(bool, silinir);
        Pencere w;
        SaveAction kaydetme;
        int kaydedildi = 0, silindi = 0;
        std::optional<SaveAction::Running> calisiyor;
        auto *v = new QVBoxLayout(w.content);
        v->addLayout(appKaydetSatiri(
            w.content, kaydetme,
            [&] {
                ++kaydedildi;
                // begin() hands out the token that marks the save as running. Were it a local of
                // this lambda, the save would end with the callback and the buttons would never be
                // seen waiting.
                calisiyor.emplace(kaydetme.begin());
            },
            silinir ? std::function<void()>([&] { ++silindi; }) : std::function<void()>()));
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // The buttons are looked up before the click, because "Kaydet" changes its accessible name
        // while the save runs and could not be found by it then.
        auto *kaydet = PageFixture::byName<QAbstractButton>(w.content, QStringLiteral("Kaydet"));
        auto *iptal = PageFixture::byName<QAbstractButton>(w.content, QStringLiteral("İptal"));
        auto *sil = PageFixture::byName<QAbstractButton>(w.content, QStringLiteral("Sil"));
        QVERIFY(kaydet && iptal);
        QCOMPARE(sil != nullptr, silinir);
        QTest::mouseClick(kaydet, Qt::LeftButton);
        QCOMPARE(kaydedildi, 1);
        // The click itself is synchronous, so the count above can be compared at once; the enabled
        // state is given time, as it may follow through the event loop.
        QTRY_VERIFY(!kaydet->isEnabled());
        QCOMPARE(kaydet->accessibleName(), QStringLiteral("Kaydediliyor…"));
        QVERIFY(!iptal->isEnabled());
        if (sil) QVERIFY(!sil->isEnabled());
        // Destroys the token and so ends the save; the row should then return to its first state
        // by itself.
        calisiyor.reset();
        QTRY_VERIFY(kaydet->isEnabled());
        QCOMPARE(kaydet->accessibleName(), QStringLiteral("Kaydet"));
        QVERIFY(iptal->isEnabled());
        if (sil) {
            QVERIFY(sil->isEnabled());
            QTest::mouseClick(sil, Qt::LeftButton);
            QCOMPARE(silindi, 1);
        }
    }

    void statGridColumns_data()
    {
        QTest::addColumn<int>("tiles");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("tileWidth");
        QTest::addColumn<int>("rows");
        // With gaps of 8, three columns at 400 would leave (400 - 16) / 3 = 128 for each tile, so
        // the grid takes two of (400 - 8) / 2 = 196 and the third tile starts a second row.
        QTest::newRow("three at 400") << 3 << 400 << 2 << 196 << 2;
        // Exactly enough for three columns: (466 - 16) / 3 = 150.
        QTest::newRow("three at 466") << 3 << 466 << 3 << 150 << 1;
        // Two columns would leave (300 - 8) / 2 = 146, which is already too narrow, so the tiles
        // are stacked at full width.
        QTest::newRow("three at 300") << 3 << 300 << 1 << 300 << 3;
        // A single tile keeps its column even at 120, below the width that makes the grid drop
        // columns when it has several tiles.
        QTest::newRow("one tile") << 1 << 120 << 1 << 120 << 1;
    }
    void statGridColumns()
    {
        QFETCH(int, tiles);
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, tileWidth);
        QFETCH(int, rows);
        PageFixture::useTheme(false);
        QList<AppStatCard *> list;
        for (int i = 0; i < tiles; ++i)
            list << new AppStatCard(QStringLiteral("Kart %1").arg(i), QStringLiteral("₺0"), Lucide::wallet,
                                       [](const AppThemeContext &c) { return c.colors().info.shade500; });
        AppStatGrid grid(list);
        grid.resize(width, grid.heightForWidth(width));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.gap(), 8);
        QCOMPARE(grid.columns(), columns);
        // Tiles of one row share their y, so the number of different values is the number of rows.
        QSet<int> ys;
        for (AppStatCard *t : grid.tiles()) {
            QCOMPARE(t->width(), tileWidth);
            ys.insert(t->y());
        }
        QCOMPARE(int(ys.size()), rows);
        QCOMPARE(grid.tiles().first()->x(), 0);
    }

    // The grid's values and its visibility follow what they read; a hidden grid keeps no old figures.
    void statGridFollowsItsReads()
    {
        // The three sources are declared before the host, so they outlive the grid whose readers
        // hold references to them. Moving them below the host would reverse the order of
        // destruction.
        Rx<qint64> bekleyen(3);
        Rx<QString> tutar(QStringLiteral("₺0"));
        Rx<bool> yuklendi(false);
        QWidget host;
        auto *l = new QVBoxLayout(&host);
        AppStatGrid *grid = appStatIzgarasi(
            {{QStringLiteral("Bekleyen"), Lucide::clock, [](const AppThemeContext &c) { return c.colors().warning.shade500; },
              QStringLiteral("bekleyen"), appSayi([&bekleyen] { return bekleyen(); })},
             {QStringLiteral("Tutar"), Lucide::wallet, {}, QStringLiteral("tutar"), [&tutar] { return tutar(); }}},
            [&yuklendi] { return yuklendi(); }, &host);
        l->addWidget(grid);
        host.show();
        auto *kart = host.findChild<AppStatCard *>(QStringLiteral("bekleyen"));
        QVERIFY(kart);
        QCOMPARE(kart->value(), QStringLiteral("3"));
        QCOMPARE(kart->accessibleName(), QStringLiteral("Bekleyen"));
        // The host is shown, so the grid is hidden by its own condition, which still reads false.
        // Its cards already hold their first values.
        QVERIFY(!grid->isVisible());
        // All three sources change before the events run, and the grid must appear with the new
        // figures together. The accessible description is checked as well, so that it does not lag
        // behind the visible value.
        yuklendi.set(true);
        bekleyen.set(12);
        tutar.set(QStringLiteral("₺1.500"));
        flush();
        QVERIFY(grid->isVisible());
        QCOMPARE(kart->value(), QStringLiteral("12"));
        QCOMPARE(kart->accessibleDescription(), QStringLiteral("12"));
        QCOMPARE(host.findChild<AppStatCard *>(QStringLiteral("tutar"))->value(), QStringLiteral("₺1.500"));
    }

    void monthStripStepsAMonth_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("prev");
        QTest::addColumn<QDate>("next");
        QTest::addColumn<QString>("text");
        // The edge of the year downwards: stepping back from January 2025 must give December 2024.
        QTest::newRow("january") << 1 << 2025 << QDate(2024, 12, 1) << QDate(2025, 2, 1) << QStringLiteral("Ocak 2025");
        // The edge of the year upwards: stepping on from December 2025 must give January 2026.
        QTest::newRow("december") << 12 << 2025 << QDate(2025, 11, 1) << QDate(2026, 1, 1) << QStringLiteral("Aralık 2025");
        QTest::newRow("march") << 3 << 2025 << QDate(2025, 2, 1) << QDate(2025, 4, 1) << QStringLiteral("Mart 2025");
    }

    void monthStripStepsAMonth()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QDate, prev);
        QFETCH(QDate, next);
        QFETCH(QString, text);
        QList<QDate> asked;
        // The strip is given the 17th, yet its arrows report the first of the neighbouring month:
        // 17 January 2025 gives 1 December 2024 and 1 February 2025.
        AppMonthStrip s(QDate(year, month, 17), [&asked](QDate d) { asked << d; });
        s.resize(320, 48);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(s.text(), text);
        QVERIFY(PageFixture::click(&s, QStringLiteral("Önceki ay")));
        QVERIFY(PageFixture::click(&s, QStringLiteral("Sonraki ay")));
        // Both steps are counted from the month shown. Had the first click moved the strip, the
        // second would have reported the starting month again instead of the one after it.
        QCOMPARE(asked, (QList<QDate>{prev, next}));
        // It shows what it is given, not what it reported.
        QCOMPARE(s.text(), text);
    }

    // A pickable strip opens a calendar titled "Ay" on its month; the day picked is reported and
    // the strip still shows the month it was given until the page sets another.
    void monthStripPicksFromTheCalendar()
    {
        Pencere w;
        QList<QDate> asked;
        auto *s = new AppMonthStrip(QDate(2025, 3, 1), [&asked](QDate d) { asked << d; },
                                    {.pickable = true, .min = QDate(2024, 1, 1), .max = QDate(2027, 1, 1)}, w.content);
        (new QVBoxLayout(w.content))->addWidget(s);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        auto *ay = s->findChild<QAbstractButton *>(QStringLiteral("ayMetni"));
        QVERIFY(ay);
        QCOMPARE(ay->accessibleName(), QStringLiteral("Mart 2025"));
        QTest::mouseClick(ay, Qt::LeftButton);
        flush();
        ModalLayer *layer = w.top();
        QVERIFY(layer);
        QCOMPARE(layer->content()->findChild<AppText *>(QStringLiteral("modalTitle"))->text(), QStringLiteral("Ay"));
        auto *cal = layer->content()->findChild<QCalendarWidget *>(QStringLiteral("appTakvim"));
        QVERIFY(cal);
        QCOMPARE(cal->selectedDate(), QDate(2025, 3, 1));
        QCOMPARE(cal->maximumDate(), QDate(2027, 1, 1));
        cal->setSelectedDate(QDate(2025, 6, 12));
        // The key goes to the table view inside the calendar, which is the part of a
        // QCalendarWidget that handles keys; Return there activates the selected date.
        QTest::keyClick(cal->findChild<QTableView *>(), Qt::Key_Return);
        // A pick keeps its day, 12 June, whereas the arrows report the first of a month.
        QTRY_COMPARE(asked, QList<QDate>{QDate(2025, 6, 12)});
        QCOMPARE(s->text(), QStringLiteral("Mart 2025"));
    }

    // The day strip: "Sonraki gün" stops on today unless the strip looks ahead; the date opens a
    // calendar on the shown day over the strip's reach, and the day picked there is reported.
    void dayStripStepsAndPicksWithinItsReach_data()
    {
        const QDate bugun = QDate::currentDate();
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("options");   // "ahead", "days" (back 60, ahead 365), "back" (back 730)
        QTest::addColumn<bool>("nextOn");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // Without options the calendar runs from 1 January of the year before the shown day up to
        // today.
        QTest::newRow("today: no next day") << bugun << "" << false << QDate(bugun.year() - 1, 1, 1) << bugun;
        QTest::newRow("yesterday") << bugun.addDays(-1) << "" << true << QDate(bugun.addDays(-1).year() - 1, 1, 1) << bugun;
        QTest::newRow("ahead: today goes on") << bugun << "ahead" << true << QDate(bugun.year() - 1, 1, 1)
                                              << QDate(bugun.year() + 1, 1, 1);
        // The reach follows the day shown, not today: a day in 2025 gives 1 January 2024 to 1
        // January 2026. This matters when 40 days on falls in the next year.
        QTest::newRow("a day planned ahead") << bugun.addDays(40) << "ahead" << true << QDate(bugun.addDays(40).year() - 1, 1, 1)
                                             << QDate(bugun.addDays(40).year() + 1, 1, 1);
        // With day counts the reach is measured from today and the year rule above no longer
        // applies.
        QTest::newRow("days from today") << bugun << "days" << true << bugun.addDays(-60) << bugun.addDays(365);
        QTest::newRow("back only") << bugun << "back" << false << bugun.addDays(-730) << bugun;
    }
    void dayStripStepsAndPicksWithinItsReach()
    {
        QFETCH(QDate, gun);
        QFETCH(QString, options);
        QFETCH(bool, nextOn);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        Pencere w;
        int prev = 0, next = 0;
        QList<QDate> picked;
        AppDateStrip::Options o{.pickName = QStringLiteral("Tarih seç")};
        if (options == QLatin1String("ahead")) o.ahead = true;
        // This assigns a whole new Options, so the pickName set above is lost as well. That is
        // intended by the check further down: this row's date button is found by the date it
        // shows. The two other cases change one field and keep the name.
        if (options == QLatin1String("days")) o = {.ahead = true, .daysBack = 60, .daysAhead = 365};
        if (options == QLatin1String("back")) o.daysBack = 730;
        auto *s = new AppDateStrip([&prev] { ++prev; }, [&next] { ++next; }, [&picked](QDate d) { picked << d; }, o, w.content);
        (new QVBoxLayout(w.content))->addWidget(s);
        s->setDate(gun);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QCOMPARE(s->dateText(), appTarihMetni(gun));
        QVERIFY(PageFixture::click(s, QStringLiteral("Önceki gün")));
        // The result of the click is part of the check: it must fail when "Sonraki gün" is not
        // available, and the counter below confirms that nothing was reported then.
        QCOMPARE(PageFixture::click(s, QStringLiteral("Sonraki gün")), nextOn);
        QCOMPARE(prev, 1);
        QCOMPARE(next, nextOn ? 1 : 0);
        // Named "Tarih seç" where the page asks, else by the date it shows.
        QVERIFY(PageFixture::click(s, o.pickName ? QStringLiteral("Tarih seç") : appTarihMetni(gun)));
        flush();
        QVERIFY(w.top());
        auto *takvim = w.top()->content()->findChild<QCalendarWidget *>(QStringLiteral("appTakvim"));
        QVERIFY(takvim);
        QCOMPARE(takvim->selectedDate(), gun);
        QCOMPARE(takvim->minimumDate(), first);
        QCOMPARE(takvim->maximumDate(), last);
        // The earliest day allowed is chosen, which shows that the lower bound itself can be
        // picked and also differs from the day on the strip, so the last check can tell the two
        // apart.
        takvim->setSelectedDate(first);
        QTest::keyClick(takvim->findChild<QTableView *>(), Qt::Key_Return);
        QTRY_VERIFY(!w.top());
        QTRY_COMPARE(picked, QList<QDate>{first});
        // The strip shows what the page sets, not the pick itself.
        QCOMPARE(s->dateText(), appTarihMetni(gun));
    }

    void datePickerReportsOnlyAPickedDay_data()
    {
        QTest::addColumn<QDate>("current");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QDate>("picked");   // invalid: nothing reported
        QTest::addColumn<bool>("awaited");   // appTarihSor rather than appTarihSec
        // Each case is entered twice, once for the callback form and once for the awaited one, so
        // both are held to the same answers.
        for (const bool awaited : {false, true}) {
            const char *form = awaited ? " (awaited)" : "";
            QTest::addRow("Enter on a day%s", form) << QDate(2025, 3, 5) << "enter" << QDate(2025, 3, 10) << awaited;
            QTest::addRow("Escape%s", form) << QDate(2025, 3, 5) << "escape" << QDate() << awaited;
            // The start of 1 January 2026 lies after the range, so the calendar should open on 31
            // March 2025, and Return without any choice takes that day.
            QTest::addRow("a start past the range opens on its end%s", form) << QDate(2026, 1, 1) << "start" << QDate(2025, 3, 31)
                                                                            << awaited;
        }
    }
    void datePickerReportsOnlyAPickedDay()
    {
        QFETCH(QDate, current);
        QFETCH(QString, how);
        QFETCH(QDate, picked);
        QFETCH(bool, awaited);
        Pencere w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QList<QDate> reported;
        bool answered = false;
        if (awaited) {
            // The coroutine lambda captures nothing and gets its needs as parameters, because
            // parameters are copied into the coroutine frame. Captures would live in the temporary
            // lambda, which is gone by the time the coroutine resumes after the dialog.
            spawnDetached([](QWidget *context, QDate current, QList<QDate> *reported, bool *answered) -> QCoro::Task<> {
                const std::optional<QDate> d = co_await appTarihSor(context, current, QDate(2025, 3, 1), QDate(2025, 3, 31));
                // A dismissed dialog gives no value, so nothing is added; the flag set afterwards
                // still shows that the wait ended and was not simply left hanging.
                if (d) *reported << *d;
                *answered = true;
            }(w.content, current, &reported, &answered), QStringLiteral("test.tarih"));
        } else {
            appTarihSec(w.content, current, QDate(2025, 3, 1), QDate(2025, 3, 31), [&reported](QDate d) { reported << d; });
        }
        flush();
        QVERIFY(w.top());
        auto *takvim = w.top()->content()->findChild<QCalendarWidget *>(QStringLiteral("appTakvim"));
        QVERIFY(takvim);
        auto *gunler = takvim->findChild<QTableView *>();
        // Only the "enter" rows choose a day. The "start" rows leave the calendar on the day it
        // opened with, since that day is what they test.
        if (how == QLatin1String("enter")) takvim->setSelectedDate(picked);
        if (how == QLatin1String("escape")) QTest::keyClick(gunler, Qt::Key_Escape);
        else QTest::keyClick(gunler, Qt::Key_Return);
        flush();
        QTRY_VERIFY(!w.top());
        if (awaited) QTRY_VERIFY(answered);
        QCOMPARE(reported, picked.isValid() ? QList<QDate>{picked} : QList<QDate>{});
    }

    // A date field without a date says so and opens its calendar on the range's nearest day to
    // today; a picked day shows, names the field's description and is reported once.
    void dateFieldShowsAndReportsThePickedDay()
    {
        Pencere w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QList<QDate> reported;
        // Both ends lie in the past, so the day of the range nearest to today is its last one,
        // which is what the calendar is expected to open on.
        const QDate min(2020, 1, 1), max(2021, 12, 31);
        auto *field = new AppDateField(QStringLiteral("Vade"), QDate(), min, max, [&reported](QDate d) { reported << d; });
        w.content->setLayout(new QVBoxLayout);
        w.content->layout()->addWidget(field);
        QCOMPARE(field->text(), QStringLiteral("Vade: —"));
        QCOMPARE(field->accessibleName(), QStringLiteral("Vade"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        flush();
        QVERIFY(w.top());
        auto *takvim = w.top()->content()->findChild<QCalendarWidget *>(QStringLiteral("appTakvim"));
        QVERIFY(takvim);
        QCOMPARE(takvim->selectedDate(), max);
        QCOMPARE(takvim->minimumDate(), min);
        takvim->setSelectedDate(QDate(2021, 3, 7));
        QTest::keyClick(takvim->findChild<QTableView *>(), Qt::Key_Return);
        QTRY_VERIFY(!w.top());
        QTRY_COMPARE(reported, QList<QDate>{QDate(2021, 3, 7)});
        // Unlike the month and day strips, the field takes over the picked day itself without the
        // page setting it.
        QCOMPARE(field->date(), QDate(2021, 3, 7));
        QCOMPARE(field->text(), QStringLiteral("Vade: 7/3/2021"));
        QCOMPARE(field->accessibleDescription(), field->text());
    }

    // A labelled choice starts on the current code and reports the code the user picks; a wheel
    // turned over it unfocused leaves the choice (the form scrolls instead).
    void choiceReportsTheCodeAndIgnoresAStrayWheel()
    {
        QWidget host;
        auto *l = new QVBoxLayout(&host);
        auto *other = new QLineEdit(&host);
        l->addWidget(other);
        QStringList picked;
        QWidget *alan = appSecimAlani(QStringLiteral("Durum"), kDurumlar, QStringLiteral("acik"),
                                      [&picked](const QString &code) { picked << code; }, &host);
        l->addWidget(alan);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Focus is moved to the other field on purpose, so that the wheel reaches the combo box
        // while it is unfocused.
        other->setFocus();
        QComboBox *combo = appSecimKutusu(alan);
        QVERIFY(combo);
        QCOMPARE(combo->accessibleName(), QStringLiteral("Durum"));
        QCOMPARE(combo->currentText(), QStringLiteral("Açık"));
        // One notch downwards, which would normally move a combo box on to the next entry, here
        // from "Açık" to "Kapalı".
        QWheelEvent wheel(QPointF(10, 10), combo->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        QCOMPARE(combo->currentText(), QStringLiteral("Açık"));
        QVERIFY(picked.isEmpty());
        combo->setFocus();
        // Up goes from the second entry to the first, and the callback must receive the code
        // "tum", not the label "Tümü". Being the only report, it also shows that the starting
        // choice was not reported.
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(picked, QStringList{QStringLiteral("tum")});
    }

    // The picker that does not wait reports a time only when one is taken, and never to a page gone.
    void timePickerReportsOnlyAPickedTime_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QTime>("picked");   // invalid: nothing reported
        QTest::newRow("Tamam") << "pick" << QTime(8, 30);
        QTest::newRow("Enter") << "enter" << QTime(8, 30);
        QTest::newRow("Escape") << "escape" << QTime();
        QTest::newRow("the page gone first") << "gone" << QTime();
    }
    void timePickerReportsOnlyAPickedTime()
    {
        QFETCH(QString, how);
        QFETCH(QTime, picked);
        Pencere w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QList<QTime> reported;
        // A separate child serves as the picker's context, so that one row can delete it while the
        // window and its overlay live on.
        auto *context = new QWidget(w.content);
        appSaatSec(context, QTime(7, 45), [&reported](QTime t) { reported << t; });
        flush();
        QVERIFY(w.top());
        auto *alan = w.top()->content()->findChild<AppFormTextField *>(QStringLiteral("saatSecici"));
        QVERIFY(alan);
        QCOMPARE(alan->lineEdit()->text(), QStringLiteral("07:45"));
        // A typed time makes Escape ask before it is dropped, as in every form; Escape here is a
        // plain dismissal.
        if (how != QLatin1String("escape")) QTest::keyClicks(alan->lineEdit(), QStringLiteral("08:30"));
        if (how == QLatin1String("gone")) {
            // The page disappears while its picker is open. The picker may close by itself at this
            // point or remain; in the second case "Tamam" is still pressed below, and in both
            // nothing may be reported.
            delete context;
            flush();
        }
        if (how == QLatin1String("escape")) QTest::keyClick(alan->lineEdit(), Qt::Key_Escape);
        else if (how == QLatin1String("enter")) QTest::keyClick(alan->lineEdit(), Qt::Key_Return);
        else if (w.top()) QVERIFY(PageFixture::click(w.top()->content(), QStringLiteral("Tamam")));
        flush();
        QTRY_VERIFY(!w.top());
        QCOMPARE(reported, picked.isValid() ? QList<QTime>{picked} : QList<QTime>{});
    }

    void searchBarFollowsThePagesQuery()
    {
        QStringList edits;
        AppAramaCubugu bar(QStringLiteral("Ara…"), QString(), [&edits](const QString &t) { edits << t; });
        bar.resize(320, 56);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QVERIFY(!bar.clearShown());
        QLineEdit *edit = bar.field()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("ab"));
        // Each key is reported with the whole text so far, not with the single character typed.
        QCOMPARE(edits, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
        // The page echoes the query: the cursor stays where the user left it.
        edit->setCursorPosition(1);
        // Setting a QLineEdit's text moves its cursor to the end, which would be 2 here. The bar
        // must therefore leave the field alone when the value is the one it already holds.
        bar.setValue(QStringLiteral("ab"));
        QCOMPARE(edit->cursorPosition(), 1);
        QVERIFY(bar.clearShown());
        // The page resets its query: the field empties.
        bar.setValue(QString());
        QCOMPARE(edit->text(), QString());
        QVERIFY(!bar.clearShown());
    }

    // The bound bar starts with the query and empties when the page resets it.
    void boundSearchBarFollowsItsQuery()
    {
        // Declared before the host, so the query outlives the bar that is bound to it.
        Rx<QString> arama(QStringLiteral("Ali"));
        QStringList edits;
        QWidget host;
        AppAramaCubugu *bar = appBagliArama(QStringLiteral("Ara…"), arama, [&edits](const QString &t) { edits << t; }, &host);
        QCOMPARE(bar->text(), QStringLiteral("Ali"));
        arama = QString();
        QTRY_COMPARE(bar->text(), QString());
        QCOMPARE(bar->field()->accessibleName(), QStringLiteral("Ara…"));
    }

    void chipTapReportsItsCode()
    {
        QStringList chosen;
        QWidget host;
        QWidget *row = appFiltreCipleri(kDurumlar, QStringLiteral("acik"), [&chosen](const QString &k) { chosen << k; }, &host);
        host.resize(400, 60);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(chipLabels(row, false), (QStringList{QStringLiteral("Tümü"), QStringLiteral("Açık"), QStringLiteral("Kapalı")}));
        QCOMPARE(chipLabels(row, true), QStringList{QStringLiteral("Açık")});
        QVERIFY(PageFixture::click(row, QStringLiteral("Kapalı")));
        // The chip is found by its label, but the page is told the code.
        QCOMPARE(chosen, QStringList{QStringLiteral("kapali")});
    }

    // The bound row redraws with the page's choice; a tap only reports, the page decides.
    void boundChipsFollowThePagesChoice()
    {
        Rx<QString> secili(QStringLiteral("tum"));
        QWidget host;
        auto *l = new QVBoxLayout(&host);
        // Closes the loop for the test: a tap calls the callback, the callback writes secili, and
        // the reader on the left makes the row follow the new value.
        l->addWidget(appBagliCipler([&secili] { return secili(); }, kDurumlar, [&secili](const QString &k) { secili = k; }, &host));
        host.resize(400, 60);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(chipLabels(&host, true), QStringList{QStringLiteral("Tümü")});
        QVERIFY(PageFixture::click(&host, QStringLiteral("Açık")));
        QTRY_COMPARE(chipLabels(&host, true), QStringList{QStringLiteral("Açık")});
        QCOMPARE(secili.peek(), QStringLiteral("acik"));
    }

    // The texts a date takes on every role's pages; an unknown day or time reads "—".
    void dateTexts_data()
    {
        QTest::addColumn<QDateTime>("zaman");
        QTest::addColumn<QString>("tarihSaat");
        QTest::addColumn<QString>("gunAyYil");
        QTest::addColumn<QString>("rozet");
        // The day is padded with a zero in the date-time and badge texts, "05.03.2025" and "05
        // MAR", but not in the long form, "5 Mart 2025".
        QTest::newRow("a morning") << QDateTime(QDate(2025, 3, 5), QTime(9, 5)) << QStringLiteral("05.03.2025 09:05")
                                   << QStringLiteral("5 Mart 2025") << QStringLiteral("05 MAR 2025");
        // The badge capitalises "Eki" to "EKI" with a plain I, unlike the Turkish capitals
        // expected of the delete title and the section strip.
        QTest::newRow("dotted capitals stay plain") << QDateTime(QDate(2026, 10, 1), QTime(23, 59)) << QStringLiteral("01.10.2026 23:59")
                                                    << QStringLiteral("1 Ekim 2026") << QStringLiteral("01 EKI 2026");
        // The three texts differ for an unknown day: the long form is empty, while the date-time
        // and the badge show a dash.
        QTest::newRow("unknown") << QDateTime() << QStringLiteral("—") << QString() << QStringLiteral("—");
    }
    void dateTexts()
    {
        QFETCH(QDateTime, zaman);
        QFETCH(QString, tarihSaat);
        QFETCH(QString, gunAyYil);
        QFETCH(QString, rozet);
        QCOMPARE(appTarihSaatMetni(zaman), tarihSaat);
        QCOMPARE(appGunAyYil(zaman.date()), gunAyYil);
        QCOMPARE(AppDateBox::metni(zaman.date()), rozet);
        // The box is made without a parent, so the test owns it and must delete it.
        std::unique_ptr<AppDateBox> kutu(AppDateBox::of(zaman.date()));
        QCOMPARE(kutu->accessibleName(), rozet);
        QCOMPARE(appTarihSaatMetni(std::nullopt), QStringLiteral("—"));
    }

    // A free switch turns at a click or Enter; one the page holds only reports the click and
    // turns when the page sets it (a refused change leaves it where it was).
    void switchTurnsOrWaitsForThePage_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("free") << false;
        QTest::newRow("held by the page") << true;
    }
    void switchTurnsOrWaitsForThePage()
    {
        QFETCH(bool, held);
        QWidget host;
        auto *sw = new AppSwitch(QStringLiteral("Bildirimler"), &host);
        sw->setHeldByPage(held);
        int clicks = 0;
        QObject::connect(sw, &QAbstractButton::clicked, sw, [&clicks] { ++clicks; });
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::mouseClick(sw, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        // After one click the free switch is on, while the held one has only reported and stays
        // off.
        QCOMPARE(sw->isChecked(), !held);
        sw->setFocus();
        QTest::keyClick(sw, Qt::Key_Return);
        QCOMPARE(clicks, 2);
        // Off in both rows for different reasons: Return has turned the free switch back, and the
        // held one has never moved.
        QVERIFY(!sw->isChecked());
        // Setting the state from code works for a held switch too; this is how the page applies a
        // change it has accepted.
        sw->setChecked(true);
        QVERIFY(sw->isChecked());
    }

    // Typing past the limit keeps the first characters, the controller holds what was typed and
    // the box what the controller is given; the counter follows both.
    void multiLineFieldKeepsItsLimitAndController()
    {
        // Passed to the field by address, so it is declared before the host and outlives the
        // field.
        TextEditingController text(QStringLiteral("abc"));
        QWidget host;
        auto *field = new AppMultiLineField(&text, QStringLiteral("Açıklama"), QString(), 3, 5, &host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(field->editor()->toPlainText(), QStringLiteral("abc"));
        QCOMPARE(field->counterText(), QStringLiteral("3/5"));
        field->editor()->setFocus();
        // The cursor must stand after "abc"; typed at the start, the new letters would come before
        // it and the expected text would be wrong.
        field->editor()->moveCursor(QTextCursor::End);
        // With "abc" in place and a limit of 5, "d" and "e" still fit and "f" and "g" are dropped,
        // which leaves "abcde".
        QTest::keyClicks(field->editor(), QStringLiteral("defg"));
        QCOMPARE(field->editor()->toPlainText(), QStringLiteral("abcde"));
        QCOMPARE(text.text(), QStringLiteral("abcde"));
        QCOMPARE(field->counterText(), QStringLiteral("5/5"));
        // Now the other direction: a change made in the controller must reach the box and the
        // counter.
        text.setText(QStringLiteral("xy"));
        QCOMPARE(field->editor()->toPlainText(), QStringLiteral("xy"));
        QCOMPARE(field->counterText(), QStringLiteral("2/5"));
    }

    // A tab only reports where it was tapped; the bar moves when the page selects it.
    void headerTabsReportTheTap()
    {
        QList<int> taps;
        QWidget host;
        auto *l = new QVBoxLayout(&host);
        auto *tabs = new AppHeaderTabs({QStringLiteral("Tümü"), QStringLiteral("Bekleyen")}, 0, [&taps](int i) { taps << i; }, &host);
        l->addWidget(tabs);
        host.resize(400, 60);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(PageFixture::click(&host, QStringLiteral("Bekleyen")));
        QCOMPARE(taps, QList<int>{1});
        // The tap was reported as index 1, counted from zero, yet the bar still marks the first
        // tab until setSelected() is called.
        QCOMPARE(tabs->selected(), 0);
        tabs->setSelected(1);
        QCOMPARE(tabs->selected(), 1);
    }

    void sectionStripShowsItsActionOnlyWithOne()
    {
        int taps = 0;
        QWidget host;
        auto *l = new QVBoxLayout(&host);
        auto *plain = new AppSectionStrip(QStringLiteral("Bugünün Özeti"), {}, &host);
        auto *withAction = new AppSectionStrip(QStringLiteral("Aktivite Hareketleri"),
                                               {.actionLabel = QStringLiteral("Tümünü Gör"), .onAction = [&taps] { ++taps; }}, &host);
        l->addWidget(plain);
        l->addWidget(withAction);
        host.resize(400, 120);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The title is shown in Turkish capitals, so the last letter of "Özeti" becomes a dotted
        // "İ".
        QCOMPARE(plain->shownText(), QStringLiteral("BUGÜNÜN ÖZETİ"));
        // Without an action there must be no button at all, not just a hidden or disabled one.
        QVERIFY(plain->findChildren<QAbstractButton *>().isEmpty());
        QVERIFY(PageFixture::click(&host, QStringLiteral("Tümünü Gör")));
        QCOMPARE(taps, 1);
    }

    // A form closes only once its save succeeded; a refused save keeps it as the user left it.
    void saveClosesTheFormOnlyOnSuccess_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("saved") << true;
        QTest::newRow("refused") << false;
    }
    void saveClosesTheFormOnlyOnSuccess()
    {
        QFETCH(bool, ok);
        Pencere w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // Filled by the builder lambda when the dialog makes its content, and null until then. The
        // checks after flush() make sure the form exists before it is handed to the save.
        QPointer<QWidget> form;
        AdaptiveModal::open(w.content, QStringLiteral("Form"), [&form](QWidget *) {
            form = new QWidget;
            return form.data();
        });
        flush();
        QVERIFY(w.top());
        QVERIFY(form);
        int saves = 0;
        appKaydedinceKapat(form, [&saves, ok]() -> QCoro::Task<bool> {
            ++saves;
            co_return ok;
        }, QStringLiteral("test.kaydet"));
        QTRY_COMPARE(saves, 1);
        // Gives a wrongly closing form time to do so. Without it the refused row could pass merely
        // because the check came too early.
        flush();
        if (ok) QTRY_VERIFY(!w.top());
        else QVERIFY(w.top());
    }

    // Only a yes to the question runs the work.
    void confirmRunsTheWorkOnlyOnYes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("runs");
        // The answer is the label of the button to click, and "Sil" is the yes label passed to
        // appOnayla below.
        QTest::newRow("yes") << "Sil" << 1;
        QTest::newRow("Vazgeç") << "Vazgeç" << 0;
    }
    void confirmRunsTheWorkOnlyOnYes()
    {
        QFETCH(QString, answer);
        QFETCH(int, runs);
        Pencere w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        int ran = 0;
        appOnayla(w.content, QStringLiteral("Kayıt silinsin mi?"), QStringLiteral("Geri alınamaz."), QStringLiteral("Sil"),
                  [&ran]() -> QCoro::Task<bool> {
                      ++ran;
                      co_return true;
                  }, QStringLiteral("test.onay"));
        flush();
        QVERIFY(w.top());
        // With the question still open the work must not have started.
        QCOMPARE(ran, 0);
        QVERIFY(PageFixture::click(w.top()->content(), answer));
        QTRY_VERIFY(!w.top());
        // The work is a coroutine and may run after the layer has closed, so the events are run
        // once more before counting. This also catches work started after a "Vazgeç".
        flush();
        QCOMPARE(ran, runs);
    }

    // A failed part's row: the error and a named "Tekrar dene" that retries.
    void retryRowRetries()
    {
        QWidget host;
        int retried = 0;
        auto *hata = new AppText(QStringLiteral("Okunamadı"), [](const AppThemeContext &t) { return t.text().bodyMedium; });
        // setLayout() makes the host the parent of the widgets in the row, including hata, which
        // was created without one. The button is then found by the name given here.
        host.setLayout(appTekrarSatiri(hata, QStringLiteral("İzinleri tekrar yükle"), [&retried] { ++retried; }));
        host.show();
        QVERIFY(PageFixture::click(&host, QStringLiteral("İzinleri tekrar yükle")));
        QCOMPARE(retried, 1);
        QCOMPARE(hata->text(), QStringLiteral("Okunamadı"));
    }

    // The time picker takes a typed time on "Tamam"; a text that is no time keeps it open with
    // the reason under the field, "İptal" gives nothing.
    void timePickerTakesOnlyATime_data()
    {
        QTest::addColumn<QStringList>("typed");   // each followed by "Tamam"; "" is "İptal"
        QTest::addColumn<QTime>("picked");        // invalid: none
        QTest::newRow("a time") << QStringList{"14:30"} << QTime(14, 30);
        // "25:00" is no valid hour and must be refused; "8:05" is then taken although it lacks the
        // leading zero.
        QTest::newRow("no time, then a time") << QStringList{"25:00", "8:05"} << QTime(8, 5);
        QTest::newRow("cancelled") << QStringList{""} << QTime();
    }
    void timePickerTakesOnlyATime()
    {
        QFETCH(QStringList, typed);
        QFETCH(QTime, picked);
        Pencere w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // Two levels keep three states apart: the outer empty means the picker has not answered,
        // the inner empty means it was cancelled, and a value is the time taken.
        std::optional<std::optional<QTime>> answer;
        spawnDetached([](QWidget *context, std::optional<std::optional<QTime>> *answer) -> QCoro::Task<> {
            *answer = co_await appSaatSor(context, QTime(9, 0));
        }(w.content, &answer), QStringLiteral("test.saat"));
        flush();
        QVERIFY(w.top());
        auto *alan = w.top()->content()->findChild<AppFormTextField *>(QStringLiteral("saatSecici"));
        QVERIFY(alan);
        QCOMPARE(alan->lineEdit()->text(), QStringLiteral("09:00"));
        for (const QString &t : typed) {
            if (t.isEmpty()) {
                QVERIFY(PageFixture::click(w.top()->content(), QStringLiteral("İptal")));
                break;
            }
            // The field opens with "09:00", and after a refusal it still holds the refused text,
            // so the old content is selected for the typing to replace it.
            alan->lineEdit()->selectAll();
            QTest::keyClicks(alan->lineEdit(), t);
            QVERIFY(PageFixture::click(w.top()->content(), QStringLiteral("Tamam")));
            flush();
            // Every entry but the last is expected to be refused, so the dialog must still be open
            // and show a reason. The last one closes it, after which alan must no longer be used.
            if (t != typed.last()) {
                QVERIFY(w.top());
                QVERIFY(!alan->errorText().value_or(QString()).isEmpty());
            }
        }
        QTRY_VERIFY(answer.has_value());
        QTRY_VERIFY(!w.top());
        // A cancelled picker gives an invalid QTime here, which matches the invalid value in its
        // row.
        QCOMPARE(answer->value_or(QTime()), picked);
    }

    // The fewest columns that keep each tile at most 180 wide, 6 apart; the height follows the rows.
    void squareGridFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("height");
        // A single column makes tiles of 150, and two of them with one gap are 150 + 6 + 150 = 306
        // high.
        QTest::newRow("one narrow column") << 150 << 2 << 1 << 306;
        // Two columns give (366 - 6) / 2 = 180, exactly the largest size allowed. Three tiles need
        // two rows, 180 + 6 + 180 = 366.
        QTest::newRow("two columns") << 366 << 3 << 2 << 366;
        // Two columns would give 197, over the limit, so there are three: (400 - 12) / 3 is 129 in
        // whole pixels, in one row.
        QTest::newRow("three columns") << 400 << 3 << 3 << 129;
        // The column count depends on the width alone, so it stays 3 with no tiles, while the
        // height falls to 0.
        QTest::newRow("no tiles") << 400 << 0 << 3 << 0;
    }
    void squareGridFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, tiles);
        QFETCH(int, columns);
        QFETCH(int, height);
        AppKareIzgara g(180, 6);
        for (int i = 0; i < tiles; ++i) g.ekle(new QWidget);
        // Asked before the grid is shown or sized, so the height has to be worked out from the
        // width given and not from the current geometry.
        QCOMPARE(g.heightForWidth(width), height);
        g.resize(width, height);
        g.show();
        QTRY_COMPARE(g.sutun(), columns);
        if (tiles > 1) {
            // Only direct children are searched, so nothing nested in a tile can be taken for the
            // second tile. The guard above keeps the index within range when there are fewer than
            // two.
            const QWidget *ikinci = g.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).at(1);
            QCOMPARE(ikinci->width(), ikinci->height());
            QVERIFY(ikinci->width() <= 180);
        }
    }
};

QTEST_MAIN(tst_AppKitParts)
#include "tst_app_kit_parts.moc"
