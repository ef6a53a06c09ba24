// "Sınıfım" against the fake backend: the list from the cache and the backend, a failed first
// load as an error with a retry, the search, the sort and the footer, opening a child.
#include "support/page_fixture.h"

#include "app/core/ui/list/app_list.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinifim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/views/ogretmen_sinifim_view.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
namespace json = boost::json;
using Satir = OgretmenCocukSatiri;
using SortCol = OgretmenSinifimController::SortCol;

namespace {

// Builds one child as the backend sends it, in class 1, the class that init() gives the teacher.
// Tests that need another class overwrite "sinif_id" on the returned object.
json::object cocuk(int id, const char *ad, const char *soyad, const char *dogum = nullptr, const char *alerji = nullptr)
{
    json::object o{{"id", id}, {"ad", ad}, {"soyad", soyad}, {"sinif_id", 1}, {"kan_grubu", "A+"}};
    // The key is written in both cases: a child without a date carries an explicit null, not a
    // missing key. The allergies below follow the same rule.
    o["dogum_tarihi"] = dogum ? json::value(dogum) : json::value(nullptr);
    o["alerjiler"] = alerji ? json::value(alerji) : json::value(nullptr);
    return o;
}

// Puts the children into the "cocuklar" envelope of the list answer; an empty list still gives the
// array, which is how an empty class is played.
json::object liste(std::initializer_list<json::object> list)
{
    json::array a;
    for (const auto &o : list) a.push_back(o);
    return json::object{{"cocuklar", a}};
}

// Makes a row through the same fromVariant() conversion, without page or backend. Leaving out
// yasOnce leaves out the date key, so the row has no age.
Satir satir(const char *ad, const char *soyad, std::optional<int> yasOnce = std::nullopt)
{
    QVariantMap m{{"ad", QString::fromUtf8(ad)}, {"soyad", QString::fromUtf8(soyad)}};
    // The birthday lies one day further back than the full years, so the age is already reached
    // whatever day the test runs: with 4 on 10 June 2026 the date is 9 June 2022, which makes four
    // full years.
    if (yasOnce) m.insert("dogum_tarihi", QDate::currentDate().addYears(-*yasOnce).addDays(-1).toString(Qt::ISODate));
    return Satir::fromVariant(m);
}

// Reduces rows to their names in order, so one comparison checks both which rows came back and how
// they are arranged.
QStringList adlar(const QList<Satir> &l)
{
    QStringList out;
    for (const auto &s : l) out << s.adSoyad;
    return out;
}

} // namespace

// Two kinds of test live here: those that open the page in a fresh Shell over the fake backend,
// and those that call the controller's static functions (filtrele, sirala, alerjiKisa) on rows
// built by satir().
class tst_OgretmenSinifim : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }
    OgretmenSinifimController &c() { return Di::find<OgretmenSinifimController>(); }

    // QVERIFY returns from this helper only: a failed opening is recorded, but the calling test
    // still runs on to its own checks.
    void open()
    {
        QVERIFY(m_shell->openAs(QStringLiteral("ogretmen"), AppRoutes::ogretmenSinifim));
    }
    QWidget *page() { return m_shell->page(); }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    // The routes are set after reset(), and before any test opens the page. The window starts 1280
    // wide, which gives the table; the card test narrows it itself.
    void init()
    {
        reset();
        m_shell = std::make_unique<Shell>(QSize(1280, 800));
        // The page asks for the children class by class, so it needs this answer first. A test
        // that wants other classes registers the same path again.
        fake().on("GET", "ogretmen/siniflar.php",
                  FakeBackend::Reply::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        // Both limits are static and are shortened so that the wait in cleanup() ends quickly;
        // they stay short for the tests that follow.
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
    }
    // The shell goes first, then the pending clears are waited for, so that no delayed one fires
    // in the middle of the next test.
    void cleanup()
    {
        m_shell.reset();
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
    }

    void showsTheRosterWithItsFooter()
    {
        // The second child has neither date nor allergies, so the row count below also shows that
        // nulls do not drop a row.
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({cocuk(1, "Ada", "Yılmaz", "2021-03-05", "Fıstık"),
                                                                       cocuk(2, "Can", "Demir")})));
        open();
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
        QTRY_VERIFY(showsText(page(), QStringLiteral("Toplam 2 çocuk")));
        QVERIFY(showsText(page(), QStringLiteral("2 çocuk")));
        auto *list = page()->findChild<AppListView *>(QStringLiteral("sinifimTablo"));
        QVERIFY(list);
        QCOMPARE(list->rowCount(), 2);
        QVERIFY(list->minimumWidth() >= 0);
        shot(m_shell->window.get(), QStringLiteral("ogretmen_sinifim"));
    }

    // The teacher's two classes hold four of the nursery's seven children: the page shows
    // those four and never asks for the children without a class.
    void keepsToTheTeachersClasses()
    {
        fake().on("GET", "ogretmen/siniflar.php",
                  FakeBackend::Reply::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}},
                                                                               json::object{{"id", 3}, {"ad", "Yıldızlar"}}}}}));
        json::object bir = cocuk(1, "Ada", "Yılmaz"), iki = cocuk(2, "Can", "Demir");
        json::object uc = cocuk(3, "Eda", "Kara"), dort = cocuk(4, "Efe", "Ak");
        uc["sinif_id"] = 3;
        dort["sinif_id"] = 3;
        json::object baska = cocuk(5, "Ece", "Su"), baska2 = cocuk(6, "Ege", "Su"), baska3 = cocuk(7, "Eray", "Su");
        // The loop goes over pointers because a braced list of the objects would hold copies, and
        // the class change would be lost.
        for (auto *o : {&baska, &baska2, &baska3}) (*o)["sinif_id"] = 2;
        // The plain path would answer with all seven children, the two paths with a class only
        // with their own two. The footer's 4 is therefore 2 + 2, and a request without a class
        // would bring in "Ece Su".
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({bir, iki, uc, dort, baska, baska2, baska3})));
        fake().on("GET", "cocuklar/list?sinif_id=1", FakeBackend::Reply::ok(liste({bir, iki})));
        fake().on("GET", "cocuklar/list?sinif_id=3", FakeBackend::Reply::ok(liste({uc, dort})));
        open();
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
        QTRY_VERIFY(showsText(page(), QStringLiteral("Toplam 4 çocuk")));
        QVERIFY(!showsText(page(), QStringLiteral("Ece Su")));
        const auto istekler = requests(QStringLiteral("cocuklar/list"));
        // Without this check the loop below would pass on an empty list of requests.
        QVERIFY(!istekler.isEmpty());
        for (const auto &r : istekler)
            QVERIFY(!r.queryValue(QStringLiteral("sinif_id")).isEmpty());
    }

    void failedFirstLoadIsAnErrorWithRetry()
    {
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        open();
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadError"));
        QVERIFY(showsText(page(), QStringLiteral("Liste yüklenemedi")));
        // A failure must not read as an empty class, since the teacher would take it for a fact
        // about the class.
        QVERIFY(!showsText(page(), QStringLiteral("Sınıfınızda henüz çocuk yok")));
        // This drops the class route of init() too, and only the children's route is put back. The
        // retry has to reach the content all the same.
        fake().clear();
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({cocuk(1, "Ada", "Yılmaz")})));
        QVERIFY(click(page(), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
    }

    // An answer without children is a phase of its own, "loadEmpty", apart from both "loadContent"
    // and "loadError".
    void emptyClassSaysSo()
    {
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({})));
        open();
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadEmpty"));
        QVERIFY(showsText(page(), QStringLiteral("Sınıfınızda henüz çocuk yok")));
    }

    void cachedListShowsAtOnce()
    {
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({cocuk(1, "Ada", "Yılmaz")})));
        open();
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
        // A second page over a backend whose children list hangs shows the kept copy, no
        // skeleton (the teacher's classes, which the list keeps to, still answer).
        fake().clear();
        fake().on("GET", "ogretmen/siniflar.php",
                  FakeBackend::Reply::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        // A route that hangs delivers no rows, so content on the second page can only come from
        // the kept copy.
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::hang());
        // The first page's controller still holds the rows in memory. It is removed so that the
        // second page has to start with a new one.
        Di::remove<OgretmenSinifimController>(QString(), true);
        m_shell->open(AppRoutes::ogretmenSinifim);
        m_shell->settle(100);
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
    }

    void search_data()
    {
        // Each row is searched in the same three names. Blanks around the query are ignored, but
        // one inside counts: "a yıl" is found in "ada yılmaz", over the border between name and
        // surname.
        QTest::addColumn<QString>("q");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty") << "" << QStringList{"Ada Yılmaz", "Can Demir", "Irmak Işık"};
        QTest::newRow("blanks and capitals") << "  ADA " << QStringList{"Ada Yılmaz"};
        QTest::newRow("across the blank") << "a yıl" << QStringList{"Ada Yılmaz"};
        QTest::newRow("surname") << "demir" << QStringList{"Can Demir"};
        QTest::newRow("plain I lower-cases to i") << "IRMAK" << QStringList{"Irmak Işık"};
        QTest::newRow("nobody") << "zzz" << QStringList{};
    }

    void search()
    {
        QFETCH(QString, q);
        QFETCH(QStringList, expected);
        const QList<Satir> all{satir("Ada", "Yılmaz"), satir("Can", "Demir"), satir("Irmak", "Işık")};
        QCOMPARE(adlar(OgretmenSinifimController::filtrele(all, q)), expected);
    }

    void sort_data()
    {
        // The column travels as an int and is cast back in sort(), which spares registering the
        // enum as a type for test data.
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("asc");
        QTest::addColumn<QStringList>("expected");
        // The names follow character codes, not the Turkish alphabet: Ç and Ö have higher codes
        // than Z, so Zeki comes before Çağla.
        QTest::newRow("name: Turkish letters after Z") << int(SortCol::ad) << true << QStringList{"Ada A", "Zeki Z", "Çağla Ç", "Ömer Ö"};
        // The ages are Ada 3, Çağla 4, Zeki 5 and none for Ömer. A missing age counts as the
        // lowest, first when ascending and last when descending.
        QTest::newRow("age ascending: none first") << int(SortCol::yas) << true << QStringList{"Ömer Ö", "Ada A", "Çağla Ç", "Zeki Z"};
        QTest::newRow("age descending") << int(SortCol::yas) << false << QStringList{"Zeki Z", "Çağla Ç", "Ada A", "Ömer Ö"};
    }

    void sort()
    {
        QFETCH(int, col);
        QFETCH(bool, asc);
        QFETCH(QStringList, expected);
        // The starting order equals none of the expected ones, so a sort that did nothing would
        // fail on every row.
        const QList<Satir> all{satir("Çağla", "Ç", 4), satir("Zeki", "Z", 5), satir("Ada", "A", 3), satir("Ömer", "Ö")};
        QCOMPARE(adlar(OgretmenSinifimController::sirala(all, SortCol(col), asc)), expected);
    }

    void sortColumnTogglesAndResets()
    {
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({})));
        open();
        c().sort(SortCol::yas);
        QCOMPARE(c().sortCol.peek(), SortCol::yas);
        QVERIFY(c().ascending.peek());
        c().sort(SortCol::yas);
        QVERIFY(!c().ascending.peek());
        // The direction is descending at this point. Ascending afterwards shows that a change of
        // column resets it and does not carry it over.
        c().sort(SortCol::ad);
        QCOMPARE(c().sortCol.peek(), SortCol::ad);
        QVERIFY(c().ascending.peek());
    }

    // The counter reads matches/total and the footer counts the matches alone: "can" gives 1/2 and
    // "Toplam 1 çocuk". With no match the total stays 2, and the text differs from that of an
    // empty class.
    void searchNarrowsTheListAndTheCounter()
    {
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({cocuk(1, "Ada", "Yılmaz"), cocuk(2, "Can", "Demir")})));
        open();
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
        QVERIFY(type(page(), QStringLiteral("Çocuk ara"), QStringLiteral("can")));
        QTRY_VERIFY(showsText(page(), QStringLiteral("1/2")));
        QTRY_VERIFY(showsText(page(), QStringLiteral("Toplam 1 çocuk")));
        QVERIFY(type(page(), QStringLiteral("Çocuk ara"), QStringLiteral("xyz")));
        QTRY_VERIFY(showsText(page(), QStringLiteral("Eşleşen çocuk yok")));
        QVERIFY(showsText(page(), QStringLiteral("0/2")));
    }

    void allergiesAreCut_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("whole");
        // Up to 22 characters stay whole. From 23 on, the first 20 and an ellipsis are shown, 21
        // characters in all.
        QTest::newRow("22 whole") << 22 << true;
        QTest::newRow("23 cut") << 23 << false;
    }

    void allergiesAreCut()
    {
        QFETCH(int, length);
        QFETCH(bool, whole);
        const QString text(length, QLatin1Char('x'));
        const QString shown = OgretmenSinifimController::alerjiKisa(text);
        QCOMPARE(shown == text, whole);
        if (!whole) QCOMPARE(shown, QString(20, QLatin1Char('x')) + QStringLiteral("…"));
    }

    // Neither name key is present and the date cannot be parsed. The row falls back to an empty
    // name, "?" as its initial and no age at all, not an age of 0.
    void childWithoutNameAndDate()
    {
        const Satir s = Satir::fromVariant({{"dogum_tarihi", "olmayan"}});
        QCOMPARE(s.adSoyad, QString());
        QCOMPARE(s.ilkHarf, QStringLiteral("?"));
        QVERIFY(!s.yas);
    }

    void narrowWindowShowsCards()
    {
        // The window is narrowed before the page opens, so the cards are its first layout and not
        // the result of a switch from the table.
        m_shell->window->resize(480, 800);
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({cocuk(1, "Ada", "Yılmaz")})));
        open();
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
        QTRY_VERIFY(page()->findChild<AppListView *>(QStringLiteral("sinifimKartlar")));
        QVERIFY(byName(page(), QStringLiteral("Ad")));
        QVERIFY(byName(page(), QStringLiteral("Yaş")));
    }
};

// The test slots run in the order they are declared. The moc include below has to stay, because a
// class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(tst_OgretmenSinifim)
#include "tst_ogretmen_sinifim.moc"
