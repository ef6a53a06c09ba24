// The route list the page contract suites walk: every route name belongs to a role or is one of
// the few public pages, and each role's list holds its shell's pages and the arguments its
// pages need.
#include "page_contract/route_catalog.h"

#include "app/routes/kres/kres_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "app/routes/sofor/sofor_routes.h"
#include "app/routes/veli/veli_routes.h"
#include "app/routes/core/app_routes.h"
#include "support/page_fixture.h"

#include <QTest>

using namespace PageContract;

// Checks the catalog from three sides: the route constants against the roles' lists and the public
// list, a table of sample routes against the list of their role, and the role lists for overlap
// with the public pages. The sample rows cover the four ways of opening a page and tell whether
// the entry carries an argument. The session is set up once for the whole class, and the checks
// only read from the catalog, so none depends on another having run.
class tst_PageContractRoutes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test function, so the tests share one session.
    void initTestCase() { PageFixture::initSession(); PageFixture::reset(); }

    void everyRouteNameIsCovered()
    {
        // Without this, a constant list that came back empty would leave nothing to report as
        // uncovered, and the check below would pass having tested nothing.
        QVERIFY(routeConstants().size() > publicRoutes().size());
        const QStringList uncovered = uncoveredRoutes();
        QVERIFY2(uncovered.isEmpty(), qPrintable(QStringLiteral("route names in no role's list and not public: ")
                                                 + uncovered.join(QStringLiteral(", "))));
        for (const QString &role : roles())
            qInfo().noquote() << role << routesOf(role).size() << "routes";
    }

    void rolesHoldTheirPages_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("driver");
        // Tells only whether the entry has an argument; its value is not compared.
        QTest::addColumn<bool>("withArguments");
        QTest::newRow("a global nursery page") << "kres" << AppRoutes::kresDevamsizlik << "global" << false;
        QTest::newRow("a page only inside the nursery shell") << "kres" << AppRoutes::kresGelir << "table" << false;
        QTest::newRow("a child's page") << "kres" << AppRoutes::kresCocukDetay << "global" << true;
        QTest::newRow("the teacher's operations root") << "ogretmen" << AppRoutes::ogretmenIslemler << "table" << false;
        QTest::newRow("a teacher's child page") << "ogretmen" << AppRoutes::ogretmenSaglikDetay << "global" << true;
        QTest::newRow("shared notifications, teacher") << "ogretmen" << AppRoutes::bildirimler << "global" << false;
        QTest::newRow("shared notifications, parent") << "veli" << AppRoutes::bildirimler << "global" << false;
        QTest::newRow("a parent's chat") << "veli" << AppRoutes::veliMesajDetay << "global" << true;
        // The driver text repeats the value of kChildPortfolioDriver, so the two must change
        // together.
        QTest::newRow("the parent's child portfolio") << "veli" << AppRoutes::veliCocukDetayPortfolyo << "veli child portfolio" << false;
        QTest::newRow("the driver's shell") << "sofor" << AppRoutes::soforHome << "global" << false;
        QTest::newRow("a page of the driver's shell") << "sofor" << QStringLiteral("/sofor/home#gecmis") << "place" << false;
        QTest::newRow("a page of the administrators' shell") << "admin" << QStringLiteral("/admin/home#users") << "place" << false;
        QTest::newRow("the assistant, administrator") << "admin" << AppRoutes::zandrelAi << "global" << false;
    }

    void rolesHoldTheirPages()
    {
        QFETCH(QString, role);
        QFETCH(QString, route);
        QFETCH(QString, driver);
        QFETCH(bool, withArguments);
        const QList<RouteCase> list = routesOf(role);
        const auto it = std::find_if(list.cbegin(), list.cend(), [&](const RouteCase &c) { return c.route == route; });
        // A failed QVERIFY2 returns from the function, which keeps the lines below from
        // dereferencing the end iterator.
        QVERIFY2(it != list.cend(), qPrintable(route));
        QCOMPARE(it->driver, driver);
        // A default-constructed QVariant is invalid, which is how an entry without an argument
        // looks.
        QCOMPARE(it->arguments.isValid(), withArguments);
    }

    void publicPagesBelongToNoRole()
    {
        for (const QString &role : roles()) {
            // Compares route values, not constant names.
            for (const RouteCase &c : routesOf(role))
                QVERIFY2(!publicRoutes().contains(c.route), qPrintable(c.route));
        }
    }
};

QTEST_MAIN(tst_PageContractRoutes)
#include "tst_page_contract_routes.moc"
