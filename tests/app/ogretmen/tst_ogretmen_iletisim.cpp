// The teacher's contact and staff pages: one cached read each, errors with a retry, and links
// that only ever open through the guarded opener.
#include "support/page_fixture.h"

#include "app/modules/ogretmen/controllers/ogretmen_iletisim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/modules/ogretmen/views/ogretmen_iletisim_view.h"
#include "platform/reactive/di.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/system/link_opener.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// The page as the teacher shell's table builds it: its binding first.
template<class V>
V *sayfa(const QString &route, QWidget *parent)
{
    // The cast gives null when the table builds another page type for the route, so each test
    // checks the result before using it.
    auto *v = dynamic_cast<V *>(OgretmenContentRoutes::build(route, {}));
    // The shell's window becomes the page's owner and deletes it with the shell. Setting a parent
    // also hides a widget, which is why the tests call show() afterwards.
    if (v) v->setParent(parent);
    return v;
}
} // namespace

// Each test registers its backend answers first and builds the page or controller after that,
// since the first read follows from the building. Links are seen through a LinkOpener hook that
// records the URL, so no test opens a real browser or dialer.
class tst_OgretmenIletisim : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // Runs before each test function and each data row, so request counts start afresh and the
    // sizes compared below belong to one row alone.
    void init() { reset(); }
    // The hooks capture a list that lives on the test's stack. Clearing the hook here, which QTest
    // also does after a failed check, keeps a later open from writing to a list that is gone.
    void cleanup() { LinkOpener::setHook({}); }

    void contactCardAndItsLinks()
    {
        QList<QUrl> acilan;
        LinkOpener::setHook([&acilan](const QUrl &u) { acilan << u; return true; });
        // The answer carries no latitude or longitude, an empty support telephone and a web value
        // with a script scheme. Each of these is a case checked below.
        fake().on("GET", QStringLiteral("iletisim/get"),
                  R::ok(json::object{{"kres", json::object{{"id", 1}, {"ad", "Minik Adımlar"}, {"telefon", "02120000000"},
                                                           {"adres", "Çiçek Sk. 5"}, {"il", "İstanbul"}}},
                                     {"destek", json::object{{"ad", "Destek"}, {"telefon", ""}, {"web", "javascript:alert(1)"}}}}));
        Shell shell({1280, 800});
        auto *v = sayfa<OgretmenIletisimView>(AppRoutes::ogretmenIletisim, shell.window.get());
        QVERIFY(v);
        v->resize(1280, 800);
        v->show();
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        QVERIFY(showsText(v, QStringLiteral("Minik Adımlar")));
        // The row joins street and city with a comma and a space: "Çiçek Sk. 5" and "İstanbul"
        // become one accessible name.
        QVERIFY(byName(v, QStringLiteral("Çiçek Sk. 5, İstanbul")));
        QVERIFY(click(v, QStringLiteral("02120000000")));
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(acilan.last().scheme(), QStringLiteral("tel"));
        // No coordinates: the address row opens nothing.
        QVERIFY(!click(v, QStringLiteral("Çiçek Sk. 5, İstanbul")));
        // A web address of another scheme never reaches the system.
        QVERIFY(click(v, QStringLiteral("javascript:alert(1)")));
        // Still the one URL from the telephone row: neither the address click nor the web click
        // added to the list.
        QCOMPARE(acilan.size(), 1);
        // Showing the page and clicking its rows costs no second read.
        QCOMPARE(requests(QStringLiteral("iletisim/get")).size(), 1);
    }

    void supportLinks_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<bool>("mail");
        QTest::addColumn<bool>("tel");
        QTest::addColumn<QString>("sema");
        // The two flags pick the kind of link: tel gives "tel", mail gives "mailto", and with both
        // false the value's own scheme is kept, as "https" in the web row.
        QTest::newRow("telephone") << QStringLiteral("08500000000") << false << true << QStringLiteral("tel");
        QTest::newRow("mail") << QStringLiteral("destek@ornek.test") << true << false << QStringLiteral("mailto");
        QTest::newRow("web") << QStringLiteral("https://ornek.test") << false << false << QStringLiteral("https");
        // An empty value gives no link even with the tel flag set. The empty scheme column stands
        // for that expected absence.
        QTest::newRow("empty") << QString() << false << true << QString();
    }
    void supportLinks()
    {
        QFETCH(QString, deger);
        QFETCH(bool, mail);
        QFETCH(bool, tel);
        QFETCH(QString, sema);
        const auto url = OgretmenIletisimView::destekLinki(deger, mail, tel);
        QCOMPARE(url.has_value(), !sema.isEmpty());
        if (url)
            QCOMPARE(url->scheme(), sema);
    }

    // The address row with both coordinates opens the maps search for them, each written as
    // the shortest text that reads back to it (a whole number keeps one zero after the point).
    void addressRowOpensTheMapSearch_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("query");
        // 41.0 must be written "41.0" and not "41", while 29.0123 keeps its four decimals without
        // padding or rounding noise.
        QTest::newRow("whole and decimal") << 41.0 << 29.0123 << QStringLiteral("41.0,29.0123");
        QTest::newRow("negative") << -33.8688 << 151.0 << QStringLiteral("-33.8688,151.0");
    }
    void addressRowOpensTheMapSearch()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QString, query);
        QList<QUrl> acilan;
        LinkOpener::setHook([&acilan](const QUrl &u) { acilan << u; return true; });
        // Same card as before but with both coordinates, which turns the address row from a dead
        // row into a link.
        fake().on("GET", QStringLiteral("iletisim/get"),
                  R::ok(json::object{{"kres", json::object{{"id", 1}, {"ad", "Minik Adımlar"}, {"adres", "Çiçek Sk. 5"},
                                                           {"il", "İstanbul"}, {"latitude", lat}, {"longitude", lon}}}}));
        Shell shell({1280, 800});
        auto *v = sayfa<OgretmenIletisimView>(AppRoutes::ogretmenIletisim, shell.window.get());
        QVERIFY(v);
        v->resize(1280, 800);
        v->show();
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        QVERIFY(click(v, QStringLiteral("Çiçek Sk. 5, İstanbul")));
        QCOMPARE(acilan.size(), 1);
        // Decoding first makes the comparison independent of whether the comma in the query was
        // percent-encoded.
        const QString u = acilan.last().toString(QUrl::FullyDecoded);
        // Only the end of the URL is compared, so the host is left open; the failure message
        // prints the whole URL.
        QVERIFY2(u.endsWith(QStringLiteral("/maps/search/?api=1&query=") + query), qPrintable(u));
        QCOMPARE(acilan.last().scheme(), QStringLiteral("https"));
    }

    void failedFirstLoadIsAnErrorWithRetry()
    {
        // The failure has an empty message and status 500, so the text expected below has to come
        // from the page itself.
        fake().on("GET", QStringLiteral("kadromuz/list"), R::fail(QString(), 500));
        Shell shell;
        auto *v = sayfa<OgretmenKadromuzView>(AppRoutes::ogretmenKadromuz, shell.window.get());
        QVERIFY(v);
        v->show();
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadError"));
        QVERIFY(showsText(v, QStringLiteral("Kadro yüklenemedi")));
        // The new answer is registered before the click, because the retry sends its request from
        // that click. The three entries differ in role: "kres" gives a manager card, "ogretmen" a
        // teacher card, and "sofor" is not shown.
        fake().on("GET", QStringLiteral("kadromuz/list"),
                  R::ok(json::object{{"kadro", json::array{json::object{{"id", 2}, {"role", "kres"}, {"ad", "Ayşe"}, {"soyad", "Demir"}},
                                                           json::object{{"id", 3}, {"role", "ogretmen"}, {"ad", ""}, {"soyad", "Kaya"}},
                                                           json::object{{"id", 9}, {"role", "sofor"}, {"ad", "Ali"}}}}}));
        QVERIFY(click(v, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        QCOMPARE(v->findChildren<QWidget *>(QStringLiteral("yoneticiKart")).size(), 1);
        // The teacher entry has an empty first name and still gets its card.
        QCOMPARE(v->findChildren<QWidget *>(QStringLiteral("ogretmenKart")).size(), 1);
        QVERIFY(!showsText(v, QStringLiteral("Ali")));
    }

    // Within six hours a new controller fills from the cache and asks nothing.
    void aFreshCacheIsUsedWithoutARequest()
    {
        // The list is empty on purpose: an empty answer has to be cached too, and not be taken for
        // a missing one.
        fake().on("GET", QStringLiteral("kadromuz/list"), R::ok(json::object{{"kadro", json::array{}}}));
        {
            // The inner block ends the first controller's life: Di::remove drops the registered
            // one and the local pointer goes with the scope, so the second controller shares
            // nothing with it but the cache.
            auto c = std::make_shared<OgretmenKadroController>();
            Di::put(c);
            QTRY_COMPARE(c->kadro.peekPhase(), LoadPhase::empty);
            Di::remove<OgretmenKadroController>();
        }
        auto c = std::make_shared<OgretmenKadroController>();
        Di::put(c);
        QTRY_COMPARE(c->kadro.peekPhase(), LoadPhase::empty);
        // The second controller reached its phase with the count still at one, so its data did not
        // come from the backend.
        QCOMPARE(requests(QStringLiteral("kadromuz/list")).size(), 1);
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included after it or the test would not link.
QTEST_MAIN(tst_OgretmenIletisim)
#include "tst_ogretmen_iletisim.moc"
