// The teacher home page against the fake backend: the figures of the chosen class, a failed
// part kept and reported, birthdays, pending meetings, the ring's arithmetic, the menus, and
// the operations menu opening pages by width.
#include "support/page_fixture.h"

#include "app/core/shell/shell_controller.h"
#include "app/core/theme/app_theme_context.h"
#include "app/modules/ogretmen/controllers/ogretmen_dashboard_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"
#include "app/modules/ogretmen/views/ogretmen_dashboard_view.h"
#include "app/modules/ogretmen/views/ogretmen_home_view.h"
#include "app/modules/ogretmen/views/ogretmen_islemler_view.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
namespace json = boost::json;

namespace {

// A child row. Without a birth date the key is left out, not set to null. The surname is the id as
// text, so child 1 named "Ada" appears as "Ada 1".
json::object cocuk(int id, int sinif, const char *dogum = nullptr, const char *ad = "Ad")
{
    json::object o{{"id", id}, {"ad", ad}, {"soyad", std::to_string(id)}, {"sinif_id", sinif}};
    if (dogum) o["dogum_tarihi"] = dogum;
    return o;
}

// An attendance record for today, marked "var". Its sinif_id is fixed at 1, so in these tests it
// is the reply holding a record that decides which class it counts for.
json::object kayit(int id, int cocukId)
{
    return json::object{{"id", id}, {"kres_id", 1}, {"sinif_id", 1}, {"cocuk_id", cocukId},
                        {"tarih", QDate::currentDate().toString(Qt::ISODate).toStdString()}, {"durum", "var"}};
}

} // namespace

// A test calls script() for the replies, then openHome(), and then waits on the controller through
// c() before it compares figures with the texts on the page. Tests that need another answer
// register it after script(), so that it replaces the common one. The class choice, the navigators
// and the controller are reached through shared access points, so the shell is rebuilt around
// every test.
class tst_OgretmenDashboard : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }
    // Looked up on each call and not kept, because the controller is registered only when the home
    // page comes up. Calling this earlier has nothing to find.
    OgretmenDashboardController &c() { return Di::find<OgretmenDashboardController>(); }
    // Gives nullptr when the shell is showing another page; openHome() checks for that.
    OgretmenHomeView *home() const { return qobject_cast<OgretmenHomeView *>(m_shell->page()); }

    // The common answers: five children, three of them in class 1, two missing day-end reports and
    // four meetings. The argument is the number of attendance records, so script(2) leads to "2 /
    // 3" and script(0) to a day without attendance.
    void script(int yoklama = 1)
    {
        const QString bugun = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // Exactly four years before today, so that the birthday falls on the day of the run,
        // whenever that is.
        const std::string dogum = QDate::currentDate().addYears(-4).toString(Qt::ISODate).toStdString();
        fake().on("GET", "ogretmen/siniflar.php", FakeBackend::Reply::ok(json::object{{"siniflar", json::array{
            json::object{{"id", 1}, {"ad", "Papatyalar"}}, json::object{{"id", 2}, {"ad", "Kelebekler"}}}}}));
        // Three children of class 1 (one born today), two of class 2, one unparsable date.
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(json::object{{"cocuklar", json::array{
            cocuk(1, 1, dogum.c_str(), "Ada"), cocuk(2, 1, "olmayan"), cocuk(3, 1), cocuk(4, 2), cocuk(5, 2)}}}));
        // One record per child, with record and child sharing the id: script(2) marks children 1
        // and 2.
        json::array kayitlar;
        for (int i = 0; i < yoklama; ++i) kayitlar.push_back(kayit(i + 1, i + 1));
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(json::object{{"yoklamalar", kayitlar}}));
        fake().on("GET", "gun_sonu/eksik", FakeBackend::Reply::ok(json::object{{"eksik", 2}}));
        // The meeting the teacher started is not waiting for the teacher. The one from the parent,
        // the one from the nursery and the one that names no starter are, which makes 3.
        fake().on("GET", "gorusmeler/list", FakeBackend::Reply::ok(json::object{{"gorusmeler", json::array{
            json::object{{"id", 1}, {"baslatan_rol", "veli"}}, json::object{{"id", 2}, {"baslatan_rol", "ogretmen"}},
            json::object{{"id", 3}}, json::object{{"id", 4}, {"baslatan_rol", "kres"}}}}}));
    }

    void openHome()
    {
        QVERIFY(m_shell->openAs(QStringLiteral("ogretmen"), AppRoutes::ogretmenHome));
        QVERIFY(home());
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    // The shell first stands on the role selection, so script() can register its replies before
    // the teacher's home loads. The width of 1280 matters as well: operationsOpenByWidth() relies
    // on the wide layout.
    void init()
    {
        reset();
        m_shell = std::make_unique<Shell>(QSize(1280, 900));
        m_shell->open(QStringLiteral("/role-selection"));
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
    }
    // The shell is destroyed before the wait. What its closing leaves pending must run out here
    // and not during the next test.
    void cleanup()
    {
        m_shell.reset();
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
    }

    void figuresOfTheChosenClass()
    {
        script(2);
        openHome();
        QTRY_VERIFY(Di::isRegistered<OgretmenDashboardController>());
        // "Not loading" is also true before the first load begins, so a figure has to be present
        // as well.
        QTRY_VERIFY(!c().yukleniyor() && c().toplamCocuk().has_value());
        QCOMPARE(c().toplamCocuk(), std::optional<int>(5));   // every class
        // This figure is polled because it may be set later than the total.
        QTRY_COMPARE(c().sinifCocuk(), std::optional<int>(3)); // the chosen one
        QCOMPARE(c().yoklamaSayisi(), std::optional<int>(2));
        QCOMPARE(c().eksikGunSonu(), std::optional<int>(2));
        QCOMPARE(c().bekleyenGorusme(), std::optional<int>(3));
        // Child 1 was born on this day. Child 2 has a date that cannot be parsed and child 3 has
        // none; both are passed over without an error.
        QCOMPARE(c().dogumGunleri(), QStringList{QStringLiteral("Ada 1")});
        QVERIFY(!c().hata());
        const auto r = requests(QStringLiteral("yoklama/list"));
        // The test picks no class, so the figures are those of class 1, the first in the teacher's
        // list.
        QCOMPARE(r.last().queryValue(QStringLiteral("sinif_id")), QStringLiteral("1"));
        QWidget *w = m_shell->window.get();
        // Two records out of the three children of class 1, not out of all five.
        QTRY_VERIFY(showsText(w, QStringLiteral("2 / 3")));
        QTRY_VERIFY(showsText(w, QStringLiteral("Bugün doğum günü!")));
        QTRY_VERIFY(byName(w, QStringLiteral("2 çocuğun gün sonu raporu girilmedi")));
        QVERIFY(!byName(w, QStringLiteral("Bugün yoklama girilmedi")));
        // The home's header carries the dashboard's "Mesajlar" and the bell.
        QTRY_COMPARE(ShellController::instance().header.peek()->actions.size(), 2);
        shot(m_shell->window.get(), QStringLiteral("ogretmen_dashboard"));
    }

    void noAttendanceYet()
    {
        script(0);
        openHome();
        // An empty list that was read successfully is a known 0. That is different from a figure
        // that is still missing, and only the known 0 may raise the reminder.
        QTRY_VERIFY(!c().yukleniyor() && c().yoklamaSayisi().has_value());
        QTRY_VERIFY(byName(m_shell->window.get(), QStringLiteral("Bugün yoklama girilmedi")));
    }

    void failedAttendanceKeepsTheFigure()
    {
        script(2);
        openHome();
        QTRY_VERIFY(!c().yukleniyor() && c().yoklamaSayisi() == std::optional<int>(2));
        // The replies are built anew, and then attendance alone is made to fail. The other parts
        // load as before, so the error and the kept figure come from that one part.
        fake().clear();
        script(2);
        fake().on("GET", "yoklama/list", FakeBackend::Reply::fail(QStringLiteral("Hata"), 500));
        // waitFor() runs the event loop until the load has finished, so the state can be compared
        // straight after it.
        QCoro::waitFor(c().yukle());
        QVERIFY(c().hata());
        QCOMPARE(c().yoklamaSayisi(), std::optional<int>(2));   // not "not entered"
        QTRY_VERIFY(showsText(m_shell->window.get(), QStringLiteral("Bugün özeti yüklenemedi")));
        // A failed read says nothing about the day, so the reminder must stay away even though no
        // fresh figure came.
        QVERIFY(!byName(m_shell->window.get(), QStringLiteral("Bugün yoklama girilmedi")));
    }

    // The ring never waits for good: failed children say so with a retry that loads them
    // again, and a class without children is said.
    void ringEndsInDataEmptyOrError()
    {
        script(0);
        // Registered after script(), so the children fail while everything else answers.
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        openHome();
        QWidget *w = m_shell->window.get();
        QWidget *halka = nullptr;
        // The pointer is assigned inside the polled condition, so halka keeps the ring once it has
        // been found.
        QTRY_VERIFY((halka = PageFixture::findChild<QWidget>(w, QStringLiteral("yoklamaHalkasi"))));
        QTRY_COMPARE(loadPhaseOf(halka), QStringLiteral("loadError"));
        QVERIFY(showsText(halka, QStringLiteral("Çocuklar yüklenemedi")));
        QTRY_VERIFY(!PageFixture::findChild<QWidget>(halka, QStringLiteral("halkaBekliyor")));

        // Class 1 has no children; the retry asks again and the ring says so.
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(json::object{{"cocuklar", json::array{cocuk(4, 2)}}}));
        // Taken before the tap. Any growth proves a new request, however many reads one load
        // makes.
        const qsizetype once = requests(QStringLiteral("cocuklar/list")).size();
        // The search starts at the ring, so its own retry is tapped and not one elsewhere on the
        // page.
        QVERIFY(click(halka, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(requests(QStringLiteral("cocuklar/list")).size() > once);
        // Child 4, the only one in the new answer, is in class 2. Class 1 is left with none, which
        // is said in words and not drawn as a ring over zero.
        QTRY_VERIFY(showsText(halka, QStringLiteral("Sınıfta çocuk yok")));
        QTRY_VERIFY(!PageFixture::findChild<QWidget>(halka, QStringLiteral("halkaBekliyor")));
    }

    void changingTheClassChangesTheComparison()
    {
        script(1);
        openHome();
        QTRY_VERIFY(!c().yukleniyor() && c().sinifCocuk() == std::optional<int>(3));
        // The choice is held by a shared controller, and the dashboard loads against whatever is
        // chosen there.
        QVERIFY(OgretmenSinifSecimController::shared().sec(2));
        QCoro::waitFor(c().yukle());
        // Children 4 and 5. The total over both classes is not the figure meant here.
        QCOMPARE(c().sinifCocuk(), std::optional<int>(2));
        QCOMPARE(requests(QStringLiteral("yoklama/list")).last().queryValue(QStringLiteral("sinif_id")), QStringLiteral("2"));
    }

    // Another class chosen while the first class's figures are on their way: the ring and the
    // "Yoklama" card end with the new class's numbers, never the earlier class's.
    void figuresFollowTheChosenClass()
    {
        // The two replies below carry the class in their path, so each class gets its own. Class 1
        // answers after 200 ms with three records, class 2 after 500 ms with one: the old answer
        // arrives while the new one is still on its way.
        script(0);
        fake().on("GET", "yoklama/list?sinif_id=1", FakeBackend::Reply::ok(json::object{{"yoklamalar", json::array{
            kayit(1, 1), kayit(2, 2), kayit(3, 3)}}}).delayed(200));
        fake().on("GET", "yoklama/list?sinif_id=2", FakeBackend::Reply::ok(json::object{{"yoklamalar", json::array{
            kayit(4, 4)}}}).delayed(500));
        openHome();
        // The change must come after the request for class 1 has gone out. Earlier, there would be
        // no outdated answer to discard.
        QTRY_VERIFY(!requests(QStringLiteral("yoklama/list?sinif_id=1")).isEmpty());
        QVERIFY(OgretmenSinifSecimController::shared().sec(2));
        QWidget *w = m_shell->window.get();
        // One record over the two children of class 2. Taking in the late answer would give 3
        // records of the earlier class.
        QTRY_VERIFY(showsText(w, QStringLiteral("1 / 2")));
        QCOMPARE(c().yoklamaSayisi(), std::optional<int>(1));
        QCOMPARE(c().sinifCocuk(), std::optional<int>(2));
        QVERIFY(!showsText(w, QStringLiteral("3 / 3")));
        QVERIFY(!showsText(w, QStringLiteral("2 / 2")));
    }

    // "Sınıf Mevcudu" counts the children of the teacher's two classes (five), not the
    // nursery's seven, and the children are never asked for without a class.
    void headcountKeepsToTheTeachersClasses()
    {
        script(1);
        // The plain list holds seven children, two of them in class 3, which the teacher does not
        // have. The lists per class hold three and two, so 5 can only come from the teacher's own
        // classes.
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(json::object{{"cocuklar", json::array{
            cocuk(1, 1), cocuk(2, 1), cocuk(3, 1), cocuk(4, 2), cocuk(5, 2), cocuk(6, 3), cocuk(7, 3)}}}));
        fake().on("GET", "cocuklar/list?sinif_id=1", FakeBackend::Reply::ok(json::object{{"cocuklar", json::array{
            cocuk(1, 1), cocuk(2, 1), cocuk(3, 1)}}}));
        fake().on("GET", "cocuklar/list?sinif_id=2", FakeBackend::Reply::ok(json::object{{"cocuklar", json::array{
            cocuk(4, 2), cocuk(5, 2)}}}));
        openHome();
        QTRY_COMPARE(c().toplamCocuk(), std::optional<int>(5));
        const auto istekler = requests(QStringLiteral("cocuklar/list"));
        QVERIFY(!istekler.isEmpty());
        // Checking the total is not enough: a read without a class would fetch children of other
        // classes even if they were not counted later.
        for (const auto &r : istekler)
            QVERIFY(!r.queryValue(QStringLiteral("sinif_id")).isEmpty());
    }

    void entryAnimation_data()
    {
        QTest::addColumn<bool>("reduced");
        QTest::newRow("reduced motion: shown at once") << true;
        QTest::newRow("fades in, then stands") << false;
    }

    void entryAnimation()
    {
        QFETCH(bool, reduced);
        // Set before the page is built, so that the entry animation finds the setting when it
        // starts.
        AppThemeContext::setPlatformReducedMotion(reduced);
        script(1);
        openHome();
        QWidget *hero = m_shell->window->findChild<QWidget *>(QStringLiteral("ogretmenHero"));
        QVERIFY(hero);
        // One pass of the event loop and no further wait: with reduced motion the hero must stand
        // without an effect by then.
        QCoreApplication::processEvents();
        if (reduced) {
            QVERIFY(!hero->graphicsEffect());
        } else {
            // Effects come off once the 900 ms are over.
            QTRY_VERIFY_WITH_TIMEOUT(!hero->graphicsEffect(), 3000);
        }
        // The setting is static and would otherwise carry over into the tests that follow.
        AppThemeContext::setPlatformReducedMotion(false);
    }

    // The rows sit on both sides of each change: 11 and 12, then 16 and 17. Midnight still counts
    // as morning.
    void greeting_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("text");
        QTest::newRow("11") << 11 << "Günaydın";
        QTest::newRow("12") << 12 << "İyi günler";
        QTest::newRow("16") << 16 << "İyi günler";
        QTest::newRow("17") << 17 << "İyi akşamlar";
        QTest::newRow("0") << 0 << "Günaydın";
    }
    void greeting()
    {
        QFETCH(int, hour);
        QFETCH(QString, text);
        QCOMPARE(OgretmenDashboardView::selamlama(hour), text);
    }

    // 2 of 3 is 66.67 and rounds to 67. 25 of 20 would be 125 and is held at 100. With no children
    // the result is 0, which also keeps the division by zero out.
    void ring_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("t");
        QTest::addColumn<int>("pct");
        QTest::newRow("15 of 20") << 15 << 20 << 75;
        QTest::newRow("2 of 3 rounds") << 2 << 3 << 67;
        QTest::newRow("more than children") << 25 << 20 << 100;
        QTest::newRow("none yet") << 0 << 20 << 0;
        QTest::newRow("no children") << 3 << 0 << 0;
    }
    void ring()
    {
        QFETCH(int, y);
        QFETCH(int, t);
        QFETCH(int, pct);
        QCOMPARE(OgretmenDashboardView::halkaYuzdesi(y, t), pct);
    }

    // -1 stands for a missing number, since the columns are plain ints. A missing attendance gives
    // no text at all, while missing children merely drop the second half: "4" and not "4/0".
    void attendanceValue_data()
    {
        QTest::addColumn<int>("y");   // -1: none
        QTest::addColumn<int>("t");
        QTest::addColumn<QString>("text");   // empty: none
        QTest::newRow("loading") << -1 << 20 << "";
        QTest::newRow("both") << 20 << 20 << "20/20";
        QTest::newRow("children unknown") << 4 << -1 << "4";
    }
    void attendanceValue()
    {
        QFETCH(int, y);
        QFETCH(int, t);
        QFETCH(QString, text);
        // The -1 turns into nullopt here, and a result without a value is compared as an empty
        // string.
        const auto v = OgretmenDashboardView::yoklamaDegeri(y < 0 ? std::nullopt : std::optional<int>(y),
                                                            t < 0 ? std::nullopt : std::optional<int>(t));
        QCOMPARE(v.value_or(QString()), text);
    }

    void quickActionOpensInsideTheArea()
    {
        script(1);
        openHome();
        QTRY_VERIFY(!c().yukleniyor());
        QWidget *w = home()->findChild<OgretmenDashboardView *>();
        QVERIFY(w);
        // The menu card (the sidebar has an entry of the same name outside the page).
        QVERIFY(click(w, QStringLiteral("Sağlık Girişi")));
        // Gives the page change time to finish before the navigator is read.
        m_shell->settle(400);
        Navigator *n = OgretmenContentNav::_navigatorOf(OgretmenPage::home);
        QCOMPARE(n->currentRoute(), QStringLiteral("/ogretmen/saglik-giris"));
        // Two levels: the home itself and the health page pushed on it.
        QCOMPARE(n->depth(), 2);
        // The shell must still count home as its current page. The health page lies in home's own
        // navigator, so going back leads to the dashboard.
        QCOMPARE(Di::find<OgretmenNavController>().page.peek(), OgretmenPage::home);
    }

    void operationsMenu_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("count");
        QTest::newRow("GÜNLÜK") << "GÜNLÜK" << 4;
        QTest::newRow("PROGRAM") << "PROGRAM" << 6;
        QTest::newRow("ÇOCUK") << "ÇOCUK" << 4;
        QTest::newRow("İLETİŞİM") << "İLETİŞİM" << 9;
    }
    void operationsMenu()
    {
        QFETCH(QString, section);
        QFETCH(int, count);
        int n = 0;
        // The comparison adds 1 for an entry of the section and 0 for others.
        for (const auto &g : OgretmenIslemlerView::girdiler()) n += g.section == section;
        QCOMPARE(n, count);
    }

    void operationsOpenByWidth()
    {
        script(1);
        openHome();
        auto &nav = Di::find<OgretmenNavController>();
        nav.goTo(OgretmenPage::islemler);
        // The menu is built by the page change, so it is looked up after this pause.
        m_shell->settle(100);
        auto *menu = home()->findChild<OgretmenIslemlerView *>();
        QVERIFY(menu);
        // Wide: a shell page switches the shell; a screen without one is pushed in the area.
        menu->ac(OgretmenIslemlerView::girdiler()[0]);
        QCOMPARE(nav.page.peek(), OgretmenPage::yoklama);
        nav.goTo(OgretmenPage::islemler);
        m_shell->settle(50);
        // Picked by position. The label check below makes a reordered menu fail here, with a clear
        // cause, and not later at the route.
        const auto anket = OgretmenIslemlerView::girdiler()[19];
        QCOMPARE(anket.label, QStringLiteral("Anketler"));
        // Opened twice in a row on purpose: the depth must still be 2, so the second call may not
        // stack the same screen again.
        menu->ac(anket);
        menu->ac(anket);
        m_shell->settle(400);
        Navigator *n = OgretmenContentNav::_navigatorOf(OgretmenPage::islemler);
        QCOMPARE(n->depth(), 2);
        QCOMPARE(n->currentRoute(), QStringLiteral("/ogretmen/anketler"));
    }
};

QTEST_MAIN(tst_OgretmenDashboard)
#include "tst_ogretmen_dashboard.moc"
