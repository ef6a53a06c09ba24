// The driver's shell: the sign-in lands on "Bugün", the destinations switch pages, and a back
// request on any other page goes to "Bugün" while on "Bugün" it leaves the home.
#include "support/page_fixture.h"

#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/modules/sofor/navigation/sofor_nav_controller.h"
#include "app/modules/sofor/views/sofor_home_view.h"
#include "app/routes/sofor/sofor_routes.h"
#include "platform/location/konum_servisi.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
namespace json = boost::json;

class tst_SoforShell : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }
    SoforNavController &nav() { return Di::find<SoforNavController>(); }

    SoforHomeView *home()
    {
        auto *h = qobject_cast<SoforHomeView *>(m_shell->page());
        if (!h && m_shell->page()) h = m_shell->page()->findChild<SoforHomeView *>();
        return h;
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init()
    {
        reset();
        KonumServisi::setInstance(std::make_unique<FakeKonumServisi>());
        fake().setWarnUnscripted(false);
        fake().on("GET", "servis/guzergah_list.php", FakeBackend::Reply::ok(json::object{{"guzergahlar", json::array{}}}));
        m_shell = std::make_unique<Shell>(QSize(1280, 900));
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
    }
    void cleanup()
    {
        m_shell.reset();
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
    }

    void signInLandsOnToday()
    {
        QVERIFY(signIn(QStringLiteral("sofor")));
        QTRY_COMPARE(m_shell->route(), AppRoutes::soforHome);
        QVERIFY(home());
        QCOMPARE(nav().page.peek(), SoforPage::bugun);
        for (const char *label : {"Bugün", "Geçmiş", "Mesajlar", "Profil"})
            QVERIFY2(showsText(m_shell->window.get(), QString::fromUtf8(label)), label);
        // No route is assigned: the today page says so, with its refresh.
        QTRY_VERIFY(showsText(m_shell->window.get(), QStringLiteral("Size atanmış aktif bir güzergah yok.")));
        QVERIFY(byName(m_shell->window.get(), QStringLiteral("Yenile")));
    }

    void destinations_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("page");
        QTest::newRow("Geçmiş") << QStringLiteral("Geçmiş") << int(SoforPage::gecmis);
        QTest::newRow("Mesajlar") << QStringLiteral("Mesajlar") << int(SoforPage::mesajlar);
        QTest::newRow("Profil") << QStringLiteral("Profil") << int(SoforPage::profil);
    }
    // Choosing a destination shows its page; a back request there returns to "Bugün".
    void destinations()
    {
        QFETCH(QString, label);
        QFETCH(int, page);
        QVERIFY(m_shell->openAs(QStringLiteral("sofor"), AppRoutes::soforHome));
        QVERIFY(home());
        home()->onSelect(int(SoforPages::menu().indexOf(SoforPage(page))));
        QCOMPARE(int(nav().page.peek()), page);
        QVERIFY(home()->handleBack());
        QCOMPARE(nav().page.peek(), SoforPage::bugun);
        QVERIFY(!home()->handleBack());
    }

    // The notification centre has no destination: "Bugün" stays highlighted, back returns.
    void notificationsThenBack()
    {
        QVERIFY(m_shell->openAs(QStringLiteral("sofor"), AppRoutes::soforHome));
        nav().goBildirimler();
        QTRY_COMPARE(home()->shell()->markedIndex(), 0);
        QVERIFY(home()->handleBack());
        QCOMPARE(nav().page.peek(), SoforPage::bugun);
        const PageHeaderData bell = SoforHomeView::headerFor(SoforPage::mesajlar);
        QCOMPARE(bell.actions.size(), 1);   // only the bell on the messages page
        QCOMPARE(SoforHomeView::headerFor(SoforPage::profil).actions.size(), 2);
        QCOMPARE(SoforHomeView::headerFor(SoforPage::profil).title, QStringLiteral("Profil & Araç"));
    }

    // The header's back from the notification centre returns to the page the bell was pressed
    // on, also when that is "Bugün" with another page visited before it.
    void headerBackFromNotificationsReturnsWhereTheDriverWas_data()
    {
        QTest::addColumn<int>("from");
        QTest::newRow("Bugün") << int(SoforPage::bugun);
        QTest::newRow("Geçmiş") << int(SoforPage::gecmis);
    }
    void headerBackFromNotificationsReturnsWhereTheDriverWas()
    {
        QFETCH(int, from);
        QVERIFY(m_shell->openAs(QStringLiteral("sofor"), AppRoutes::soforHome));
        QVERIFY(home());
        for (SoforPage p : {SoforPage::mesajlar, SoforPage(from)}) {
            const int i = int(SoforPages::menu().indexOf(p));
            home()->onSelect(i);
            QTRY_COMPARE(home()->shell()->currentIndex(), i);
        }
        nav().goBildirimler();
        // The notification centre has its own place in the history; the first destination is marked.
        QTRY_VERIFY(home()->shell()->currentIndex() >= SoforPages::menu().size());
        QCOMPARE(home()->shell()->markedIndex(), 0);
        QVERIFY(click(m_shell->window.get(), QStringLiteral("Geri")));
        QTRY_COMPARE(int(nav().page.peek()), from);
    }
};

QTEST_MAIN(tst_SoforShell)
#include "tst_sofor_shell.moc"
