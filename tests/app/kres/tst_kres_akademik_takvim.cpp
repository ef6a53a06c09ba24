// The nursery's academic calendar against the fake backend: the academic year's entries in the
// shared grid and list, a failed load with its retry, the entry form's checks and what it sends
// (the academic year of the entry's own start, times only when not all day, a cleared
// description sent cleared), a failed save keeping the form, and a delete that asks first.
#include "kayit_sayfa.h"
#include "support/tarih_secimi.h"

#include "app/core/ui/kit/app_pick_field.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/modules/kres/views/yonetim/kres_akademik_takvim_view.h"
#include "app/modules/ortak/widgets/akademik_takvim_govde.h"
#include "app/routes/kres/kres_routes.h"

#include <QDate>
#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// Drives the nursery calendar page through its real widgets while a fake backend answers the three
// endpoints named here, so a test can check both what is on screen and what was sent. A test
// registers its replies first and then calls open(), which signs in, builds the page and puts it
// in the application window; the list is asked for from there. Cards, menus and forms are then
// found by their visible or accessible names. Results that arrive through the event loop are
// awaited with QTRY checks before the plain checks that depend on them.
const QString kList = QStringLiteral("akademik_takvim/list.php");
const QString kKaydet = QStringLiteral("akademik_takvim/kaydet.php");
const QString kSil = QStringLiteral("akademik_takvim/sil.php");

// Builds one entry as the list endpoint returns it; the defaults give an all-day entry with a null
// end and a null start time. tum_gun travels as the number 1 or 0, not as a boolean. The fixed
// type "gezi" and the fixed description matter to the edit row of entryForm(): the first must come
// back unchanged and the second is what that row clears.
json::object olay(int id, const char *baslik, const char *bas, json::value bit = nullptr, bool tumGun = true, json::value saat = nullptr)
{
    return {{"id", id}, {"baslik", baslik}, {"baslangic", bas}, {"bitis", std::move(bit)}, {"tip", "gezi"},
            {"tum_gun", tumGun ? 1 : 0}, {"baslangic_saati", std::move(saat)}, {"aciklama", "Müze"}};
}
json::object olaylar(json::array a) { return {{"olaylar", std::move(a)}}; }
// at() throws when the key is missing and as_string() throws when the value is not a string. An
// empty result therefore means the field was sent as an empty string, which the cleared
// description check relies on.
QString str(const json::object &o, const char *k) { return QString::fromStdString(std::string(o.at(k).as_string())); }
} // namespace

// QObject has to be the first base class because moc requires it. m_view owns the page on its own
// account although open() also gives it a Qt parent, so it must be emptied while the window still
// exists.
class tst_KresAkademikTakvim : public QObject, KayitSayfa {
    Q_OBJECT

    std::unique_ptr<QWidget> m_view;

    // Returns null when the sign-in fails or when the route builds some other view, so callers
    // verify the result before using it. In the second case m_view already holds the widget and
    // cleanup() frees it.
    QWidget *open()
    {
        if (!signIn(QStringLiteral("kres"))) return nullptr;
        m_app->settle();
        // Built as the nursery shell builds it: the row's binding, then the page.
        m_view.reset(KresRoutes::build(AppRoutes::kresAkademikTakvim));
        if (!qobject_cast<KresAkademikTakvimView *>(m_view.get())) return nullptr;
        // Without a parent, show() would open the page as a window of its own, and searches that
        // start at the application window would miss it. Deleting the page through m_view later
        // also takes it off the parent's child list, so it is not deleted twice.
        m_view->setParent(m_app->window.get());
        m_view->resize(1000, 900);
        m_view->show();
        m_view->raise();
        return m_view.get();
    }
    // Finds a card by its accessible name, which is the entry's title, and skips cards that are
    // hidden inside the window. With two visible cards of one title the first found is returned,
    // so the tests use one entry per title.
    OlayKart *kart(QWidget *page, const QString &baslik) const
    {
        for (auto *k : page->findChildren<OlayKart *>())
            if (k->accessibleName() == baslik && k->isVisibleTo(m_app->window.get())) return k;
        return nullptr;
    }
    // Opens the edit form the way a user does, through the card's menu, whose accessible name is
    // "İşlemler: " followed by the title. Null comes back when the card is missing, when the menu
    // choice fails or when no form appears in time. The result of the wait is dropped on purpose,
    // since the last line reports a timeout as null anyway.
    QWidget *formOf(QWidget *page, const QString &baslik)
    {
        OlayKart *k = kart(page, baslik);
        if (!k || !menuSec(k, QStringLiteral("İşlemler: ") + baslik, QStringLiteral("Düzenle"))) return nullptr;
        (void)QTest::qWaitFor([&] { return modal("olayFormu") != nullptr; });
        return modal("olayFormu");
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup()
    {
        // The order matters: dialogs opened from the page close first, then the page goes, and
        // bitir() comes last so that m_view does not point at a child the window has already
        // deleted.
        DialogHost::closeAll();
        m_view.reset();
        bitir();
    }

    void failedLoadShowsRetry()
    {
        // The failure is served once and the second reply answers the retry. Its entry is from
        // March 2025 whatever period is asked for, so the last check needs a list that shows what
        // the reply holds, not just the current month.
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"))).times(1).then(R::ok(olaylar({olay(1, "Müze gezisi", "2025-03-05")})));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Tekrar dene")));
        // A failed load must not be presented as a period without entries.
        QVERIFY(!showsText(page, QStringLiteral("Bu dönemde olay yok")));
        const QDate bugun = QDate::currentDate();
        // The academic year turns on 1 August. A run on 15 March 2025 gives 2024 and the period
        // "2024-2025"; a run on 1 August 2025 gives 2025 and "2025-2026".
        const int yil = bugun.month() >= 8 ? bugun.year() : bugun.year() - 1;
        QCOMPARE(requests(kList).first().queryValue(QStringLiteral("donem_yili")), QStringLiteral("%1-%2").arg(yil).arg(yil + 1));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(kart(page, QStringLiteral("Müze gezisi")));
    }

    // At 980 wide or more the grid and the list stand side by side; narrower, one under the other.
    void gridAndListByWidth()
    {
        fake().on("GET", kList, R::ok(olaylar({olay(1, "Müze gezisi", "2025-03-05")})));
        QWidget *page = open();
        QVERIFY(page);
        auto *govde = page->findChild<AkademikTakvimGovde *>();
        QVERIFY(govde);
        QTRY_VERIFY(govde->grid() && govde->grid()->isVisible());
        // Both rectangles are mapped into the body's coordinates, because positions relative to
        // different parents cannot be compared. QRect::right() is left plus width minus one: a
        // grid at 0 with width 600 ends at 599, so a list starting at 600 counts as beside it. The
        // second condition rejects a list that begins below the grid.
        const auto yan = [&] {
            const QRect g(govde->grid()->mapTo(govde, QPoint()), govde->grid()->size());
            const QRect l(govde->listArea()->mapTo(govde, QPoint()), govde->listArea()->size());
            return l.left() >= g.right() && l.top() < g.bottom();
        };
        // The widths 1200 and 700 lie on the two sides of the limit. The checks poll because the
        // layout may follow the resize later.
        m_view->resize(1200, 900);
        QTRY_VERIFY(yan());
        m_view->resize(700, 900);
        QTRY_VERIFY(!yan());
        // Not being side by side is not enough, as overlapping areas could pass too; the list's
        // top must also lie lower than the grid's.
        QTRY_VERIFY(govde->listArea()->mapTo(govde, QPoint()).y() > govde->grid()->mapTo(govde, QPoint()).y());
    }

    // A day without entries opens too: its sheet says so and offers the form for that day.
    void emptyDayOffersAnEntry()
    {
        fake().on("GET", kList, R::ok(olaylar({})));
        fake().on("POST", kKaydet, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        TakvimGrid *grid = nullptr;
        // The grid is looked up again on every poll, so a grid replaced when the load finishes is
        // picked up instead of a stale pointer being kept.
        QTRY_VERIFY((grid = page->findChild<TakvimGrid *>()) && grid->isVisible());
        // The expected date is built from the month on display and the clicked cell: a grid on
        // March 2025 with cell 10 gives "2025-03-10". Day 10 exists in every month.
        const QDate ay = grid->month();
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->hucreRect(10).center().toPoint());
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Bu güne kayıtlı olay yok")));
        QVERIFY(click(m_app->window.get(), QStringLiteral("Olay Ekle")));
        QTRY_VERIFY(modal("olayFormu"));
        QWidget *form = modal("olayFormu");
        QVERIFY(typeText(form, QStringLiteral("Başlık"), QStringLiteral("Kitap günü")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        // The form's date field was not touched, so this start can only have come from the day
        // whose sheet was open.
        QCOMPARE(str(requests(kKaydet).first().jsonObject(), "baslangic"), QDate(ay.year(), ay.month(), 10).toString(Qt::ISODate));
    }

    // One table serves accepted and refused input. bas and bit are typed only when tumGunuKapat is
    // true; in an all-day row a filled bas just turns on the check that the time field is hidden.
    void entryForm_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<bool>("tumGunuKapat");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("uyari");   // empty: sent
        QTest::newRow("new, all day, times not sent") << false << "Tatil" << false << "09:30" << "" << "";
        QTest::newRow("new with times") << false << "Veli toplantısı" << true << "09:30" << "10:15" << "";
        // Three spaces trim to nothing, so this title counts as missing.
        QTest::newRow("blank title") << false << "   " << false << "" << "" << "Başlık zorunlu";
        QTest::newRow("minute of one digit") << false << "Sınav" << true << "9:3" << "" << "Saatleri SS:DD biçiminde girin (örn. 09:30)";
        // No end date is set, so both times fall on the same day and 09:00 lies before 10:00.
        QTest::newRow("end time before start") << false << "Sınav" << true << "10:00" << "09:00" << "Bitiş saati başlangıçtan önce olamaz";
        // The entry starts on 2025-03-05. March comes before August, so its period is "2024-2025",
        // whatever the day of the run.
        QTest::newRow("edit: year of its own start") << true << "Müze gezisi" << false << "" << "" << "";
    }
    void entryForm()
    {
        QFETCH(bool, edit);
        QFETCH(QString, baslik);
        QFETCH(bool, tumGunuKapat);
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, uyari);
        // The entry runs from 5 to 7 March, so an edit that lost or moved the end date would show
        // in the sent body.
        fake().on("GET", kList, R::ok(olaylar({olay(1, "Müze gezisi", "2025-03-05", "2025-03-07")})));
        fake().on("POST", kKaydet, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Müze gezisi")));
        QWidget *form = nullptr;
        if (edit) {
            form = formOf(page, QStringLiteral("Müze gezisi"));
        } else {
            QVERIFY(click(page, QStringLiteral("Yeni Olay")));
            QTRY_VERIFY(modal("olayFormu"));
            form = modal("olayFormu");
        }
        QVERIFY(form);
        QVERIFY(typeText(form, QStringLiteral("Başlık"), baslik));
        if (tumGunuKapat) {
            auto *tumGun = byName<QCheckBox>(form, QStringLiteral("Tüm gün"));
            QVERIFY(tumGun && tumGun->isChecked());
            // The box is toggled with the space key, which works wherever the style places the
            // clickable part of a check box. The checks around it also prove that a new form
            // starts as all day.
            tumGun->setFocus();
            QTest::keyClick(tumGun, Qt::Key_Space);
            QVERIFY(!tumGun->isChecked());
        }
        if (!bas.isEmpty()) {
            if (tumGunuKapat) {
                QVERIFY(typeText(form, QStringLiteral("Başlangıç (HH:MM)"), bas));
                QVERIFY(typeText(form, QStringLiteral("Bitiş (HH:MM)"), bit));
            } else {
                QVERIFY(!fieldOf(form, QStringLiteral("Başlangıç (HH:MM)")));   // hidden while all day
            }
        }
        // Emptying the description during an edit must send an empty string. Leaving the key out
        // would not tell the backend that the text was removed.
        if (edit) {
            auto *aciklama = byName<QPlainTextEdit>(form, QStringLiteral("Açıklama"));
            QVERIFY(aciklama);
            aciklama->clear();
        }
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        if (!uyari.isEmpty()) {
            // The warning may stand in the form or come as a toast; either is accepted. The short
            // wait after it gives a wrongly sent request time to show up before the log is checked
            // for being empty.
            QTRY_VERIFY(showsText(form, uyari) || toastShows(uyari));
            QTest::qWait(50);
            QVERIFY(requests(kKaydet).isEmpty());
            QVERIFY(modal("olayFormu"));
            return;
        }
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        QCOMPARE(str(body, "baslik"), baslik.trimmed());
        QVERIFY(!body.contains("sinif_id"));
        if (edit) {
            QCOMPARE(body.at("id").to_number<int>(), 1);
            QCOMPARE(str(body, "baslangic"), QStringLiteral("2025-03-05"));
            QCOMPARE(str(body, "bitis"), QStringLiteral("2025-03-07"));
            QCOMPARE(str(body, "donem_yili"), QStringLiteral("2024-2025"));   // its own start's year
            QCOMPARE(str(body, "aciklama"), QString());
            QCOMPARE(str(body, "tip"), QStringLiteral("gezi"));
        } else {
            // For a new entry, values that were not filled in are left out of the body, unlike the
            // cleared description of an edit.
            QVERIFY(!body.contains("id") && !body.contains("aciklama") && !body.contains("bitis"));
            QCOMPARE(str(body, "baslangic"), QDate::currentDate().toString(Qt::ISODate));
            QCOMPARE(str(body, "tip"), QStringLiteral("etkinlik"));
            // The start time must be present exactly when the row switched "Tüm gün" off. The form
            // takes hours and minutes and the body carries seconds, so "09:30" is sent as
            // "09:30:00".
            QCOMPARE(body.contains("baslangic_saati"), tumGunuKapat);
            if (tumGunuKapat) {
                QCOMPARE(str(body, "baslangic_saati"), bas + QStringLiteral(":00"));
                QCOMPARE(str(body, "bitis_saati"), bit + QStringLiteral(":00"));
            }
        }
        QTRY_VERIFY(!modal("olayFormu"));
        QTRY_VERIFY(toastShows(edit ? QStringLiteral("Olay güncellendi") : QStringLiteral("Olay eklendi")));
    }

    // An entry of the next academic year is seen once saved: the page opens its month and
    // year; stepping back over 1 August loads the earlier year again.
    void entryOfAnotherYearIsShown()
    {
        const QDate bugun = QDate::currentDate();
        const int yil = bugun.month() >= 8 ? bugun.year() : bugun.year() - 1;
        const QString buYil = QStringLiteral("%1-%2").arg(yil).arg(yil + 1);
        const QString gelecekYil = QStringLiteral("%1-%2").arg(yil + 1).arg(yil + 2);
        // 10 September lies after the August turn, so this date belongs to the following period. A
        // run in March 2026 gives yil 2025, the current period "2025-2026", the entry on
        // 2026-09-10 and its period "2026-2027".
        const QDate gun(yil + 1, 9, 10);
        const std::string gunIso = gun.toString(Qt::ISODate).toStdString();
        // The first load is empty and later ones hold the entry, so the card can appear only
        // through a load made after the save.
        fake().on("GET", kList, R::ok(olaylar({}))).times(1).then(R::ok(olaylar({olay(9, "Tanışma günü", gunIso.c_str())})));
        fake().on("POST", kKaydet, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_COMPARE(requests(kList).size(), 1);
        QVERIFY(showsText(page, QStringLiteral("Dönem: ") + buYil));
        QVERIFY(click(page, QStringLiteral("Yeni Olay")));
        QTRY_VERIFY(modal("olayFormu"));
        QWidget *form = modal("olayFormu");
        QVERIFY(typeText(form, QStringLiteral("Başlık"), QStringLiteral("Tanışma günü")));
        // This takes the first date field in the form as the start; the period checked in the sent
        // body confirms that it was the right one.
        auto *bas = form->findChild<AppDateField *>();
        QVERIFY(bas);
        bas->pick();
        TarihSecimi::sec(form->window(), gun);
        QTRY_COMPARE(bas->date(), gun);
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        QCOMPARE(str(requests(kKaydet).first().jsonObject(), "donem_yili"), gelecekYil);
        QTRY_VERIFY(toastShows(QStringLiteral("Olay eklendi")));
        // This is a plain check, so the reload must have been requested by the time the success
        // toast is up.
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("donem_yili")), gelecekYil);
        QTRY_VERIFY(kart(page, QStringLiteral("Tanışma günü")));
        auto *grid = page->findChild<TakvimGrid *>();
        QTRY_VERIFY((grid = page->findChild<TakvimGrid *>()) && grid->month() == QDate(yil + 1, 9, 1));
        QTRY_VERIFY(showsText(page, QStringLiteral("Dönem: ") + gelecekYil));
        // August is the same year (nothing loaded); July is the earlier one.
        const int yuklenen = requests(kList).size();
        QVERIFY(click(page, QStringLiteral("Önceki ay")));
        QTRY_VERIFY((grid = page->findChild<TakvimGrid *>()) && grid->month() == QDate(yil + 1, 8, 1));
        // A request that should not happen cannot be awaited, so the test gives it a moment to
        // appear before comparing the count.
        QTest::qWait(50);
        QCOMPARE(requests(kList).size(), yuklenen);
        QVERIFY(click(page, QStringLiteral("Önceki ay")));
        QTRY_COMPARE(requests(kList).size(), yuklenen + 1);
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("donem_yili")), buYil);
        QTRY_VERIFY(showsText(page, QStringLiteral("Dönem: ") + buYil));
    }

    // A refused save keeps the form with its input; a second click while one runs sends nothing.
    void failedSaveKeepsTheForm()
    {
        // A timed entry checks the round trip of the hour: "09:30:00" from the backend is shown as
        // "09:30" and must be sent as "09:30:00" again.
        fake().on("GET", kList, R::ok(olaylar({olay(1, "Müze gezisi", "2025-03-05", nullptr, false, "09:30:00")})));
        // The 300 ms delay keeps the first save running while the second click arrives; with an
        // instant refusal the second click could be a legitimate new attempt.
        fake().on("POST", kKaydet, R::fail(QStringLiteral("Kayıt reddedildi")).delayed(300));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Müze gezisi")));
        QWidget *form = formOf(page, QStringLiteral("Müze gezisi"));
        QVERIFY(form);
        QCOMPARE(fieldText(form, QStringLiteral("Başlangıç (HH:MM)")), QStringLiteral("09:30"));
        QVERIFY(typeText(form, QStringLiteral("Başlık"), QStringLiteral("Müze 2")));
        auto *kaydet = byName<QAbstractButton>(form, QStringLiteral("Kaydet"));
        QVERIFY(kaydet);
        QTest::mouseClick(kaydet, Qt::LeftButton);
        QTest::mouseClick(kaydet, Qt::LeftButton);
        QTRY_VERIFY(toastShows(QStringLiteral("Kayıt reddedildi")));
        QTest::qWait(500);   // a form closed anyway would be gone by now
        QCOMPARE(requests(kKaydet).size(), 1);
        QCOMPARE(str(requests(kKaydet).first().jsonObject(), "baslangic_saati"), QStringLiteral("09:30:00"));
        QVERIFY(modal("olayFormu"));
        QCOMPARE(fieldText(form, QStringLiteral("Başlık")), QStringLiteral("Müze 2"));
    }

    // "Sil" in an entry card's "İşlemler" menu, in the list or on the day's sheet (or in the
    // entry's form), asks first. A delete takes the entry off the grid and the list; the open
    // sheet still shows it.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<QString>("yer");
        QTest::addColumn<bool>("confirm");
        // Three places to start a delete, each once cancelled and once confirmed, make six rows.
        for (const char *yer : {"liste", "gun", "form"}) {
            QTest::newRow(qPrintable(QString::fromLatin1(yer) + QStringLiteral(": cancelled"))) << QString::fromLatin1(yer) << false;
            QTest::newRow(qPrintable(QString::fromLatin1(yer) + QStringLiteral(": confirmed"))) << QString::fromLatin1(yer) << true;
        }
    }
    void deleteAsksFirst()
    {
        QFETCH(QString, yer);
        QFETCH(bool, confirm);
        // The grid opens on the current month and hucre(5) reads the month on display, so the
        // entry is placed on day 5 of the month of the run.
        const QDate gun(QDate::currentDate().year(), QDate::currentDate().month(), 5);
        fake().on("GET", kList, R::ok(olaylar({olay(3, "Müze gezisi", gun.toString(Qt::ISODate).toUtf8().constData())})));
        fake().on("POST", kSil, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Müze gezisi")));
        TakvimGrid *grid = page->findChild<TakvimGrid *>();
        QVERIFY(grid && grid->hucre(5).olaylar.size() == 1);
        // Stays null unless the day's sheet was opened; it later decides where the menu is
        // searched and whether the sheet is checked at the end.
        QWidget *sayfa = nullptr;
        if (yer == QLatin1String("form")) {
            QWidget *form = formOf(page, QStringLiteral("Müze gezisi"));
            QVERIFY(form);
            QVERIFY(click(form, QStringLiteral("Sil")));
        } else {
            if (yer == QLatin1String("gun")) {
                QTest::mouseClick(grid, Qt::LeftButton, {}, grid->hucreRect(5).center().toPoint());
                QTRY_VERIFY(sayfa = modal("takvimGunSayfasi"));
            }
            // With the sheet open, the list and the sheet both hold a card of this title.
            // Searching from the sheet makes sure the menu of its own card is used.
            QVERIFY(menuSec(sayfa ? sayfa : page, QStringLiteral("İşlemler: Müze gezisi"), QStringLiteral("Sil")));
        }
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("\"Müze gezisi\" olayı silinsin mi?")));
        QVERIFY(requests(kSil).isEmpty());
        QVERIFY(click(m_app->window.get(), confirm ? QStringLiteral("Sil") : QStringLiteral("İptal")));
        if (!confirm) {
            // The wait lets a delete sent in spite of the cancel reach the log before it is
            // checked.
            QTest::qWait(100);
            QVERIFY(requests(kSil).isEmpty());
            QVERIFY(kart(page, QStringLiteral("Müze gezisi")));
            return;
        }
        QTRY_COMPARE(requests(kSil).size(), 1);
        QCOMPARE(requests(kSil).first().jsonObject().at("id").to_number<int>(), 3);
        QTRY_VERIFY(!kart(page, QStringLiteral("Müze gezisi")));
        // The grid is fetched again on each poll in case the page replaced it after the delete.
        QTRY_VERIFY((grid = page->findChild<TakvimGrid *>()) && grid->hucre(5).olaylar.isEmpty());
        QCOMPARE(requests(kList).size(), 1);   // removed in place, not reloaded
        if (sayfa) {
            QVERIFY(modal("takvimGunSayfasi"));
            QVERIFY(showsText(sayfa, QStringLiteral("Müze gezisi")));
        }
    }

    // "Düzenle" in a card's menu on the day's sheet opens the entry's form over the sheet.
    void daySheetCardEdits()
    {
        const QDate gun(QDate::currentDate().year(), QDate::currentDate().month(), 5);
        fake().on("GET", kList, R::ok(olaylar({olay(3, "Müze gezisi", gun.toString(Qt::ISODate).toUtf8().constData())})));
        QWidget *page = open();
        QVERIFY(page);
        TakvimGrid *grid = nullptr;
        QTRY_VERIFY((grid = page->findChild<TakvimGrid *>()) && grid->hucre(5).olaylar.size() == 1);
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->hucreRect(5).center().toPoint());
        QWidget *sayfa = nullptr;
        QTRY_VERIFY(sayfa = modal("takvimGunSayfasi"));
        // The search starts at the sheet because the list behind it has a card with the same menu
        // name.
        QVERIFY(menuSec(sayfa, QStringLiteral("İşlemler: Müze gezisi"), QStringLiteral("Düzenle")));
        QTRY_VERIFY(modal("olayFormu"));
        QCOMPARE(fieldText(modal("olayFormu"), QStringLiteral("Başlık")), QStringLiteral("Müze gezisi"));
    }
};

// Supplies main() with an application object. The .moc include has to follow the class, since a
// Q_OBJECT class defined in a .cpp file gets its meta-object code from there.
QTEST_MAIN(tst_KresAkademikTakvim)
#include "tst_kres_akademik_takvim.moc"
