// The page suites open their pages through openAs: what it opens, over what, as whom. A home
// built a second time would double the home's reads that the suites count.
#include "support/page_fixture.h"

#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QPointer>
#include <QTest>

using namespace PageFixture;

// initSession runs once for the suite, while Qt Test calls init before every data row, so reset
// comes between one row's shell and the next.
class tst_PageFixture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { reset(); }

    void openAs_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<bool>("push");
        QTest::addColumn<bool>("keepsHome");
        QTest::addColumn<int>("depth");
        QTest::newRow("the home it lands on") << AppRoutes::kresHome << QVariant() << false << true << 1;
        // The arguments alone make this a different opening: the home landed on at sign-in had
        // none, so it is replaced and the depth stays 1.
        QTest::newRow("the home for arguments")
            << AppRoutes::kresHome << QVariant(QVariantMap{{QStringLiteral("sekme"), 1}}) << false << false << 1;
        QTest::newRow("another page in place of the home") << AppRoutes::kresOgretmenler << QVariant() << false << false << 1;
        QTest::newRow("another page over the home") << AppRoutes::kresOgretmenler << QVariant() << true << true << 2;
    }

    void openAs()
    {
        QFETCH(QString, route);
        QFETCH(QVariant, arguments);
        QFETCH(bool, push);
        QFETCH(bool, keepsHome);
        QFETCH(int, depth);
        Shell shell;
        // A QPointer turns null when its widget is deleted, so a home that was replaced leaves no
        // dangling address for the comparison below.
        QPointer<QWidget> landed;
        QWidget *page = shell.openAs(QStringLiteral("kres"), route, arguments,
                                     {.userId = 9, .push = push, .signedIn = [&] { landed = shell.page(); }});
        QVERIFY(page);
        QCOMPARE(page, shell.page());
        QCOMPARE(shell.route(), route);
        QCOMPARE(shell.navigator->depth(), depth);
        QCOMPARE(shell.navigator->arguments(), arguments);
        // The page seen at sign-in must still be the bottom one when the row keeps the home, even
        // with another page above it at depth 2. A deleted home gives false here, and so does a
        // different page at the bottom.
        QCOMPARE(!landed.isNull() && shell.navigator->routes().first().page == landed, keepsHome);
        QCOMPARE(Di::find<KresAuthController>().user.peek()->id(), 9);
    }
};

QTEST_MAIN(tst_PageFixture)
#include "tst_page_fixture.moc"
