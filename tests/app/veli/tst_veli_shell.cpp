// The parent's home shell: its entries on wide and narrow windows, which entry lights up for
// each page, sub-pages pushed into a page with their breadcrumb trail, opening routes, the
// header's actions, the back gesture and logout.
#include "support/page_fixture.h"
#include "support/shell_probe.h"

#include "app/core/shell/shell_controller.h"
#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "app/modules/mesajlasma/views/sohbet_detay_view.h"
#include "app/modules/mesajlasma/views/sohbetler_view.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/veli/veli_routes.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/controllers/veli_dashboard_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "app/modules/veli/navigation/veli_routes.h"
#include "app/modules/veli/views/veli_home_view.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using namespace ShellProbe;

namespace {

// The login reply's user record. The id 21 is used again in mesajDetayKapaninca to build the
// controller's tag, so the two must change together; the names can be emptied for
// isimsizKullanici.
boost::json::object veliUser(const char *ad = "Elif", const char *soyad = "Kaya")
{
    return boost::json::object{{"id", 21},           {"role", "veli"}, {"email", "veli@demo.zivezov"},
                               {"phone", nullptr},    {"ad", ad},       {"soyad", soyad},
                               {"foto_url", nullptr}, {"kres_id", 1},   {"aktif", 1}};
}

VeliNavController &nav() { return Di::find<VeliNavController>(); }
// A single instance that outlives the shell of each test, which is why cleanup() has to empty it.
VeliTabNav &tabs() { return VeliTabNav::instance(); }

// Routes of the sub-pages open above a page's root, lowest first. The root has no crumb, so a page
// at its root gives an empty list. Each route carries its "#" and running number.
QStringList crumbRoutes(VeliPage page)
{
    QStringList out;
    for (const VeliCrumb &c : tabs().crumbsOf(page).peek()) out << c.route;
    return out;
}

// A minimal sub-page without a parent; it is built when the navigator asks for it. Plain text
// keeps a title from being read as markup.
QWidget *labelPage(const QString &text)
{
    auto *w = new QLabel(text);
    w->setTextFormat(Qt::PlainText);
    return w;
}

} // namespace

// Each test, and each row of a test with a _data function, gets its own shell that starts on the
// role selection and signs in by itself. The crumb counter is not restarted for them, so tests
// compare numbers relative to seq().
class tst_VeliShell : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }
    // The cast gives null while another page is on top, such as the role selection or a chat
    // opened over the shell, so it is used only once the home is the current page.
    VeliHomeView *home() const { return qobject_cast<VeliHomeView *>(m_shell->page()); }

    // Takes the shell from the role selection to the home through a real login against the fake
    // backend. The window keeps the size it has, so a test for a narrow layout resizes it first.
    void signInVeli(const boost::json::object &user = veliUser())
    {
        auto &auth = Di::put(std::make_shared<VeliAuthController>(), {.permanent = true});
        // This reply serves one login only. The empty child list below it lets the parent's pages
        // load without any child.
        fake().on("POST", "auth/login", FakeBackend::Reply::ok(boost::json::object{{"token", "tok-veli"}, {"user", user}}))
            .times(1);
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(boost::json::object{{"cocuklar", boost::json::array{}}}));
        // Runs the event loop until the login coroutine has finished, so the state can be checked
        // on the next line.
        QCoro::waitFor(auth.login(QStringLiteral("veli@demo.zivezov"), QStringLiteral("demo1234")));
        QVERIFY(auth.isAuthed());
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/veli/home"));
        QVERIFY(home());
    }

    // VeliNav::push() is not told a page, so the wanted one is chosen first and given a frame to
    // appear. Choosing the page already shown does not take it back to its root, which lets
    // repeated calls stack sub-pages.
    void push(VeliPage page, const QString &route, const QString &title)
    {
        nav().goTo(page);
        frame();
        // The title is captured by value, so the builder has its own copy whenever it is run.
        auto navigation = VeliNav::push(home(), [title] { return labelPage(title); }, route, title);
        Q_UNUSED(navigation)
        frame();
    }

    void resize(QSize size)
    {
        m_shell->window->resize(size);
        frame();
    }

private Q_SLOTS:
    // Runs once before the first test, unlike init(), which runs before each test and data row.
    void initTestCase() { initSession(); }

    void init()
    {
        m_shell = openRoleSelection();
    }

    // Order matters here: the pending theme clears must have run before the shell goes, and the
    // tab state is cleared last, after the pages that use it are gone. Crumbs left over would
    // otherwise show up in the next test.
    void cleanup()
    {
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        VeliPageActions::unregister();
        m_shell.reset();
        tabs().clearAll();
    }

    void girisSonrasiAnaSayfa()
    {
        signInVeli();
        frame();
        QCOMPARE(nav().page.peek(), VeliPage::home);
        // The wide window lists 35 entries with the home first; the narrow one, in
        // vurgulananGiris, has 5.
        QCOMPARE(home()->shell()->destinations().size(), 35);
        QCOMPARE(home()->shell()->currentIndex(), 0);
        QCOMPARE(headerTitle(), QStringLiteral("Ana Sayfa"));
        // The trail begins with the role and continues with the page's title, so the page itself
        // is index 1 and its first sub-page index 2.
        QCOMPARE(crumbs(), (QStringList{QStringLiteral("Veli"), QStringLiteral("Ana Sayfa")}));
        // The home page shows only the dashboard's own actions.
        QCOMPARE(headerActionCount(), 3);
        QVERIFY(showsText(m_shell->window.get(), QStringLiteral("Elif Kaya")));
        QVERIFY(showsText(m_shell->window.get(), QStringLiteral("Veli Paneli")));
        shot(m_shell->window.get(), QStringLiteral("veli_home_1280"));
    }

    // A chat opened as a route of its own over the shell (as a notification opens it) and
    // closed again leaves the messages page's controller in place; a controller the chat's
    // route made itself goes with it.
    void mesajDetayKapaninca_data()
    {
        QTest::addColumn<bool>("mesajlarAcik");
        QTest::newRow("messages page shown first: kept") << true;
        QTest::newRow("only the chat: removed with it") << false;
    }
    // Both rows do the same with the chat; they differ only in who created the controller. Whoever
    // made it decides whether it outlives the chat's route.
    void mesajDetayKapaninca()
    {
        QFETCH(bool, mesajlarAcik);
        fake().on("GET", "ortak/mesajlasma.php", FakeBackend::Reply::ok(boost::json::array{}));
        fake().on("POST", "ortak/mesajlasma.php", FakeBackend::Reply::ok());
        signInVeli();
        // The controller is registered under a tag made from the role and the user's id, so
        // lookups without this tag would not find the same one.
        const QString tag = MesajlasmaController::etiket(QStringLiteral("veli"), 21);
        if (mesajlarAcik) {
            nav().goMesajlar();
            frame();
            // Confirms that the messages page has registered the controller before the chat opens;
            // otherwise this row would test the same case as the other.
            QVERIFY(Di::isRegistered<MesajlasmaController>(tag));
        }
        const auto before = Di::findShared<MesajlasmaController>(tag);
        m_shell->push(AppRoutes::veliMesajDetay, QVariantMap{{QStringLiteral("sohbet_id"), 42}});
        m_shell->settle();
        QCOMPARE(m_shell->route(), AppRoutes::veliMesajDetay);
        auto *detay = m_shell->page()->findChild<SohbetDetayView *>();
        QVERIFY(detay);
        QVERIFY(click(detay, QStringLiteral("Geri")));
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/veli/home"));
        m_shell->settle();
        const auto after = Di::findShared<MesajlasmaController>(tag);
        if (mesajlarAcik) {
            QVERIFY(after);
            // The same instance must still be registered, not an equal new one. That alone does
            // not show that it works, so being closed is checked separately.
            QCOMPARE(after, before);
            QVERIFY(!after->isClosed());
            // The messages page still lists through it.
            QVERIFY(home()->findChild<SohbetlerView *>());
        } else {
            QVERIFY(!after);
        }
    }

    // The narrow bar has too few entries for each page, so a page without its own lights up a
    // related one: the password page gives "Ayarlar" and payments "İşlemler". In the wide list
    // payments has its own entry, while the operations page has none and falls to "Ana Sayfa".
    // Pages are stored as int to fit a plain column type.
    void vurgulananGiris_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("label");
        QTest::newRow("narrow gorusmelerim") << 500 << int(VeliPage::gorusmelerim) << "Mesajlar";
        QTest::newRow("narrow sifre") << 500 << int(VeliPage::sifre) << "Ayarlar";
        QTest::newRow("narrow odemeler") << 500 << int(VeliPage::odemeler) << "İşlemler";
        QTest::newRow("narrow gunSonu") << 500 << int(VeliPage::gunSonu) << "İşlemler";
        QTest::newRow("narrow bildirimAyarlari") << 500 << int(VeliPage::bildirimAyarlari) << "Mesajlar";
        QTest::newRow("wide islemler") << 1280 << int(VeliPage::islemler) << "Ana Sayfa";
        QTest::newRow("wide odemeler") << 1280 << int(VeliPage::odemeler) << "Ödemeler";
        QTest::newRow("wide kullanimKilavuzu") << 1280 << int(VeliPage::kullanimKilavuzu) << "Kılavuz";
    }

    void vurgulananGiris()
    {
        QFETCH(int, width);
        QFETCH(int, page);
        QFETCH(QString, label);
        // Done before signing in, so that the home is built at this width from the start.
        resize(QSize(width, 800));
        signInVeli();
        frame();
        // 600 is the first wide width; the rows lie clearly on either side with 500 and 1280.
        QCOMPARE(home()->isNarrow(), width < 600);
        QCOMPARE(home()->shell()->destinations().size(), width < 600 ? 5 : 35);
        nav().goTo(VeliPage(page));
        frame();
        const int index = home()->shell()->currentIndex();
        QCOMPARE(home()->shell()->destinations().at(index).label, label);
    }

    void yerSatirlariRotasiz()
    {
        // The home page and the operations page are rows of their place only: no name, the
        // home page's route and the empty one included, reaches them.
        const ShellTable &table = VeliRoutes::table();
        // rootOf() finds a row by page and find() by route. These two rows have an empty route, so
        // they can be reached only in the first way.
        for (VeliPage page : {VeliPage::home, VeliPage::islemler}) {
            const ShellRoute *row = table.rootOf(int(page));
            QVERIFY(row);
            QCOMPARE(row->kind, ShellRoute::Kind::placeOnly);
            QVERIFY(row->route.isEmpty());
        }
        // The rows above do store an empty route, so a plain comparison would match them here; an
        // empty name must still find nothing.
        QVERIFY(!table.find(QString()));
        QVERIFY(!table.find(AppRoutes::veliHome));
        QVERIFY(!table.find(QStringLiteral("islemler")));

        // The home page's root opens with its binding run: the dashboard finds its controller.
        QVERIFY(!Di::isRegistered<VeliDashboardController>());
        signInVeli();
        frame();
        QVERIFY(Di::isRegistered<VeliDashboardController>());
        QVERIFY(tabs().navigatorOf(VeliPage::home)->findChild<QWidget *>(QStringLiteral("veliDashboardView")));

        // The operations page opens by choosing its entry in the narrow window's bar.
        resize(QSize(500, 800));
        QVERIFY(home()->isNarrow());
        // onSelect() takes the position in the list of entries, not the page's number, so the
        // position is looked up for the current layout.
        home()->onSelect(int(home()->entryPages().indexOf(VeliPage::islemler)));
        frame();
        QCOMPARE(nav().page.peek(), VeliPage::islemler);
        QVERIFY(tabs().navigatorOf(VeliPage::islemler)->findChild<QWidget *>(QStringLiteral("veliIslemlerView")));
    }

    // Depth counts the root, so one pushed sub-page makes 2. After a visit to the home, choosing
    // the payments entry must bring the depth back to 1 and drop the crumb as well; navigator and
    // trail have to stay in step.
    void girisSecimiKokeDoner()
    {
        signInVeli();
        push(VeliPage::odemeler, QStringLiteral("odeme/3"), QStringLiteral("Ekim"));
        QCOMPARE(tabs().navigatorOf(VeliPage::odemeler)->depth(), 2);
        nav().goTo(VeliPage::home);
        frame();
        // Selecting the payments entry returns that page to its root.
        const int index = int(home()->entryPages().indexOf(VeliPage::odemeler));
        home()->onSelect(index);
        frame();
        QCOMPARE(nav().page.peek(), VeliPage::odemeler);
        QCOMPARE(tabs().navigatorOf(VeliPage::odemeler)->depth(), 1);
        QVERIFY(tabs().crumbsOf(VeliPage::odemeler).peek().isEmpty());
    }

    void breadcrumbIzi()
    {
        signInVeli();
        push(VeliPage::gunSonu, QStringLiteral("p"), QStringLiteral("p"));
        push(VeliPage::gunSonu, QStringLiteral("q"), QStringLiteral("q"));
        push(VeliPage::gunSonu, QStringLiteral("r"), QStringLiteral("r"));
        frame();
        // Three pushes give five crumbs: the role, the page and p, q, r. The header's title
        // follows the last of them.
        QCOMPARE(crumbs(), (QStringList{QStringLiteral("Veli"), QStringLiteral("Gün Sonu"), QStringLiteral("p"),
                                        QStringLiteral("q"), QStringLiteral("r")}));
        QCOMPARE(headerTitle(), QStringLiteral("r"));
        // Tapping p goes back to p's page.
        ShellController::instance().header.peek()->breadcrumbs.at(2).onTap();
        frame();
        // Crumb 2 was p, so q and r are removed: the depth falls from 4 to 2 and one sub-page
        // crumb is left.
        QCOMPARE(tabs().navigatorOf(VeliPage::gunSonu)->depth(), 2);
        QCOMPARE(tabs().crumbsOf(VeliPage::gunSonu).peek().size(), 1);
        QCOMPARE(headerTitle(), QStringLiteral("p"));
        // "Gün Sonu" goes to the root; "Veli" goes home.
        ShellController::instance().header.peek()->breadcrumbs.at(1).onTap();
        frame();
        QCOMPARE(tabs().navigatorOf(VeliPage::gunSonu)->depth(), 1);
        QCOMPARE(crumbs(), (QStringList{QStringLiteral("Veli"), QStringLiteral("Gün Sonu")}));
        push(VeliPage::gunSonu, QStringLiteral("s"), QStringLiteral("s"));
        // The role crumb does two things, both checked below: it shows the home and returns the
        // page that was left to its root.
        ShellController::instance().header.peek()->breadcrumbs.at(0).onTap();
        frame();
        QCOMPARE(nav().page.peek(), VeliPage::home);
        QCOMPARE(tabs().navigatorOf(VeliPage::gunSonu)->depth(), 1);
    }

    void ayniRotaIkiKezItilmez()
    {
        signInVeli();
        // The counter goes on across tests, so the expected numbers are offsets from its value
        // here.
        const int start = tabs().seq();
        push(VeliPage::cocuklarim, QStringLiteral("cocuk/5"), QStringLiteral("Ada"));
        push(VeliPage::cocuklarim, QStringLiteral("cocuk/5"), QStringLiteral("Ada"));
        QCOMPARE(tabs().navigatorOf(VeliPage::cocuklarim)->depth(), 2);
        // The second push of the route already on top is dropped, so there is one crumb, with
        // number start + 1.
        QCOMPARE(crumbRoutes(VeliPage::cocuklarim), QStringList{QStringLiteral("cocuk/5#%1").arg(start + 1)});
        tabs().maybePop(VeliPage::cocuklarim);
        frame();
        QVERIFY(crumbRoutes(VeliPage::cocuklarim).isEmpty());
        push(VeliPage::cocuklarim, QStringLiteral("cocuk/5"), QStringLiteral("Ada"));
        QCOMPARE(tabs().navigatorOf(VeliPage::cocuklarim)->depth(), 2);
        // Another page shares the counter.
        push(VeliPage::odemeler, QStringLiteral("y"), QStringLiteral("y"));
        // The dropped push used no number and the pop gave none back: the two accepted pushes of
        // the child page took start + 1 and start + 2, so this one, on another page, gets start +
        // 3.
        QCOMPARE(crumbRoutes(VeliPage::odemeler), QStringList{QStringLiteral("y#%1").arg(start + 3)});
    }

    // Only a repeat of the sub-page on top is refused. With b in between, a may be opened again,
    // and the number tells its two crumbs apart: a, b, a become s + 1, s + 2, s + 3, at depth 4
    // with the root.
    void abaUcKirinti()
    {
        signInVeli();
        const int s = tabs().seq();
        push(VeliPage::gunSonu, QStringLiteral("a"), QStringLiteral("a"));
        push(VeliPage::gunSonu, QStringLiteral("b"), QStringLiteral("b"));
        push(VeliPage::gunSonu, QStringLiteral("a"), QStringLiteral("a"));
        QCOMPARE(crumbRoutes(VeliPage::gunSonu), (QStringList{QStringLiteral("a#%1").arg(s + 1), QStringLiteral("b#%1").arg(s + 2),
                                                             QStringLiteral("a#%1").arg(s + 3)}));
        QCOMPARE(tabs().navigatorOf(VeliPage::gunSonu)->depth(), 4);
    }

    // Starting from crumbs a and b at depth 3, index 0 keeps a and removes b, leaving depth 2. An
    // index outside the list, below or above, goes to the root and does not fail.
    void kirintiyaDonus_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("left");
        QTest::newRow("0") << 0 << 2 << 1;
        QTest::newRow("-1: root") << -1 << 1 << 0;
        QTest::newRow("5: root") << 5 << 1 << 0;
    }

    void kirintiyaDonus()
    {
        QFETCH(int, index);
        QFETCH(int, depth);
        QFETCH(int, left);
        signInVeli();
        push(VeliPage::gunSonu, QStringLiteral("a"), QStringLiteral("a"));
        push(VeliPage::gunSonu, QStringLiteral("b"), QStringLiteral("b"));
        tabs().popToCrumb(VeliPage::gunSonu, index);
        frame();
        QCOMPARE(tabs().navigatorOf(VeliPage::gunSonu)->depth(), depth);
        QCOMPARE(int(tabs().crumbsOf(VeliPage::gunSonu).peek().size()), left);
    }

    // A route in the table only changes the page inside the shell, so the shell's own route stays
    // at the home. The match is exact: the closing slash is enough to make the third route
    // unknown.
    void rotaAcma()
    {
        signInVeli();
        VeliNav::open(home(), QStringLiteral("/bildirimler"));
        frame();
        QCOMPARE(nav().page.peek(), VeliPage::bildirimler);
        QCOMPARE(m_shell->route(), QStringLiteral("/veli/home"));
        VeliNav::open(home(), QStringLiteral("/veli/odemeler"));
        frame();
        QCOMPARE(nav().page.peek(), VeliPage::odemeler);
        // Not in the table: opened over the whole shell.
        VeliNav::open(home(), QStringLiteral("/veli/odemeler/"));
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/veli/odemeler/"));
    }

    // The expected texts are tooltips in the order shown in the header, and the order counts as
    // well.
    void baslikEylemleri_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("home: the dashboard's") << int(VeliPage::home)
                                               << QStringList{QStringLiteral("Bildirimler"), QStringLiteral("Mesajlar"),
                                                              QStringLiteral("Etkinlik Takvimi")};
        QTest::newRow("bildirimler: the centre's") << int(VeliPage::bildirimler)
                                                   << QStringList{QStringLiteral("Hepsini okundu işaretle"),
                                                                  QStringLiteral("Tümünü sil")};
        QTest::newRow("mesajlar: bell only") << int(VeliPage::mesajlar) << QStringList{QStringLiteral("Bildirimler")};
        QTest::newRow("odemeler") << int(VeliPage::odemeler)
                                  << QStringList{QStringLiteral("Mesajlar"), QStringLiteral("Bildirimler")};
    }

    void baslikEylemleri()
    {
        QFETCH(int, page);
        QFETCH(QStringList, actions);
        signInVeli();
        nav().goTo(VeliPage(page));
        frame();
        QStringList shown;
        QWidget holder;
        QList<QAbstractButton *> buttons;
        for (const HeaderAction &a : ShellController::instance().header.peek()->actions) {
            // A header action is a recipe for a button and not the button itself, so one is built
            // here for inspection. The holder is its parent and destroys it at the end of the
            // test.
            auto *b = qobject_cast<QAbstractButton *>(a.create(&holder));
            QVERIFY(b);
            shown << b->toolTip();
            buttons << b;
        }
        QCOMPARE(shown, actions);
        // The first button on the payments page is "Mesajlar"; pressing it shows that the action
        // is connected and not merely labelled.
        if (page == int(VeliPage::odemeler)) {
            buttons.first()->click();
            QCOMPARE(nav().page.peek(), VeliPage::mesajlar);
        }
    }

    // Going back has three stages: first the sub-page closes and its page stays, then a page at
    // its root gives way to the home, and at the home false tells the caller that nothing was left
    // to undo.
    void geriHareketi()
    {
        signInVeli();
        push(VeliPage::odemeler, QStringLiteral("x"), QStringLiteral("x"));
        QVERIFY(home()->handleBack());
        frame();
        QCOMPARE(tabs().navigatorOf(VeliPage::odemeler)->depth(), 1);
        QCOMPARE(nav().page.peek(), VeliPage::odemeler);
        QVERIFY(home()->handleBack());
        QCOMPARE(nav().page.peek(), VeliPage::home);
        QVERIFY(!home()->handleBack());
    }

    // Every entry visited, then the home again: only the home and the pages shown last before
    // it keep their tabs built; the home, built again, brings its dashboard's actions back.
    void gezilenSayfalarBirakilir()
    {
        signInVeli();
        frame();
        // Taken from the shell, so the loop keeps covering the whole list when entries are added
        // or removed.
        const int entries = int(home()->shell()->destinations().size());
        for (int i = 0; i < entries; ++i) {
            home()->onSelect(i);
            frame();
        }
        home()->onSelect(0);
        frame();
        // Objects released with deleteLater() live on until their delete events are delivered.
        // Sending these now means the count below does not include tabs that are already on their
        // way out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int built = 0;
        // Counts over all the parent's pages and not just the entries, so a page left built
        // without an entry would be noticed too.
        for (VeliPage p : VeliPages::all()) built += home()->tab(p)->isBuilt() ? 1 : 0;
        QCOMPARE(built, 1 + ShellKeeper::recentKept);
        QVERIFY(home()->tab(VeliPage::home)->isBuilt());
        QCOMPARE(crumbs(), (QStringList{QStringLiteral("Veli"), QStringLiteral("Ana Sayfa")}));
        QCOMPARE(headerActionCount(), 3);
    }

    // With first and last name both empty the home must still open, show "Veli" and build the
    // sidebar's footer.
    void isimsizKullanici()
    {
        signInVeli(veliUser("", ""));
        frame();
        QVERIFY(showsText(m_shell->window.get(), QStringLiteral("Veli")));
        auto *footer = m_shell->window->findChild<QWidget *>(QStringLiteral("veliSidebarFooter"));
        QVERIFY(footer);
    }

    void cikisKirintilariSiler()
    {
        signInVeli();
        push(VeliPage::gunSonu, QStringLiteral("a"), QStringLiteral("a"));
        // Read after the push, so it holds the number that a used. Logging out must clear the
        // crumbs but leave the counter alone; crumbs of a later sign-in then do not repeat earlier
        // numbers.
        const int s = tabs().seq();
        QVERIFY(click(m_shell->window.get(), QStringLiteral("Çıkış")));
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/role-selection"));
        QVERIFY(tabs().crumbsOf(VeliPage::gunSonu).peek().isEmpty());
        QCOMPARE(tabs().seq(), s);
    }
};

// Supplies main() and runs the slots above. The .moc file has to follow the class, as its
// generated code needs the full declaration.
QTEST_MAIN(tst_VeliShell)
#include "tst_veli_shell.moc"
