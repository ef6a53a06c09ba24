// The teacher home: the content-route table and its argument readers, the areas of the pages
// with their stacks, the header and breadcrumb they publish, pushing inside an area or as a
// global route, Escape and back, and the menu on wide and narrow windows.
#include "support/page_fixture.h"
#include "support/shell_probe.h"

#include "app/core/a11y/text_scaler_scope.h"
#include "app/core/refresh/refresh_registry.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"
#include "app/modules/ogretmen/views/ogretmen_home_view.h"
#include "app/modules/ogretmen/widgets/ogretmen_cocuk_secim_listesi.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/services/aktivite_takip_service.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <boost/json.hpp>
#include "app/routes/core/app_routes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace PageFixture;
using namespace ShellProbe;

namespace {

// A page that shows the arguments it was built for.
class ProbePage : public QLabel {
public:
    // The label reads path, a bar and the class id, so a test can check from one string which page
    // was built and for what: "/ogretmen/yoklama|5". Arguments without a usable class give 0.
    explicit ProbePage(const QString &path, const QVariant &args) : QLabel()
    {
        setObjectName(QStringLiteral("probe"));
        setTextFormat(Qt::PlainText);
        setText(path + QLatin1Char('|') + QString::number(parseSinifIdArg(args)));
        setAccessibleName(QStringLiteral("probe ") + path);
    }
};

// A page with a field to type a draft into.
class DraftPage : public QWidget {
public:
    // Gives the draft test a real field to type into, found by the object name "draft"; the
    // arguments of the route are not used.
    DraftPage()
    {
        setObjectName(QStringLiteral("draftPage"));
        auto *l = new QVBoxLayout(this);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("draft"));
        l->addWidget(edit);
    }
};

// Registers a probe page for a path for the length of a test, and puts back what was there.
class ProbeRegistration {
public:
    // path must already have a row, because the result of find() is dereferenced at once. The old
    // builder and binding are copied before setPage() replaces them. Tests create the probe before
    // the page is opened, so that the area builds the probe and not the real page.
    explicit ProbeRegistration(const QString &path, bool draft = false) : m_path(path)
    {
        const OgretmenContentRoute *row = OgretmenContentRoutes::find(path);
        m_builder = row->page;
        m_binding = row->binding;
        if (draft)
            OgretmenContentRoutes::table().setPage(path, [](const QVariant &) -> QWidget * { return new DraftPage; });
        else
            OgretmenContentRoutes::table().setPage(path, [path](const QVariant &a) { return new ProbePage(path, a); });
    }
    // The route table outlives a single test, so a probe left in it would be built by later tests.
    // Putting back both the builder and the binding returns the row to its earlier state.
    ~ProbeRegistration() { OgretmenContentRoutes::table().setPage(m_path, m_builder, m_binding); }

private:
    QString m_path;
    OgretmenContentRoute::Builder m_builder;
    std::function<void()> m_binding;
};

} // namespace

class tst_OgretmenShell : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;

    // Null when the page on top is not the teacher home, for example after a narrow window has
    // opened a route of its own.
    OgretmenHomeView *home() const { return qobject_cast<OgretmenHomeView *>(m_shell->page()); }
    OgretmenNavController &nav() { return Di::find<OgretmenNavController>(); }

    // Brings the window to rest after a navigation: the shell's frame first, then the end of the
    // active area's transition, then four rounds of events for work that earlier rounds post. The
    // call is qualified because this method hides the function of the same name and would
    // otherwise call itself.
    void frame()
    {
        ShellProbe::frame();
        if (Navigator *n = OgretmenContentNav::_activeNavigator()) n->finishTransition();
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }

    // Signs in and checks that the home is on top. The checks return only from this helper, so
    // after a failure the calling test still runs on.
    void openHome()
    {
        QVERIFY(signIn(QStringLiteral("ogretmen")));
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/ogretmen/home"));
        QVERIFY(home());
        frame();
    }

    // Goes through the content navigation and lets it choose between the current area and a global
    // route. The returned object is kept in a local until frame() is done.
    void push(const QString &path, const QVariant &args = {})
    {
        auto navigation = OgretmenContentNav::push(home(), path, args);
        Q_UNUSED(navigation)
        frame();
    }

    // Number of pages in one area's stack, its root included: 1 is the root alone, 2 is one page
    // pushed over it. An area without a navigator gives 0.
    int depth(OgretmenPage page)
    {
        Navigator *n = OgretmenContentNav::_navigatorOf(page);
        return n ? n->depth() : 0;
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }

    void init()
    {
        m_shell = openRoleSelection();
    }

    void cleanup()
    {
        // Waits for the pending theme clears while the shell still exists, so none of them runs
        // after it is gone.
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        m_shell.reset();
    }

    // ---- the table ------------------------------------------------------------------------

    void tableHoldsEveryTeacherPath()
    {
        const QStringList paths = OgretmenContentRoutes::paths();
        QCOMPARE(paths.size(), 41);
        QCOMPARE(paths.first(), QStringLiteral("/bildirimler"));
        QCOMPARE(paths.last(), QStringLiteral("/ogretmen/yoklama"));
        // The set drops duplicates, so 41 here as well as in the list means that no path occurs
        // twice.
        QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), 41);
        // Every page's root has a row, and every path but the operations menu's is a global route.
        for (OgretmenPage p : OgretmenPages::all()) QVERIFY(OgretmenContentRoutes::contains(OgretmenPages::rootPath(p)));
        // Four paths are passed over. Of these only "ogretmen.islemler" is checked below to have
        // no global route; the test makes no statement about the other three.
        for (const QString &p : paths) {
            if (p == QLatin1String("ogretmen.islemler") || p == QLatin1String("/bildirimler")
                || p == QLatin1String("/ogretmen/mesajlar") || p == QLatin1String("/akis-olustur"))
                continue;
            QVERIFY2(Router::hasRoute(p), qPrintable(p));
        }
        QVERIFY(!Router::hasRoute(QStringLiteral("ogretmen.islemler")));
    }

    void lookupIsExact_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("found");
        // Paths are compared whole: a query part is not cut off and the case must match. The
        // operations menu's root is a row although it has no leading slash.
        QTest::newRow("row") << "/ogretmen/sinifim" << true;
        QTest::newRow("query part") << "/ogretmen/sinifim?x=1" << false;
        QTest::newRow("case") << "/Ogretmen/sinifim" << false;
        QTest::newRow("other role") << "/kres/home" << false;
        QTest::newRow("operations root") << "ogretmen.islemler" << true;
    }

    void lookupIsExact()
    {
        QFETCH(QString, path);
        QFETCH(bool, found);
        QCOMPARE(OgretmenContentRoutes::contains(path), found);
    }

    void setPageRefusesUnknownPaths()
    {
        // setPage() only changes a row that exists; for an unknown path it returns false and adds
        // none.
        QVERIFY(!OgretmenContentRoutes::table().setPage(QStringLiteral("/ogretmen/yok"), [](const QVariant &) { return new QWidget; }));
        QVERIFY(!OgretmenContentRoutes::contains(QStringLiteral("/ogretmen/yok")));
    }

    void parseSinifId_data()
    {
        QTest::addColumn<QVariant>("args");
        QTest::addColumn<int>("expected");
        // Only a number under "sinif_id" counts; the other cases give 0, which stands for no
        // class. The text "7" is not converted, and 7.9 is cut to 7, not rounded to 8.
        QTest::newRow("nothing") << QVariant() << 0;
        QTest::newRow("list") << QVariant(QVariantList{7}) << 0;
        QTest::newRow("map without key") << QVariant(QVariantMap{{"id", 3}}) << 0;
        QTest::newRow("digits as text") << QVariant(QVariantMap{{"sinif_id", "7"}}) << 0;
        QTest::newRow("null value") << QVariant(QVariantMap{{"sinif_id", QVariant()}}) << 0;
        QTest::newRow("integer") << QVariant(QVariantMap{{"sinif_id", 7}}) << 7;
        QTest::newRow("7.9 truncated") << QVariant(QVariantMap{{"sinif_id", 7.9}}) << 7;
        QTest::newRow("long long") << QVariant(QVariantMap{{"sinif_id", qlonglong(12)}}) << 12;
    }

    void parseSinifId()
    {
        QFETCH(QVariant, args);
        QFETCH(int, expected);
        QCOMPARE(parseSinifIdArg(args), expected);
    }

    void childLabel_data()
    {
        QTest::addColumn<QVariant>("args");
        QTest::addColumn<QString>("label");
        // Missing and blank parts are dropped before the names are joined, so a lone surname gives
        // "Kaya" without a leading space. If nothing is left, the fixed label "Çocuk Detayı" is
        // used.
        QTest::newRow("no map") << QVariant() << "Çocuk Detayı";
        QTest::newRow("blank name") << QVariant(QVariantMap{{"ad", " "}, {"soyad", ""}}) << "Çocuk Detayı";
        QTest::newRow("first name only") << QVariant(QVariantMap{{"ad", "Elif"}}) << "Elif";
        QTest::newRow("both") << QVariant(QVariantMap{{"ad", "Elif"}, {"soyad", "Kaya"}}) << "Elif Kaya";
        QTest::newRow("surname only") << QVariant(QVariantMap{{"soyad", "Kaya"}}) << "Kaya";
    }

    void childLabel()
    {
        QFETCH(QVariant, args);
        QFETCH(QString, label);
        QCOMPARE(OgretmenContentRoutes::find(QStringLiteral("/ogretmen/cocuk-detay"))->labelFor(args), label);
    }

    void argMapIsNeverAbsent()
    {
        // Arguments that are no map are read as an empty map, so callers can look up keys without
        // checking the type.
        QVERIFY(ogretmenArgMap(QVariant()).isEmpty());
        QVERIFY(ogretmenArgMap(QVariant(QStringLiteral("x"))).isEmpty());
        QCOMPARE(ogretmenArgMap(QVariant(QVariantMap{{"id", 3}})).value("id").toInt(), 3);
    }

    // ---- the home -------------------------------------------------------------------------

    void loginOpensTheHomeOnItsFirstPage()
    {
        openHome();
        QCOMPARE(nav().page.peek(), OgretmenPage::home);
        // 24 entries belong to the wide window; narrowWindowsOpenGlobalRoutes() finds 5 at a width
        // of 500.
        QCOMPARE(home()->shell()->destinations().size(), 24);
        QCOMPARE(home()->shell()->currentIndex(), 0);
        QCOMPARE(headerTitle(), QStringLiteral("Ana Sayfa"));
        QCOMPARE(crumbs(), (QStringList{QStringLiteral("Öğretmen"), QStringLiteral("Ana Sayfa")}));
        QCOMPARE(home()->footerName(), QStringLiteral("Murat Demir"));
        // Only the home's area exists; the others are built when first shown.
        QVERIFY(home()->area(OgretmenPage::home));
        QVERIFY(!home()->area(OgretmenPage::sinifim));
    }

    void textScaleIsClamped_data()
    {
        QTest::addColumn<double>("outer");
        QTest::addColumn<double>("inner");
        // The factor is held between 0.85 and 1.3: 2.0 comes down to 1.3, 0.5 goes up to 0.85, and
        // 1.1 passes unchanged.
        QTest::newRow("2.0 is 1.3") << 2.0 << 1.3;
        QTest::newRow("0.5 is 0.85") << 0.5 << 0.85;
        QTest::newRow("1.1 stays") << 1.1 << 1.1;
    }

    void textScaleIsClamped()
    {
        QFETCH(double, outer);
        QFETCH(double, inner);
        openHome();
        TextScale::setFactor(home(), outer);
        auto *scope = home()->findChild<TextScalerScope *>();
        QVERIFY(scope);
        QCOMPARE(scope->factor(), inner);
    }

    void unregisteredRowShowsNotFound()
    {
        openHome();
        const OgretmenContentRoute *row = OgretmenContentRoutes::find(QStringLiteral("/ogretmen/toplanti"));
        QVERIFY(row);
        // The case needs a row without a page builder; once the meetings page has one, there is
        // nothing to check here.
        if (row->page) QSKIP("the meetings page is registered");
        push(QStringLiteral("/ogretmen/toplanti"));
        QVERIFY(showsText(OgretmenContentNav::_activeNavigator()->currentPage(), QStringLiteral("Sayfa bulunamadı")));
        // A row without a page still gets its breadcrumb; "Geri", the page's own actions and
        // the bell are shown.
        QCOMPARE(crumbs().last(), QStringLiteral("Toplantılar"));
        QCOMPARE(header()->actions.size(), 2 + int(OgretmenPageActions::actionsFor(OgretmenPage::home).size()));
    }

    void pushInsideTheCurrentArea()
    {
        ProbeRegistration probe(QStringLiteral("/ogretmen/yoklama"));
        openHome();
        // At the root the header holds the page's own actions and the bell, hence 1 + own. A
        // pushed page adds "Geri", which makes 2 + own below.
        QCOMPARE(header()->actions.size(), 1 + int(OgretmenPageActions::actionsFor(OgretmenPage::home).size()));
        push(QStringLiteral("/ogretmen/yoklama"), QVariantMap{{"sinif_id", 5}});
        QCOMPARE(depth(OgretmenPage::home), 2);
        QCOMPARE(crumbs(), (QStringList{"Öğretmen", "Ana Sayfa", "Yoklama"}));
        QCOMPARE(headerTitle(), QStringLiteral("Yoklama"));
        // The sidebar stays on the home page.
        QCOMPARE(home()->shell()->currentIndex(), 0);
        QCOMPARE(nav().page.peek(), OgretmenPage::home);
        auto *page = qobject_cast<QLabel *>(OgretmenContentNav::_activeNavigator()->currentPage());
        QVERIFY(page);
        QCOMPARE(page->text(), QStringLiteral("/ogretmen/yoklama|5"));
        // The page segment pops to the root; "Geri" comes first and the bell last.
        QVERIFY(header()->breadcrumbs[1].onTap);
        // Segment 2 is the page being shown, so it has nowhere to lead and carries no onTap.
        QVERIFY(!header()->breadcrumbs[2].onTap);
        QCOMPARE(header()->actions.size(), 2 + int(OgretmenPageActions::actionsFor(OgretmenPage::home).size()));
    }

    // "/ogretmen/home" opened again over the live home (a second home on top, then closed):
    // the first home's header still carries its dashboard's actions.
    void homeOpenedAgainKeepsItsActions()
    {
        openHome();
        const int own = int(OgretmenPageActions::actionsFor(OgretmenPage::home).size());
        // With no actions of its own the home would pass the comparisons below even if they had
        // been lost.
        QVERIFY(own > 0);
        QCOMPARE(header()->actions.size(), 1 + own);
        // Pushed on the shell's navigator, not inside the home's area, so a second home lies over
        // the first.
        m_shell->push(QStringLiteral("/ogretmen/home"));
        m_shell->settle();
        frame();
        QCOMPARE(int(OgretmenPageActions::actionsFor(OgretmenPage::home).size()), own);
        m_shell->navigator->back();
        m_shell->settle();
        frame();
        QVERIFY(home());
        // The actions are looked up by page, so both homes use the same entry; closing the second
        // must not take away what the first still shows.
        QCOMPARE(int(OgretmenPageActions::actionsFor(OgretmenPage::home).size()), own);
        QCOMPARE(header()->actions.size(), 1 + own);
    }

    void pushingTheTopRouteAgain_data()
    {
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("second");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("shown");
        // Only a route equal to the one on top is ignored. No arguments and an empty map count as
        // equal, so the depth stays 2; class 6 over class 5 differs and makes it 3.
        QTest::newRow("same arguments: nothing") << QVariant(QVariantMap{{"sinif_id", 5}})
                                                 << QVariant(QVariantMap{{"sinif_id", 5}}) << 2 << 5;
        QTest::newRow("none and empty map: nothing") << QVariant() << QVariant(QVariantMap{}) << 2 << 0;
        QTest::newRow("another class: opened for it") << QVariant(QVariantMap{{"sinif_id", 5}})
                                                      << QVariant(QVariantMap{{"sinif_id", 6}}) << 3 << 6;
    }

    void pushingTheTopRouteAgain()
    {
        QFETCH(QVariant, first);
        QFETCH(QVariant, second);
        QFETCH(int, depth);
        QFETCH(int, shown);
        ProbeRegistration probe(QStringLiteral("/ogretmen/yoklama"));
        openHome();
        push(QStringLiteral("/ogretmen/yoklama"), first);
        push(QStringLiteral("/ogretmen/yoklama"), second);
        // this-> is needed because the fetched variable depth hides the method.
        QCOMPARE(this->depth(OgretmenPage::home), depth);
        auto *page = qobject_cast<QLabel *>(OgretmenContentNav::_activeNavigator()->currentPage());
        QCOMPARE(page->text(), QStringLiteral("/ogretmen/yoklama|") + QString::number(shown));
    }

    void childPagesAreLabelledWithTheChild()
    {
        ProbeRegistration probe(QStringLiteral("/ogretmen/saglik-detay"));
        openHome();
        home()->onSelect(1);
        frame();
        push(QStringLiteral("/ogretmen/saglik-detay"), QVariantMap{{"id", 3}, {"ad", "Elif"}, {"soyad", "Kaya"}});
        // The last segment and the title come from the arguments, not from the route's fixed
        // label.
        QCOMPARE(crumbs(), (QStringList{"Öğretmen", "Sınıfım", "Elif Kaya"}));
        QCOMPARE(headerTitle(), QStringLiteral("Elif Kaya"));
        QCOMPARE(header()->actions.first().isNull(), false);
    }

    void rootPathPushedAgainGetsNoSegment()
    {
        ProbeRegistration probe(QStringLiteral("/ogretmen/home"));
        openHome();
        // The extra argument keeps this from counting as a repeat of the root, so it is pushed and
        // not ignored. The depth grows to 2, but the breadcrumb does not name "Ana Sayfa" twice.
        push(QStringLiteral("/ogretmen/home"), QVariantMap{{"x", 1}});
        QCOMPARE(depth(OgretmenPage::home), 2);
        QCOMPARE(crumbs(), (QStringList{"Öğretmen", "Ana Sayfa"}));
    }

    void escapeAndBackPopTheArea()
    {
        ProbeRegistration probe(QStringLiteral("/ogretmen/yoklama"));
        openHome();
        push(QStringLiteral("/ogretmen/yoklama"));
        QCOMPARE(depth(OgretmenPage::home), 2);
        QWidget *page = OgretmenContentNav::_activeNavigator()->currentPage();
        page->setFocus();
        // The key is sent to the pushed page, which has no Escape handling of its own, so the pop
        // shows that the area responds.
        QTest::keyClick(page, Qt::Key_Escape);
        frame();
        QCOMPARE(depth(OgretmenPage::home), 1);
        // With only the root, Escape and back pop nothing.
        QVERIFY(!home()->area(OgretmenPage::home)->popNested());
        // Both calls report false at the root, and the depth check after them shows that the root
        // itself was not removed.
        QVERIFY(!home()->handleBack());
        QCOMPARE(depth(OgretmenPage::home), 1);
        QCOMPARE(crumbs(), (QStringList{"Öğretmen", "Ana Sayfa"}));
    }

    // The meetings and the staff requests have sidebar entries of their own on wide windows.
    void meetingsAndRequestsHaveWideEntries_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("meetings") << "Toplantılar" << "/ogretmen/toplanti" << "Toplantılar";
        // The menu entry and the breadcrumb differ here: "Taleplerim / İzin Talebi" in the menu,
        // "Taleplerim" as the title, which is why the label and the title are separate columns.
        QTest::newRow("requests") << "Taleplerim / İzin Talebi" << "/ogretmen/talepler" << "Taleplerim";
    }
    void meetingsAndRequestsHaveWideEntries()
    {
        QFETCH(QString, label);
        QFETCH(QString, path);
        QFETCH(QString, title);
        ProbeRegistration probe(path);
        openHome();
        const QList<NavDestination> menu = home()->shell()->destinations();
        const auto at = std::find_if(menu.begin(), menu.end(), [&label](const NavDestination &d) { return d.label == label; });
        QVERIFY(at != menu.end());
        QCOMPARE(at->section, QStringLiteral("İLETİŞİM"));
        // The entry before it lies in the same section, so this one continues the section and does
        // not open it.
        QCOMPARE(std::prev(at)->section, QStringLiteral("İLETİŞİM"));
        home()->onSelect(int(at - menu.begin()));
        frame();
        QCOMPARE(home()->shell()->currentIndex(), int(at - menu.begin()));
        QCOMPARE(crumbs(), (QStringList{QStringLiteral("Öğretmen"), title}));
        auto *page = qobject_cast<QLabel *>(OgretmenContentNav::_activeNavigator()->currentPage());
        QVERIFY(page);
        // The menu opens a page without arguments, so the probe reads class 0.
        QCOMPARE(page->text(), path + QStringLiteral("|0"));
    }

    // The header's back (Alt+←) first leaves the pages pushed over the one shown, one at a
    // time, and only then returns to the page visited before.
    void backLeavesThePushedPagesFirst()
    {
        ProbeRegistration detay(QStringLiteral("/ogretmen/cocuk-detay"));
        ProbeRegistration saglik(QStringLiteral("/ogretmen/saglik-detay"));
        openHome();
        home()->onSelect(1);   // Sınıfım
        frame();
        push(QStringLiteral("/ogretmen/cocuk-detay"), QVariantMap{{"ad", "Can"}});
        push(QStringLiteral("/ogretmen/saglik-detay"), QVariantMap{{"ad", "Can"}});
        QCOMPARE(depth(OgretmenPage::sinifim), 3);
        // The current page is fetched anew each time, because the page that received the last key
        // has been popped.
        const auto back = [this] {
            QWidget *page = OgretmenContentNav::_activeNavigator()->currentPage();
            page->setFocus();
            QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier);
            frame();
        };
        back();
        QCOMPARE(depth(OgretmenPage::sinifim), 2);
        QCOMPARE(nav().page.peek(), OgretmenPage::sinifim);
        back();
        QCOMPARE(depth(OgretmenPage::sinifim), 1);
        QCOMPARE(nav().page.peek(), OgretmenPage::sinifim);
        // The area is at its root now, so the third press changes the page instead of the stack.
        back();
        QCOMPARE(nav().page.peek(), OgretmenPage::home);
    }

    void areasKeepTheirStacksAcrossPages()
    {
        ProbeRegistration probe(QStringLiteral("/ogretmen/gelisim-detay"));
        openHome();
        home()->onSelect(1);   // Sınıfım
        frame();
        push(QStringLiteral("/ogretmen/gelisim-detay"), QVariantMap{{"ad", "Can"}});
        home()->onSelect(0);
        frame();
        QCOMPARE(crumbs(), (QStringList{"Öğretmen", "Ana Sayfa"}));
        // Going to the page by the controller shows its area as it was left, with two pages;
        // choosing it in the menu below cuts it back to one.
        nav().goSinifim();
        frame();
        QCOMPARE(depth(OgretmenPage::sinifim), 2);
        QCOMPARE(crumbs(), (QStringList{"Öğretmen", "Sınıfım", "Can"}));
        // Choosing the page from the menu returns it to its root.
        home()->onSelect(1);
        frame();
        QCOMPARE(depth(OgretmenPage::sinifim), 1);
    }

    // Every page of the menu visited, then the home again: only the home and the pages shown
    // last before it keep their areas built; a page with a draft typed into it keeps its own.
    void visitedPagesAreReleasedButTheRecentAndTheDrafts()
    {
        // true puts a DraftPage at the root of this area instead of a probe.
        ProbeRegistration draft(OgretmenPages::rootPath(OgretmenPage::gorusmelerim), true);
        openHome();
        const QList<OgretmenPage> pages = home()->menuPages();
        const int draftAt = int(pages.indexOf(OgretmenPage::gorusmelerim));
        QVERIFY(draftAt > 0);
        QLineEdit *typed = nullptr;
        for (int i = 0; i < pages.size(); ++i) {
            home()->onSelect(i);
            frame();
            if (i == draftAt) {
                // Kept to be compared by address at the end: the same pointer there means that the
                // area was not rebuilt.
                typed = home()->area(OgretmenPage::gorusmelerim)->findChild<QLineEdit *>(QStringLiteral("draft"));
                QVERIFY(typed);
                QTest::keyClicks(typed, QStringLiteral("Veli gorusmesi notu"));
            }
        }
        home()->onSelect(0);
        frame();
        // deleteLater() leaves its work to the event loop, and processEvents() may leave it
        // pending. Sending the DeferredDelete events here makes sure that released areas are gone
        // before the count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<OgretmenPage> built;
        for (OgretmenPage p : OgretmenPages::all())
            if (home()->area(p) && home()->area(p)->isBuilt()) built << p;
        // The 2 stands for the home and the draft's page; the rest are the pages visited last, as
        // many as ShellKeeper::recentKept.
        QCOMPARE(built.size(), 2 + ShellKeeper::recentKept);
        QVERIFY(built.contains(OgretmenPage::home));
        QVERIFY(built.contains(OgretmenPage::gorusmelerim));
        QVERIFY(built.contains(pages.last()));
        // The home was released along the way and built again: it shows its header.
        QCOMPARE(crumbs(), (QStringList{"Öğretmen", "Ana Sayfa"}));
        QVERIFY(home()->area(OgretmenPage::home)->navigator()->currentPage()->isVisible());
        // The draft is where it was typed.
        home()->onSelect(draftAt);
        frame();
        QCOMPARE(home()->area(OgretmenPage::gorusmelerim)->findChild<QLineEdit *>(QStringLiteral("draft")), typed);
        QCOMPARE(typed->text(), QStringLiteral("Veli gorusmesi notu"));
    }

    void pageChangesAreReported()
    {
        openHome();
        // Started after the home has opened, so the screen reported below comes from the page
        // change that follows.
        AktiviteTakip::instance().baslat();
        home()->onSelect(2);
        frame();
        QCOMPARE(AktiviteTakip::instance().ekran().value_or(QString()), QStringLiteral("ogretmen:yoklama"));
        QVERIFY(RefreshRegistry::aktifAnahtar == RefreshKey(OgretmenPage::yoklama));
    }

    void narrowWindowsOpenGlobalRoutes()
    {
        ProbeRegistration probe(QStringLiteral("/ogretmen/yoklama"));
        // Resized before the sign-in, so the home is built narrow from the start.
        m_shell->window->resize(500, 800);
        frame();
        openHome();
        QCOMPARE(home()->shell()->destinations().size(), 5);
        QCOMPARE(home()->menuPages()[3], OgretmenPage::islemler);
        push(QStringLiteral("/ogretmen/yoklama"), QVariantMap{{"sinif_id", 9}});
        m_shell->settle();
        // On a narrow window the same push leaves the area alone and opens a route in the shell:
        // the home's stack stays at 1 and the probe is the shell's page, still with its arguments.
        QCOMPARE(m_shell->route(), QStringLiteral("/ogretmen/yoklama"));
        QCOMPARE(depth(OgretmenPage::home), 1);
        auto *page = qobject_cast<QLabel *>(m_shell->page());
        QVERIFY(page);
        QCOMPARE(page->text(), QStringLiteral("/ogretmen/yoklama|9"));
    }

    // A page opened as a route of its own on a narrow window keeps its title and back when the
    // window is widened (no shell header is there to name it).
    void aRoutePageKeepsItsBarWhenWidened_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Geri") << "Geri";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Alt+Left") << "Alt+Left";
    }
    void aRoutePageKeepsItsBarWhenWidened()
    {
        QFETCH(QString, how);
        m_shell->window->resize(500, 800);
        frame();
        openHome();
        push(QStringLiteral("/ogretmen/toplanti"));
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/ogretmen/toplanti"));
        // The page is already open when the window grows, so this covers the change of layout and
        // not a page built wide.
        m_shell->window->resize(1280, 800);
        frame();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget *page = m_shell->page();
        QVERIFY(showsText(page, QStringLiteral("Toplantılar")));
        QVERIFY(byName(page, QStringLiteral("Geri")));
        if (how == QLatin1String("Geri")) {
            QVERIFY(click(page, QStringLiteral("Geri")));
        } else {
            page->setFocus();
            // The key goes to the widget that has the focus, as a real key press would, and to the
            // page when none has it.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page,
                            how == QLatin1String("Escape") ? Qt::Key_Escape : Qt::Key_Left,
                            how == QLatin1String("Escape") ? Qt::NoModifier : Qt::AltModifier);
        }
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/ogretmen/home"));
    }

    void childPickerOpensTheChildRecord()
    {
        ProbeRegistration probe(QStringLiteral("/ogretmen/saglik-detay"));
        FakeBackend::shared().on("GET", "ogretmen/siniflar.php", FakeBackend::Reply::ok(boost::json::object{{"siniflar", boost::json::array{
            boost::json::object{{"id", 2}, {"ad", "Kelebekler"}}}}}));
        openHome();
        // The whole nursery answers without a class; the teacher's class holds Elif only.
        FakeBackend::shared().on("GET", "cocuklar/list", FakeBackend::Reply::ok(boost::json::object{{"cocuklar", boost::json::array{
            boost::json::object{{"id", 5}, {"ad", "Elif"}, {"soyad", "Kaya"}, {"sinif_id", 2}},
            boost::json::object{{"id", 6}, {"ad", "Ece"}, {"soyad", "Su"}, {"sinif_id", 3}}}}}));
        // This answer is bound to the class and holds one child. A request without the class would
        // get the two children above, and the row count of 1 would fail.
        FakeBackend::shared().on("GET", "cocuklar/list?sinif_id=2", FakeBackend::Reply::ok(boost::json::object{{"cocuklar", boost::json::array{
            boost::json::object{{"id", 5}, {"ad", "Elif"}, {"soyad", "Kaya"}, {"sinif_id", 2}}}}}));
        // Its parent is the page shown in the area, so the chosen child's page opens in that
        // area's stack.
        auto *picker = new OgretmenCocukSecimListesi({.route = QStringLiteral("/ogretmen/saglik-detay"),
                                                      .subtitle = QStringLiteral("İlaç • Boy-Kilo • Ateş geçmişi")},
                                                     OgretmenContentNav::_activeNavigator()->currentPage());
        picker->resize(600, 400);
        picker->show();
        QTRY_COMPARE(loadPhaseOf(picker), QStringLiteral("loadContent"));
        auto *list = picker->findChild<AppListView *>(QStringLiteral("cocukSecimListesi"));
        QVERIFY(list);
        QCOMPARE(list->rowCount(), 1);
        for (const auto &r : requests(QStringLiteral("cocuklar/list")))
            QCOMPARE(r.queryValue(QStringLiteral("sinif_id")), QStringLiteral("2"));
        // Emits the list's signal directly in place of a tap on row 0.
        Q_EMIT list->rowActivated(0);
        frame();
        const RouteInfo top = OgretmenContentNav::_activeNavigator()->current();
        QCOMPARE(top.name, QStringLiteral("/ogretmen/saglik-detay"));
        QCOMPARE(ogretmenArgMap(top.arguments).value(QStringLiteral("id")).toInt(), 5);
        QCOMPARE(crumbs().last(), QStringLiteral("Elif Kaya"));
        delete picker;
    }

    void childPickerFailureIsAnError()
    {
        FakeBackend::shared().on("GET", "ogretmen/siniflar.php", FakeBackend::Reply::ok(boost::json::object{{"siniflar", boost::json::array{
            boost::json::object{{"id", 2}, {"ad", "Kelebekler"}}}}}));
        FakeBackend::shared().on("GET", "cocuklar/list", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        // No home is opened here: the picker stands alone, because the failing list never leads to
        // a navigation.
        OgretmenCocukSecimListesi picker({.route = QStringLiteral("/ogretmen/olay-detay")});
        picker.resize(600, 400);
        picker.show();
        QTRY_COMPARE(loadPhaseOf(&picker), QStringLiteral("loadError"));
        QVERIFY(showsText(&picker, QStringLiteral("Liste yüklenemedi")));
        QVERIFY(showsText(&picker, QStringLiteral("Sunucu hatası")));
    }

    void notificationWithoutRouteOpensNothing()
    {
        ProbeRegistration probe(QStringLiteral("/ogretmen/yoklama"));
        openHome();
        // The empty route is tried first and the real one after it, so the unchanged depth cannot
        // come from a call that never opens anything.
        ogretmenBildirimAc(home(), QString());
        frame();
        QCOMPARE(depth(OgretmenPage::home), 1);
        ogretmenBildirimAc(home(), QStringLiteral("/ogretmen/yoklama"));
        frame();
        QCOMPARE(depth(OgretmenPage::home), 2);
    }

    void notificationsHeaderHasNoBell()
    {
        openHome();
        // Gives the page one action, so a header of exactly one action leaves no place for the
        // bell.
        OgretmenContentRoutes::setActions(QStringLiteral("/bildirimler"), [] {
            return QList<HeaderAction>{HeaderAction::icon(0xE000, QStringLiteral("Tümünü sil"), [] {})};
        });
        nav().goBildirimler();
        frame();
        QCOMPARE(headerTitle(), QStringLiteral("Bildirimler"));
        QCOMPARE(header()->actions.size(), 1);
        // The actions are kept by path and not by shell, so they are cleared for the tests that
        // follow.
        OgretmenContentRoutes::setActions(QStringLiteral("/bildirimler"), {});
    }
};

QTEST_MAIN(tst_OgretmenShell)
#include "tst_ogretmen_shell.moc"
