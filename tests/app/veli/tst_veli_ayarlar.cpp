// The parent's operations menu and settings hub: their entries switch the shell's page, the
// profile card follows the user and the children, dark mode and text size act in place, and
// logout asks first.
#include "support/page_fixture.h"

#include "app/core/preferences/user_preferences.h"
#include "app/core/theme/theme_controller.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "app/modules/veli/views/veli_ayarlar_hub_view.h"
#include "app/modules/veli/views/veli_home_view.h"
#include "app/modules/veli/views/veli_islemler_view.h"
#include "app/core/ui/kit/app_switch.h"
#include "app/routes/veli/veli_routes.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;

namespace {
// Ids count up from 5, the first child is Ada and any later one is Can: cocuklar(2) gives 5 Ada
// and 6 Can. With 0 the reply still succeeds and holds an empty list.
FakeBackend::Reply cocuklar(int n)
{
    boost::json::array a;
    for (int i = 0; i < n; ++i)
        a.push_back(boost::json::object{{"id", 5 + i}, {"ad", i ? "Can" : "Ada"}, {"soyad", "Demir"}});
    return FakeBackend::Reply::ok(boost::json::object{{"cocuklar", a}});
}
} // namespace

// Tests sign in through the fixture, open the settings page or the home shell, and then check both
// the widgets and the controllers behind them. Those controllers and singletons are reached
// directly, so state that outlives a window has to be cleared or read afresh between tests.
class tst_VeliAyarlar : public QObject {
    Q_OBJECT
    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
        fake().on("GET", "cocuklar/veli_ozet", FakeBackend::Reply::ok(boost::json::object{{"ozet", boost::json::array{}}}));
        // Both limits are static and shortened so that a logout finishes quickly enough for
        // cleanup() to wait for it.
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
    }
    void cleanup()
    {
        // A logout can leave a delayed theme clear behind. It must run out before the window goes,
        // or it would fire during the next test.
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        m_app.reset();
        // The tab navigation is a singleton and would otherwise carry its state into the next
        // test's window.
        VeliTabNav::instance().clearAll();
    }

    void islemlerSayfaDegistirir_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("page");
        QTest::newRow("Ödemeler") << "Ödemeler" << int(VeliPage::odemeler);
        QTest::newRow("Gün Sonu") << "Gün Sonu" << int(VeliPage::gunSonu);
        QTest::newRow("Kadromuz") << "Kadromuz" << int(VeliPage::kadromuz);
    }

    void islemlerSayfaDegistirir()
    {
        QFETCH(QString, entry);
        QFETCH(int, page);
        fake().on("GET", "cocuklar/list", cocuklar(1));
        // At 500 pixels wide the shell takes its narrow layout, the one with the bottom bar; the
        // test waits for isNarrow() before it selects a slot.
        m_app->window->resize(500, 800);
        QVERIFY(signIn(QStringLiteral("veli")));
        QTRY_COMPARE(m_app->route(), QStringLiteral("/veli/home"));
        auto *home = qobject_cast<VeliHomeView *>(m_app->page());
        QVERIFY(home);
        QTRY_VERIFY(home->isNarrow());
        home->onSelect(3);   // "İşlemler"
        settle(4);
        QVERIFY(showsText(home, QStringLiteral("İLETİŞİM")));
        QVERIFY(click(home, entry));
        settle(4);
        // The page is compared as an int because the data column holds the enum that way; peek()
        // reads the value without subscribing to it.
        QCOMPARE(int(Di::find<VeliNavController>().page.peek()), page);
        // The bottom bar still lights "İşlemler" or "Mesajlar" (fallback slots).
        const int lit = home->shell()->currentIndex();
        QVERIFY(lit == 3 || lit == 2);
    }

    void profilKarti_data()
    {
        QTest::addColumn<int>("children");
        QTest::addColumn<QString>("line");
        // With no children the line falls back to the plain role; otherwise it carries the count.
        QTest::newRow("none") << 0 << "Veli";
        QTest::newRow("two") << 2 << "2 çocuk velisi";
    }

    void profilKarti()
    {
        QFETCH(int, children);
        QFETCH(QString, line);
        fake().on("GET", "cocuklar/list", cocuklar(children));
        QVERIFY(signIn(QStringLiteral("veli")));
        m_app->open(AppRoutes::veliAyarlar);
        QTRY_VERIFY(showsText(m_app->page(), QStringLiteral("Murat Demir")));
        QTRY_VERIFY(showsText(m_app->page(), line));
        // A changed user shows at once.
        auto &auth = Di::find<VeliAuthController>();
        // The user is held as a shared pointer to const, so a change means assigning a new model.
        // Only ad is replaced, which is why the surname stays and the card reads "Selin Demir".
        auth.user = std::make_shared<const UserModel>(auth.user.peek()->copyWith({.ad = QStringLiteral("Selin")}));
        QTRY_VERIFY(showsText(m_app->page(), QStringLiteral("Selin Demir")));
    }

    // The view is built on its own with nobody signed in, so it has to manage without a user and
    // leave out the account section.
    void oturumYoksa()
    {
        VeliAyarlarHubView view;
        view.show();
        QVERIFY(showsText(&view, QStringLiteral("Oturum bulunamadı")));
        QVERIFY(!showsText(&view, QStringLiteral("HESAP")));
    }

    void yaziBoyutu_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<double>("after");
        // A stored scale need not equal one of the offered sizes. Here 1.3 lies between them, and
        // the tap must still store exactly 1.4.
        QTest::newRow("1.3 matches none; En büyük stores 1.4") << 1.3 << "En büyük" << 1.4;
        QTest::newRow("Küçük") << 1.0 << "Küçük" << 0.9;
    }

    void yaziBoyutu()
    {
        QFETCH(double, stored);
        QFETCH(QString, tap);
        QFETCH(double, after);
        fake().on("GET", "cocuklar/list", cocuklar(1));
        QVERIFY(signIn(QStringLiteral("veli")));
        // Set before the page opens, so the page is built with the stored scale already in place.
        UserPreferencesController::instance().setFontScale(stored);
        m_app->open(AppRoutes::veliAyarlar);
        QTRY_VERIFY(byName(m_app->page(), tap));
        QVERIFY(click(m_app->page(), tap));
        QTRY_COMPARE(UserPreferencesController::instance().fontScale.peek(), after);
    }

    void karanlikMod()
    {
        fake().on("GET", "cocuklar/list", cocuklar(1));
        QVERIFY(signIn(QStringLiteral("veli")));
        auto &theme = ThemeController::registerPermanent();
        // The starting mode is read and not assumed, so the test holds from either theme: it only
        // requires that one click inverts it.
        const bool wasDark = theme.isDark();
        m_app->open(AppRoutes::veliAyarlar);
        AppSwitch *sw = nullptr;
        // Takes the first switch on the page; the name check that follows makes sure it is the
        // dark mode one.
        QTRY_VERIFY((sw = m_app->page()->findChild<AppSwitch *>()));
        QCOMPARE(sw->accessibleName(), QStringLiteral("Karanlık Mod"));
        QCOMPARE(sw->isChecked(), wasDark);
        QTest::mouseClick(sw, Qt::LeftButton);
        QTRY_COMPARE(theme.isDark(), !wasDark);
    }

    void cikisOnayIster_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("Vazgeç") << "Vazgeç" << false;
        QTest::newRow("Çıkış Yap") << "Çıkış Yap" << true;
    }

    void cikisOnayIster()
    {
        QFETCH(QString, button);
        QFETCH(bool, signedOut);
        fake().on("GET", "cocuklar/list", cocuklar(1));
        QVERIFY(signIn(QStringLiteral("veli")));
        m_app->open(AppRoutes::veliAyarlar);
        QTRY_VERIFY(byName(m_app->page(), QStringLiteral("Çıkış Yap")));
        QVERIFY(click(m_app->page(), QStringLiteral("Çıkış Yap")));
        // Searched from the window, since the dialog is not part of the page's own widget tree.
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Çıkış yapılsın mı?")));
        // The modal's buttons: the last of that name is the modal's own.
        QWidget *target = nullptr;
        // The loop runs to the end on purpose: for "Çıkış Yap" the settings entry matches too, and
        // stopping at the first hit would only click that entry again.
        for (QWidget *w : m_app->window->findChildren<QWidget *>())
            if (w->accessibleName() == button && w->isVisible()) target = w;
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
        if (signedOut) QTRY_VERIFY(!Di::find<VeliAuthController>().isAuthed());
        else {
            // Staying signed in is true from the start, so some event rounds must pass first for a
            // wrongly started logout to show.
            settle(6);
            QVERIFY(Di::find<VeliAuthController>().isAuthed());
        }
    }
};

QTEST_MAIN(tst_VeliAyarlar)
#include "tst_veli_ayarlar.moc"
