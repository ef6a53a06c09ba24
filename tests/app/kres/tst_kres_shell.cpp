// The nursery home: its tabs on wide and narrow windows, pages pushed into a tab and the header
// and breadcrumb they give, the sidebar's operations, the history's step back, the system back
// action and logout, against the fake backend.
#include "app/routes/core/app_routes.h"
#include "support/page_fixture.h"
#include "support/shell_probe.h"

#include "app/core/navigation/navigation_controller.h"
#include "app/core/refresh/refresh_gate.h"
#include "app/core/refresh/refresh_registry.h"
#include "app/core/shell/shell_controller.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/kres_islemler_view.h"
#include "app/modules/kres/views/kres_siniflar_view.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QAbstractButton>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <boost/json.hpp>

#include <chrono>

using namespace PageFixture;
using namespace ShellProbe;

namespace {

boost::json::object kresUser(const char *ad = "Ayşe", const char *soyad = "Yılmaz")
{
    return boost::json::object{{"id", 7},           {"role", "kres"}, {"email", "kres@demo.zivezov"},
                               {"phone", nullptr},   {"ad", ad},       {"soyad", soyad},
                               {"foto_url", nullptr}, {"kres_id", 1},  {"aktif", 1}};
}

KresNavController &nav() { return Di::find<KresNavController>(); }
KresNavStackController &stacks() { return KresNavStackController::instance(); }

int stackSize(KresPage page) { return int(stacks().stackFor(page).peek().size()); }

int totalStackSize()
{
    int n = 0;
    for (KresPage p : KresPages::all()) n += stackSize(p);
    return n;
}

int railIndexOf(const QString &label)
{
    const auto dests = KresIslemlerView::buildRailDestinations(nullptr);
    for (int i = 0; i < dests.size(); ++i)
        if (dests[i].label == label) return i;
    return -1;
}

} // namespace

class tst_KresShell : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;

    FakeBackend &fake() { return FakeBackend::shared(); }

    KresHomeView *home() const { return qobject_cast<KresHomeView *>(m_shell->page()); }

    // Signs in as the nursery's manager, which opens "/kres/home".
    void signIn(const boost::json::object &user = kresUser())
    {
        auto &auth = Di::put(std::make_shared<KresAuthController>(), {.permanent = true});
        fake().on("POST", "auth/login",
                  FakeBackend::Reply::ok(boost::json::object{{"token", "tok-kres"}, {"user", user}}))
            .times(1);
        QCoro::waitFor(auth.login(QStringLiteral("kres@demo.zivezov"), QStringLiteral("demo1234")));
        QVERIFY(auth.isAuthed());
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/kres/home"));
        QVERIFY(home());
    }

    void push(const QString &route, const QString &title, bool fromSidebar = false)
    {
        auto navigation = KresNav::push(home(), route, title, {.fromSidebar = fromSidebar});
        Q_UNUSED(navigation)
        frame();
    }

    QStringList sidebarLabels() const
    {
        QStringList out;
        auto *sidebar = home()->shell()->findChild<QWidget *>(QStringLiteral("sidebar"));
        if (!sidebar) return out;
        for (QAbstractButton *b : sidebar->findChildren<QAbstractButton *>())
            if (b->isVisibleTo(sidebar) && !b->text().isEmpty()) out << b->text();
        return out;
    }

    void resize(QSize size)
    {
        m_shell->window->resize(size);
        frame();
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }

    void init()
    {
        m_shell = openRoleSelection();
    }

    void cleanup()
    {
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        KresPageActions::_resetForTests();
        m_shell.reset();
        if (Di::isRegistered<KresNavStackController>()) stacks().clearAll();
    }

    // Signing in builds the tab shown and none of the others; a tab is built when first chosen.
    void signingInBuildsTheShownTabOnly()
    {
        signIn();
        frame();
        QList<KresPage> built;
        for (KresPage p : KresPages::all())
            if (home()->tab(p)->isBuilt()) built << p;
        QCOMPARE(built, QList<KresPage>{KresPage::home});
        QVERIFY(home()->tab(KresPage::home)->navigator()->currentPage()->isVisible());
        home()->onSelect(1);
        frame();
        QVERIFY(home()->tab(KresPage::cocuklar)->isBuilt());
        QVERIFY(KresTabNavigator::stateOf(KresPage::cocuklar)->currentPage()->isVisible());
    }

    // A tab's page follows its tab: its first visit asks once, the tab's return after a failed
    // read asks again, then only once 30 s have passed since its load; F5 always.
    void aTabsPageReloadsWithItsTab()
    {
        using namespace std::chrono_literals;
        auto now = std::make_shared<std::chrono::microseconds>(1'000'000'000);
        RefreshGate::setClockForTests([now] { return *now; });
        const auto restore = qScopeGuard([] { RefreshGate::setClockForTests({}); });
        const QString read = QStringLiteral("cocuklar/list");
        signIn();
        frame();
        fake().on("GET", read, FakeBackend::Reply::ok(boost::json::object{{"cocuklar", boost::json::array{}}}));
        fake().on("GET", read, FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500)).times(1);
        const int before = int(requests(read).size());
        const auto asked = [&] {
            m_shell->settle(200);
            return int(requests(read).size()) - before;
        };
        home()->onSelect(1);
        frame();
        QPointer<QWidget> page = KresTabNavigator::stateOf(KresPage::cocuklar)->currentPage();
        QVERIFY(page);
        QCOMPARE(asked(), 1);
        QTRY_VERIFY(showsText(page, QStringLiteral("Sunucu hatası")));
        const auto tabAndBack = [&] {
            home()->onSelect(3);
            frame();
            home()->onSelect(1);
            frame();
            QVERIFY(page && page->isVisible());
        };
        tabAndBack();
        QCOMPARE(asked(), 2);
        QTRY_VERIFY(!showsText(page, QStringLiteral("Sunucu hatası")));
        tabAndBack();
        QCOMPARE(asked(), 2);
        *now += 31s;
        tabAndBack();
        QCOMPARE(asked(), 3);
        auto *target = page->findChild<QAbstractButton *>();
        QVERIFY(target);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_F5);
        QCOMPARE(asked(), 4);
    }

    void homeOpensOnTheHomeTab()
    {
        signIn();
        frame();
        QCOMPARE(nav().current.peek(), KresPage::home);
        QCOMPARE(home()->shell()->destinations().size(), 49);
        QCOMPARE(home()->shell()->currentIndex(), 0);
        QCOMPARE(headerTitle(), QStringLiteral("Ana Sayfa"));
        QCOMPARE(crumbs(), (QStringList{QStringLiteral("Kreş"), QStringLiteral("Ana Sayfa")}));
        // The home tab gets no badges from the shell: its actions are the dashboard's own.
        QCOMPARE(headerActionCount(), int(KresPageActions::actionsFor(KresPage::home).size()));
        QVERIFY(showsText(m_shell->window.get(), QStringLiteral("Ayşe Yılmaz")));
        QVERIFY(showsText(m_shell->window.get(), QStringLiteral("Zivezov Idar")));
        shot(m_shell->window.get(), QStringLiteral("kres_home_1280"));
    }

    void tabsSwitch_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("actions");
        QTest::newRow("wide: Çocuklar") << QSize(1280, 800) << 1 << int(KresPage::cocuklar) << "Çocuklar" << 2;
        QTest::newRow("wide: Mesajlar, bell only") << QSize(1280, 800) << 2 << int(KresPage::mesajlar) << "Mesajlar" << 1;
        QTest::newRow("wide: Finans") << QSize(900, 800) << 3 << int(KresPage::finans) << "Finans" << 2;
        QTest::newRow("wide: Ayarlar") << QSize(1280, 800) << 4 << int(KresPage::ayarlar) << "Ayarlar" << 2;
        QTest::newRow("narrow: İşlemler") << QSize(500, 800) << 2 << int(KresPage::islemler) << QString() << -1;
        QTest::newRow("narrow: Ayarlar") << QSize(500, 800) << 4 << int(KresPage::ayarlar) << QString() << -1;
    }

    void tabsSwitch()
    {
        QFETCH(QSize, size);
        QFETCH(int, index);
        QFETCH(int, page);
        QFETCH(QString, title);
        QFETCH(int, actions);
        resize(size);
        signIn();
        frame();
        const bool narrow = size.width() < 600;
        QCOMPARE(home()->isNarrow(), narrow);
        QCOMPARE(home()->shell()->destinations().size(), narrow ? 5 : 49);
        if (narrow) ShellController::instance().clearHeader();
        home()->onSelect(index);
        frame();
        QCOMPARE(int(nav().current.peek()), page);
        QCOMPARE(home()->shell()->currentIndex(), index);
        QVERIFY(RefreshRegistry::aktifAnahtar == RefreshKey(KresPage(page)));
        if (narrow) {
            // Narrow windows publish nothing: their pages draw their own bars.
            QVERIFY(!ShellController::instance().header.peek());
            return;
        }
        QCOMPARE(headerTitle(), title);
        QCOMPARE(crumbs(), (QStringList{QStringLiteral("Kreş"), title}));
        QCOMPARE(headerActionCount(), actions);
    }

    void narrowBarHasIslemlerAndWideHasMesajlar()
    {
        resize(QSize(599, 800));
        signIn();
        frame();
        QStringList labels;
        for (const NavDestination &d : home()->shell()->destinations()) labels << d.label;
        QCOMPARE(labels, (QStringList{"Ana Sayfa", "Çocuklar", "İşlemler", "Finans", "Ayarlar"}));
        QCOMPARE(home()->shell()->frame(), AdaptiveShell::Frame::mobile);
        shot(m_shell->window.get(), QStringLiteral("kres_home_500"));
        resize(QSize(600, 800));
        QCOMPARE(home()->shell()->frame(), AdaptiveShell::Frame::rail);
        labels.clear();
        for (const NavDestination &d : home()->shell()->destinations().mid(0, 5)) labels << d.label;
        QCOMPARE(labels, (QStringList{"Ana Sayfa", "Çocuklar", "Mesajlar", "Finans", "Ayarlar"}));
        for (const NavDestination &d : home()->shell()->destinations())
            QVERIFY(d.label != QStringLiteral("İşlemler"));
        // The sidebar shows them too, also after narrow and wide again (it kept the narrow five).
        resize(QSize(500, 800));
        resize(QSize(1280, 800));
        QCOMPARE(sidebarLabels().mid(0, 5), (QStringList{"Ana Sayfa", "Çocuklar", "Mesajlar", "Finans", "Ayarlar"}));
        QCOMPARE(sidebarLabels().size(), home()->shell()->destinations().size());
    }

    void pushInWideTab()
    {
        signIn();
        home()->onSelect(1);
        frame();
        push(QStringLiteral("/kres/siniflar"), QStringLiteral("Sınıflar"));
        push(QStringLiteral("/kres/siniflar"), QStringLiteral("Sınıflar"));
        QCOMPARE(stackSize(KresPage::cocuklar), 1);
        Navigator *tab = KresTabNavigator::stateOf(KresPage::cocuklar);
        QVERIFY(tab);
        QCOMPARE(tab->depth(), 2);
        // The route table's page of that name, with its breadcrumb.
        QVERIFY(qobject_cast<KresSiniflarView *>(tab->currentPage()));
        QCOMPARE(headerTitle(), QStringLiteral("Sınıflar"));
        QCOMPARE(crumbs(), (QStringList{"Kreş", "Çocuklar", "Sınıflar"}));
        // A pushed page: the badges, no page actions.
        QCOMPARE(headerActionCount(), 2);
        // The last segment is never tappable.
        QVERIFY(!ShellController::instance().header.peek()->breadcrumbs.last().onTap);

        push(QStringLiteral("/kres/veliler"), QStringLiteral("Veliler"));
        push(QStringLiteral("/kres/siniflar"), QStringLiteral("Sınıflar"));
        QCOMPARE(stackSize(KresPage::cocuklar), 3);
        QCOMPARE(tab->depth(), 4);
        QCOMPARE(crumbs(), (QStringList{"Kreş", "Çocuklar", "Sınıflar", "Veliler", "Sınıflar"}));

        // Tapping the first "Sınıflar" pops back to it.
        ShellController::instance().header.peek()->breadcrumbs[2].onTap();
        frame();
        QCOMPARE(tab->depth(), 2);
        QCOMPARE(stackSize(KresPage::cocuklar), 1);
        QCOMPARE(crumbs(), (QStringList{"Kreş", "Çocuklar", "Sınıflar"}));

        // The back action pops the top page; its entry goes after the frame, and the same
        // route opens again afterwards.
        QVERIFY(home()->handleBack());
        QCOMPARE(stackSize(KresPage::cocuklar), 1);
        frame();
        QCOMPARE(stackSize(KresPage::cocuklar), 0);
        QCOMPARE(crumbs(), (QStringList{"Kreş", "Çocuklar"}));
        push(QStringLiteral("/kres/siniflar"), QStringLiteral("Sınıflar"));
        QCOMPARE(tab->depth(), 2);

        // "Çocuklar" in the breadcrumb returns to the children list; "Kreş" goes home.
        ShellController::instance().header.peek()->breadcrumbs[1].onTap();
        frame();
        QCOMPARE(tab->depth(), 1);
        push(QStringLiteral("/kres/veliler"), QStringLiteral("Veliler"));
        ShellController::instance().header.peek()->breadcrumbs[0].onTap();
        frame();
        QCOMPARE(tab->depth(), 1);
        QCOMPARE(nav().current.peek(), KresPage::home);
        QCOMPARE(totalStackSize(), 0);

        // At a tab's root the back action leaves it to the route.
        QVERIFY(!home()->handleBack());
    }

    void otherTabsKeepTheirStacks()
    {
        signIn();
        home()->onSelect(1);
        frame();
        push(QStringLiteral("/kres/veliler"), QStringLiteral("Veliler"));
        home()->onSelect(3);
        frame();
        QCOMPARE(stackSize(KresPage::cocuklar), 1);
        QCOMPARE(KresTabNavigator::stateOf(KresPage::cocuklar)->depth(), 2);
        QCOMPARE(crumbs(), (QStringList{"Kreş", "Finans"}));
        // Choosing the current tab again returns it to its root.
        home()->onSelect(1);
        frame();
        home()->onSelect(1);
        frame();
        QCOMPARE(KresTabNavigator::stateOf(KresPage::cocuklar)->depth(), 1);
        QCOMPARE(stackSize(KresPage::cocuklar), 0);
    }

    // Every entry of the sidebar visited, then the home again: the tabs shown before the last
    // few gave up their pages and build them again when chosen.
    void visitedTabsAreReleasedButTheRecentOnes()
    {
        signIn();
        const int entries = int(home()->shell()->destinations().size());
        for (int i = 0; i < entries; ++i) {
            home()->onSelect(i);
            frame();
        }
        home()->onSelect(0);
        frame();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(nav().current.peek(), KresPage::home);
        QVERIFY(home()->tab(KresPage::home)->isBuilt());
        QCOMPARE(crumbs(), (QStringList{"Kreş", "Ana Sayfa"}));
        // The operations opened in the settings tab, shown last before the home.
        QVERIFY(home()->tab(KresPage::ayarlar)->isBuilt());
        QVERIFY(!home()->tab(KresPage::cocuklar)->isBuilt());
        QVERIFY(!home()->tab(KresPage::mesajlar)->isBuilt());
        QCOMPARE(stackSize(KresPage::cocuklar), 0);
        home()->onSelect(1);
        frame();
        QCOMPARE(nav().current.peek(), KresPage::cocuklar);
        QCOMPARE(KresTabNavigator::stateOf(KresPage::cocuklar)->depth(), 1);
        QVERIFY(KresTabNavigator::stateOf(KresPage::cocuklar)->currentPage()->isVisible());
        QCOMPARE(crumbs(), (QStringList{"Kreş", "Çocuklar"}));
    }

    void pushOnNarrowWindowOpensAFullScreenRoute()
    {
        resize(QSize(500, 800));
        signIn();
        frame();
        auto navigation = KresNav::push(home(), QStringLiteral("/kres/siniflar"), QStringLiteral("Sınıflar"));
        QVERIFY(navigation.has_value());
        m_shell->settle();
        QCOMPARE(totalStackSize(), 0);
        QCOMPARE(m_shell->route(), QStringLiteral("/kres/siniflar"));
        m_shell->navigator->back();
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/kres/home"));
    }

    void sidebarOperationOpensInTheCurrentTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("actions");
        // The income page brings its own header action (the clipboard copy) in place of the
        // tab's message badge and bell.
        QTest::newRow("from home") << 0 << 1;
        QTest::newRow("from Çocuklar") << 1 << 1;
    }

    void sidebarOperationOpensInTheCurrentTab()
    {
        QFETCH(int, tab);
        QFETCH(int, actions);
        signIn();
        home()->onSelect(tab);
        frame();
        const KresPage page = nav().current.peek();
        const int gelir = railIndexOf(QStringLiteral("Gelir"));
        QVERIFY(gelir >= 5);
        home()->shell()->destinations()[gelir].onTap();
        frame();
        QCOMPARE(stackSize(page), 1);
        QVERIFY(stacks().stackFor(page).peek().first().fromSidebar);
        QCOMPARE(home()->shell()->currentIndex(), gelir);
        QCOMPARE(headerTitle(), QStringLiteral("Gelir"));
        QCOMPARE(crumbs(), (QStringList{"Kreş", "Gelir"}));
        QCOMPARE(headerActionCount(), actions);
        QCOMPARE(KresTabNavigator::stateOf(page)->currentPage()->objectName(), QStringLiteral("kresGelirView"));

        // The same entry again returns the tab to its root and opens nothing.
        home()->shell()->destinations()[gelir].onTap();
        frame();
        QCOMPARE(KresTabNavigator::stateOf(page)->depth(), 1);
        QCOMPARE(stackSize(page), 0);

        // Another entry while one is open replaces it.
        home()->shell()->destinations()[gelir].onTap();
        frame();
        const int gider = railIndexOf(QStringLiteral("Gider"));
        home()->shell()->destinations()[gider].onTap();
        frame();
        QCOMPARE(stackSize(page), 1);
        QCOMPARE(stacks().stackFor(page).peek().first().title, QStringLiteral("Gider"));
        QCOMPARE(KresTabNavigator::stateOf(page)->depth(), 2);
    }

    void pushTitlesOfRenamedEntries_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("title");
        QTest::newRow("user hub") << "Kullanıcı Özeti" << "Kullanıcı Yönetimi";
        QTest::newRow("statistics") << "Kullanıcı İstatistikleri" << "İstatistikler";
        QTest::newRow("profile") << "Kreş Profili" << "Kreş Profili";
    }

    void pushTitlesOfRenamedEntries()
    {
        QFETCH(QString, label);
        QFETCH(QString, title);
        signIn();
        frame();
        home()->shell()->destinations()[railIndexOf(label)].onTap();
        frame();
        QCOMPARE(headerTitle(), title);
    }

    void historyStepBackNeverIndexesPastTheTabs()
    {
        signIn();
        home()->onSelect(1);
        frame();
        const int gelir = railIndexOf(QStringLiteral("Gelir"));
        home()->shell()->destinations()[gelir].onTap();
        frame();
        QCOMPARE(home()->shell()->currentIndex(), gelir);
        home()->onSelect(3);
        frame();
        QCOMPARE(nav().current.peek(), KresPage::finans);

        // Back in the history to the operation entry: it opens again where the tab is now.
        NavigationController::instance().back();
        frame();
        QCOMPARE(nav().current.peek(), KresPage::finans);
        QCOMPARE(stackSize(KresPage::finans), 1);
        QCOMPARE(stacks().stackFor(KresPage::finans).peek().first().routeName, QStringLiteral("inline:kres-gelir"));

        // On a narrow window the same index names no destination: nothing happens.
        resize(QSize(500, 800));
        home()->onSelect(gelir);
        frame();
        QCOMPARE(nav().current.peek(), KresPage::finans);
        home()->onSelect(-1);
        frame();
        QCOMPARE(nav().current.peek(), KresPage::finans);
    }

    void notificationCentreHeader()
    {
        signIn();
        nav().goBildirimler();
        frame();
        QCOMPARE(home()->shell()->currentIndex(), 0);
        QCOMPARE(headerTitle(), QStringLiteral("Bildirimler"));
        QCOMPARE(crumbs(), (QStringList{"Kreş", "Bildirimler"}));
        // Only the centre's own actions: mark all read and delete all.
        QCOMPARE(headerActionCount(), 2);
    }

    void homeActionsShowOnlyOnHome()
    {
        signIn();
        const int owner = 0;
        KresPageActions::registerActions(&owner, {HeaderAction::icon(0xE157, QStringLiteral("Düzen"), [] {})});
        frame();
        QCOMPARE(headerActionCount(), 1);
        QCOMPARE(KresPageActions::actionsFor(KresPage::cocuklar).size(), 0);
        // A page over the dashboard: no dashboard actions, but the message badge and the bell.
        push(QStringLiteral("/kres/siniflar"), QStringLiteral("Sınıflar"));
        QCOMPARE(headerActionCount(), 2);
        QCOMPARE(crumbs(), (QStringList{"Kreş", "Ana Sayfa", "Sınıflar"}));
        KresPageActions::unregister(&owner);
        QVERIFY(!KresPageActions::actionsFor(KresPage::home).isEmpty());   // the dashboard's own
    }

    // From the home tab's dashboard to a management page and back: the header keeps the message
    // badge and the bell throughout, as on every other tab.
    void homeTabPagesKeepTheBadges_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("title");
        QTest::newRow("Ön Kayıt") << "/kres/on-kayit" << "Ön Kayıt";
        QTest::newRow("Sınıflar") << "/kres/siniflar" << "Sınıflar";
        QTest::newRow("Görüşmeler") << "/kres/gorusmeler" << "Görüşmeler";
        QTest::newRow("Kreş Profili") << "/kres/profil-duzenle" << "Kreş Profili";
    }
    void homeTabPagesKeepTheBadges()
    {
        QFETCH(QString, route);
        QFETCH(QString, title);
        signIn();
        frame();
        const int dashboard = headerActionCount();
        push(route, title);
        QCOMPARE(headerTitle(), title);
        QCOMPARE(headerActionCount(), 2);
        // Back on the dashboard: its own actions again.
        QVERIFY(home()->handleBack());
        frame();
        QCOMPARE(headerActionCount(), dashboard);
    }

    // "/kres/home" opened again over the live home (a second home on top, then closed): the
    // first home's header still carries its dashboard's actions.
    void homeOpenedAgainKeepsItsActions()
    {
        signIn();
        frame();
        const int dashboard = headerActionCount();
        QVERIFY(dashboard > 0);
        m_shell->push(QStringLiteral("/kres/home"));
        frame();
        QCOMPARE(headerActionCount(), dashboard);
        m_shell->navigator->back();
        m_shell->settle();
        frame();
        QVERIFY(home());
        QCOMPARE(headerActionCount(), dashboard);
        QCOMPARE(int(KresPageActions::actionsFor(KresPage::home).size()), dashboard);
        // The first home's tabs take pages again.
        push(QStringLiteral("/kres/siniflar"), QStringLiteral("Sınıflar"));
        QCOMPARE(home()->tab(KresPage::home)->navigator()->depth(), 2);
    }

    // A page asked for from a tab on screen opens in that tab, also while another home (opened
    // inside the first one's home tab, as a notification can) holds hidden tabs of its own.
    void pagesOpenInTheTabOnScreen()
    {
        signIn();
        frame();
        push(QStringLiteral("/kres/home"), QStringLiteral("Ana Sayfa"));
        auto *inner = qobject_cast<KresHomeView *>(home()->tab(KresPage::home)->navigator()->currentPage());
        QVERIFY(inner);
        home()->onSelect(1);
        frame();
        QVERIFY(!inner->isVisible());
        // The user hub from the sidebar, then its "Ön Kayıt" shortcut.
        const int hub = railIndexOf(QStringLiteral("Kullanıcı Özeti"));
        QVERIFY(hub >= 5);
        home()->shell()->destinations()[hub].onTap();
        frame();
        Navigator *shown = home()->tab(KresPage::cocuklar)->navigator();
        QCOMPARE(shown->depth(), 2);
        QVERIFY(shown->isVisible());
        QVERIFY(click(shown->currentPage(), QStringLiteral("Ön Kayıt")));
        frame();
        QCOMPARE(shown->depth(), 3);
        QCOMPARE(shown->currentRoute(), QStringLiteral("/kres/on-kayit"));
        QCOMPARE(inner->tab(KresPage::cocuklar)->navigator()->depth(), 1);
        QCOMPARE(crumbs().last(), QStringLiteral("Ön Kayıt"));
    }

    void footerWithoutNameAndMessagesWithoutUser()
    {
        signIn(kresUser("", ""));
        frame();
        QVERIFY(showsText(m_shell->window.get(), QStringLiteral("Kreş Yöneticisi")));
        // The messages root read the user when it was built; a later sign-out shows the prompt.
        auto &auth = Di::find<KresAuthController>();
        auth.user = nullptr;
        KresMesajlarView page;
        QVERIFY(showsText(&page, QStringLiteral("Giriş gerekiyor")));
        QVERIFY(showsText(&page, QStringLiteral("Mesajları görüntülemek için lütfen giriş yapın.")));
    }

    void logoutEmptiesTheStacks()
    {
        signIn();
        home()->onSelect(1);
        frame();
        push(QStringLiteral("/kres/siniflar"), QStringLiteral("Sınıflar"));
        push(QStringLiteral("/kres/veliler"), QStringLiteral("Veliler"));
        QCOMPARE(totalStackSize(), 2);
        auto *logout = m_shell->window->findChild<QAbstractButton *>(QStringLiteral("kresLogout"));
        QVERIFY(logout);
        QCOMPARE(logout->accessibleName(), QStringLiteral("Çıkış"));
        logout->click();
        QTRY_COMPARE(m_shell->route(), AppRoutes::roleSelection);
        frame();
        QCOMPARE(totalStackSize(), 0);
        QVERIFY(!ShellController::instance().header.peek());

        signIn();
        frame();
        QCOMPARE(nav().current.peek(), KresPage::home);
        QCOMPARE(totalStackSize(), 0);
        // Every tab, opened as the user does, shows its first page only.
        const QList<KresPage> tabs = home()->tabOrder();
        for (int i = 0; i < tabs.size(); ++i) {
            home()->onSelect(i);
            frame();
            QCOMPARE(KresTabNavigator::stateOf(tabs[i])->depth(), 1);
        }
    }

    void operationsPage_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("childrenRow");
        QTest::newRow("narrow") << QSize(500, 800) << false;
        QTest::newRow("wide") << QSize(1280, 800) << true;
    }

    void operationsPage()
    {
        QFETCH(QSize, size);
        QFETCH(bool, childrenRow);
        resize(size);
        signIn();
        nav().goTo(KresPage::islemler);
        frame();
        QWidget *root = KresTabNavigator::stateOf(KresPage::islemler)->currentPage();
        QVERIFY(root);
        QStringList titles;
        for (auto *tile : root->findChildren<KresListTile *>())
            if (tile->isVisibleTo(root)) titles << tile->title();
        QCOMPARE(titles.size(), 44 + (childrenRow ? 1 : 0));
        QCOMPARE(titles.contains(QStringLiteral("Çocuklar")), childrenRow);
        QVERIFY(showsText(root, QStringLiteral("KAYIT & SINIF")));
        QVERIFY(showsText(root, QStringLiteral("İSTATİSTİKLER")));

        KresListTile *siniflar = nullptr;
        for (auto *tile : root->findChildren<KresListTile *>())
            if (tile->isVisibleTo(root) && tile->title() == QStringLiteral("Sınıflar")) siniflar = tile;
        QVERIFY(siniflar);
        QCOMPARE(siniflar->accessibleName(), QStringLiteral("Sınıflar"));
        siniflar->setFocus();
        QTest::keyClick(siniflar, Qt::Key_Return);
        m_shell->settle();
        frame();
        if (childrenRow) {
            // Inside the operations tab, not marked as from the sidebar.
            QCOMPARE(stackSize(KresPage::islemler), 1);
            QVERIFY(!stacks().stackFor(KresPage::islemler).peek().first().fromSidebar);
        } else {
            QCOMPARE(totalStackSize(), 0);
            QCOMPARE(m_shell->route(), QStringLiteral("/kres/siniflar"));
        }
    }

    void pushWithoutHomeDoesNothing()
    {
        m_shell->window->resize(1280, 800);
        QVERIFY(!KresNav::push(m_shell->window.get(), QStringLiteral("/kres/siniflar"), QStringLiteral("Sınıflar")));
        KresNav::popToRoot(KresPage::cocuklar);
        QCOMPARE(totalStackSize(), 0);
    }
};

QTEST_MAIN(tst_KresShell)
#include "tst_kres_shell.moc"
