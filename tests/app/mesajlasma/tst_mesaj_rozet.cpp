// The unread-message badge: started by a login and by a restored session, refreshed from the
// server, lowered locally, reset by logout; and the header button that shows it.
#include "support/page_fixture.h"

#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/mesajlasma/controllers/mesaj_rozet_controller.h"
#include "app/modules/mesajlasma/widgets/mesaj_rozet_ikonu.h"
#include "app/modules/ortak/splash/controllers/splash_controller.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/kres/kres_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "app/services/api_services/api_base.h"
#include "platform/reactive/di.h"

#include <QAbstractButton>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kSayim = QStringLiteral("ortak/mesajlasma.php?action=unread_count");
}

class tst_MesajRozet : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { reset(); }

    void elleAzalt_data()
    {
        QTest::addColumn<qint64>("once");
        QTest::addColumn<qint64>("n");
        QTest::addColumn<qint64>("sonra");
        QTest::newRow("never below zero") << qint64(3) << qint64(5) << qint64(0);
        QTest::newRow("zero changes nothing") << qint64(3) << qint64(0) << qint64(3);
        QTest::newRow("negative changes nothing") << qint64(3) << qint64(-2) << qint64(3);
        QTest::newRow("plain") << qint64(7) << qint64(3) << qint64(4);
    }
    void elleAzalt()
    {
        QFETCH(qint64, once);
        QFETCH(qint64, n);
        QFETCH(qint64, sonra);
        auto &c = MesajRozetController::ensure();
        c.okunmamis.setValue(once);
        c.elleAzalt(n);
        QCOMPARE(c.sayi(), sonra);
    }

    void girisSayar()
    {
        fake().on("GET", kSayim, R::ok(json::object{{"toplam", "12"}}));
        QVERIFY(signIn(QStringLiteral("veli"), 4));
        auto *c = MesajRozetController::to();
        QVERIFY(c);
        QTRY_COMPARE(c->sayi(), 12);
        const auto req = fake().lastRequest(kSayim);
        QCOMPARE(req->queryValue(QStringLiteral("rol")), QStringLiteral("veli"));
        QCOMPARE(req->queryValue(QStringLiteral("kullanici_id")), QStringLiteral("4"));
        QVERIFY(c->timerRunning());
    }

    void basarisizSayimRozetiKorur()
    {
        fake().on("GET", kSayim, R::ok(json::object{{"toplam", 5}}));
        QVERIFY(signIn(QStringLiteral("veli"), 4));
        auto *c = MesajRozetController::to();
        QTRY_COMPARE(c->sayi(), 5);
        fake().on("GET", kSayim, R::fail(QStringLiteral("Sunucu"), 500));
        const int once = fake().requests(kSayim).size();
        QCoro::waitFor(c->sayimYenile());
        QCOMPARE(fake().requests(kSayim).size(), once + 1);
        QCOMPARE(c->sayi(), 5);
    }

    void cikistaSifirVeSessiz()
    {
        fake().on("GET", kSayim, R::ok(json::object{{"toplam", 5}}));
        QVERIFY(signIn(QStringLiteral("kres"), 2));
        auto *c = MesajRozetController::to();
        QTRY_COMPARE(c->sayi(), 5);
        QCoro::waitFor(Di::find<KresAuthController>().logout());
        QCOMPARE(c->sayi(), 0);
        const int once = fake().requests(kSayim).size();
        QCoro::waitFor(c->sayimYenile());
        QCOMPARE(fake().requests(kSayim).size(), once);
        // Another user: counted at once, still one timer.
        fake().on("GET", kSayim, R::ok(json::object{{"toplam", 2}}));
        QVERIFY(signIn(QStringLiteral("veli"), 8));
        QTRY_COMPARE(c->sayi(), 2);
        QCOMPARE(MesajRozetController::to(), c);
        QCOMPARE(fake().lastRequest(kSayim)->queryValue(QStringLiteral("kullanici_id")), QStringLiteral("8"));
    }

    void tokenYoksaIstekYok()
    {
        auto &c = MesajRozetController::ensure();
        c.okunmamis.setValue(3);
        c.baslat(4, QStringLiteral("veli"));
        QTest::qWait(50);
        QVERIFY(fake().requests(kSayim).isEmpty());
        QCOMPARE(c.sayi(), 3);
    }

    void eskiKullanicininCevabiDusulur()
    {
        QCoro::waitFor(ApiBase::setToken(QStringLiteral("t")));
        fake().on("GET", kSayim + QStringLiteral("&kullanici_id=4"), R::ok(json::object{{"toplam", 9}}).delayed(200));
        fake().on("GET", kSayim + QStringLiteral("&kullanici_id=8"), R::ok(json::object{{"toplam", 1}}));
        auto &c = MesajRozetController::ensure();
        c.baslat(4, QStringLiteral("veli"));
        c.baslat(8, QStringLiteral("veli"));
        QTRY_COMPARE(c.sayi(), 1);
        QTest::qWait(300);
        QCOMPARE(c.sayi(), 1);
    }

    void geriYuklenenOturumRozetiBaslatir()
    {
        QCoro::waitFor(ApiBase::setToken(QStringLiteral("t")));
        fake().on("GET", kSayim, R::ok(json::object{{"toplam", 6}}));
        SplashController::_seedAuthController(userOf(QStringLiteral("ogretmen"), 3));
        auto *c = MesajRozetController::to();
        QVERIFY(c);
        QTRY_COMPARE(c->sayi(), 6);
        QCOMPARE(c->rol(), QStringLiteral("ogretmen"));
        QCOMPARE(c->kullaniciId(), 3);
    }

    void rozetMetni_data()
    {
        QTest::addColumn<qint64>("sayi");
        QTest::addColumn<QString>("metin");
        QTest::newRow("none") << qint64(0) << "";
        QTest::newRow("one") << qint64(1) << "1";
        QTest::newRow("99") << qint64(99) << "99";
        QTest::newRow("100") << qint64(100) << "99+";
    }
    void rozetMetni()
    {
        QFETCH(qint64, sayi);
        QFETCH(QString, metin);
        QCOMPARE(MesajRozetIkonu::rozetMetni(sayi), metin);
    }

    void ikonSayacaUyar()
    {
        int basildi = 0;
        {
            MesajRozetIkonu once([&] { ++basildi; });
            QCOMPARE(once.sayi(), 0);   // no badge controller: no count, ever
        }
        auto &c = MesajRozetController::ensure();
        c.okunmamis.setValue(4);
        MesajRozetIkonu ikon([&] { ++basildi; });
        QCOMPARE(ikon.sayi(), 4);
        c.okunmamis.setValue(100);
        QTRY_COMPARE(ikon.sayi(), 100);
        QCOMPARE(ikon.accessibleName(), QStringLiteral("Mesajlar"));
        QCOMPARE(ikon.accessibleDescription(), QStringLiteral("99+ okunmamış mesaj"));
        ikon.click();
        QCOMPARE(basildi, 1);
    }

    void kresBasligindaRozet()
    {
        AppWindow app;
        fake().on("GET", kSayim, R::ok(json::object{{"toplam", 3}}));
        QVERIFY(signIn(QStringLiteral("kres"), 2));
        app.open(AppRoutes::kresHome);
        app.settle();
        // The header of the pages other than home carries the message button with its badge.
        Di::find<KresNavController>().goTo(KresPage::cocuklar);
        const auto rozetli = [&app] {
            for (auto *i : app.window->findChildren<MesajRozetIkonu *>())
                if (i->isVisibleTo(app.window.get()) && i->sayi() == 3) return true;
            return false;
        };
        QTRY_VERIFY(rozetli());
    }

    // The teacher's home header counts unread messages as the other roles' headers do.
    void ogretmenBasligindaRozet()
    {
        AppWindow app;
        app.window->resize(1280, 800);
        fake().on("GET", kSayim, R::ok(json::object{{"toplam", 1}}));
        // The sign-in opens the teacher's home.
        QVERIFY(signIn(QStringLiteral("ogretmen"), 3));
        app.settle();
        const auto rozetli = [&app] {
            for (auto *i : app.window->findChildren<MesajRozetIkonu *>())
                if (i->isVisibleTo(app.window.get()) && i->sayi() == 1) return true;
            return false;
        };
        QTRY_VERIFY(rozetli());
    }

    // A parent's message to the teacher raises the count on the sidebar's "Mesajlar" entry
    // while the teacher stays on the home page.
    void ogretmenKenarCubugundaRozet()
    {
        AppWindow app;
        app.window->resize(1280, 800);
        fake().on("GET", kSayim, R::ok(json::object{{"toplam", 0}}));
        QVERIFY(signIn(QStringLiteral("ogretmen"), 3));
        app.settle();
        QCOMPARE(app.route(), AppRoutes::ogretmenHome);
        const auto mesajlar = [&app]() -> QWidget * {
            for (auto *w : app.window->findChildren<QAbstractButton *>(QStringLiteral("sidebarItem")))
                if (w->accessibleName() == QStringLiteral("Mesajlar") && w->isVisibleTo(app.window.get())) return w;
            return nullptr;
        };
        QTRY_VERIFY(mesajlar());
        auto *rozet = MesajRozetController::to();
        QVERIFY(rozet);
        QTRY_VERIFY(rozet->okunmamis.peekPhase() == LoadPhase::data);
        QVERIFY(!mesajlar()->accessibleDescription().contains(QStringLiteral("okunmamış")));

        // The parent writes; the badge's next count (its timer's) brings it.
        fake().on("GET", kSayim, R::ok(json::object{{"toplam", 2}}));
        QCoro::waitFor(rozet->sayimYenile());
        QTRY_VERIFY(mesajlar() && mesajlar()->accessibleDescription().contains(QStringLiteral("2 okunmamış")));
        const auto sayim = fake().lastRequest(kSayim);
        QCOMPARE(sayim->queryValue(QStringLiteral("rol")), QStringLiteral("ogretmen"));
        QCOMPARE(sayim->queryValue(QStringLiteral("kullanici_id")), QStringLiteral("3"));
        QCOMPARE(app.route(), AppRoutes::ogretmenHome);

        // Reading the chat lowers it again.
        rozet->elleAzalt(2);
        QTRY_VERIFY(!mesajlar()->accessibleDescription().contains(QStringLiteral("okunmamış")));
    }
};

QTEST_MAIN(tst_MesajRozet)
#include "tst_mesaj_rozet.moc"
