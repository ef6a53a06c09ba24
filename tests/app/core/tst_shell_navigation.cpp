/*
 * Exercises the back history of NavigationController, the back button and Alt+Left that drive it,
 * and the DetailNav and SafeNav helpers on top of the router. The history tests share the one
 * controller from instance(), and their exact stack comparisons need it to start empty, so
 * Di::reset() runs before and after each test. pushIndex() feeds the stack, and back() restores an
 * index and tells the bound shell, if there is one. The routing tests fill the route table first,
 * then attach a Navigator, and only then navigate.
 */
#include "app/core/navigation/detail_nav.h"
#include "app/core/navigation/history_controls.h"
#include "app/core/navigation/navigation_controller.h"
#include "app/core/ui/hover_button.h"
#include "support/page_fixture.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QLabel>
#include <QTest>

namespace {
// The label is returned without a parent, so its deletion falls to whoever receives it from the
// route builder.
QWidget *page(const QString &name)
{
    auto *l = new QLabel(name);
    l->setObjectName(name);
    return l;
}
} // namespace

class tst_ShellNavigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initCore(); }
    void init() { Di::reset(); }
    void cleanup()
    {
        // Each test's navigators are gone by now; the navigations they left open answer from
        // the event loop, so let them end with the test.
        Router::setRoot(nullptr);
        // Delivers what is still queued before the container is reset, so it cannot run in the
        // middle of the next test.
        QCoreApplication::sendPostedEvents();
        Di::reset();
    }

    void backStackRules()
    {
        NavigationController &nav = NavigationController::instance();
        QList<int> selected;
        // Only the address matters: it identifies the shell that owns the binding.
        int owner = 0;
        nav.bindShell(&owner, [&](int i) {
            selected << i;
            nav.pushIndex(i);  // the shell's push of the restored index changes nothing
        });
        // Push 0 leaves the stack empty, push 2 stores 0, the repeated 2 is ignored, and push 1
        // stores 2. That gives stack {0, 2} with 1 as the current index, which is not itself on
        // the stack.
        for (int i : {0, 2, 2, 1}) nav.pushIndex(i);
        QCOMPARE(nav.backStack.peek(), (QList<int>{0, 2}));
        QCOMPARE(nav.current.peek(), std::optional<int>(1));
        // The callback calls pushIndex() from inside back(), so the restored index must already be
        // current by then. If 1 were still current, the nested push of 2 would store 1 again and
        // the second back() would return to 1 instead of 0.
        nav.back();
        nav.back();
        QCOMPARE(selected, (QList<int>{2, 0}));
        QVERIFY(!nav.canGoBack());
        nav.back();  // nothing left
        QCOMPARE(selected.size(), 2);
        QCOMPARE(nav.current.peek(), std::optional<int>(0));
    }

    // With no shell bound there is no callback to run, yet back() still takes 3 off the stack and
    // makes it current.
    void backWithoutShellMovesCurrentOnly()
    {
        NavigationController &nav = NavigationController::instance();
        nav.pushIndex(3);
        nav.pushIndex(4);
        nav.back();
        QCOMPARE(nav.current.peek(), std::optional<int>(3));
        QVERIFY(!nav.hasShell());
    }

    void unbindOnlyOwnBinding()
    {
        NavigationController &nav = NavigationController::instance();
        int older = 0, newer = 0;
        nav.bindShell(&older, [](int) {});
        nav.bindShell(&newer, [](int) {});
        // Unbinding compares the owner address, so a shell that is torn down late cannot remove
        // the binding of its successor.
        nav.unbindShell(&older);  // the older shell goes after the newer one bound
        QCOMPARE(nav.boundShell(), static_cast<const void *>(&newer));
        nav.unbindShell(&newer);
        QVERIFY(!nav.hasShell());
    }

    void historySurvivesANewHome()
    {
        NavigationController &nav = NavigationController::instance();
        nav.pushIndex(5);  // the previous home's last page
        // Index 0 gets no special treatment: leaving 5 for it stores 5 like any other change of
        // page.
        nav.pushIndex(0);  // the new home's first
        QVERIFY(nav.canGoBack());
        QCOMPARE(nav.backStack.peek(), QList<int>{5});
    }

    void backButtonFollowsTheStack()
    {
        NavigationController &nav = NavigationController::instance();
        HistoryControls controls;
        controls.show();
        QCoreApplication::processEvents();
        HoverButton *b = controls.button();
        QVERIFY(!b->isActive());
        QCOMPARE(b->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(b->toolTip(), QStringLiteral("Geri (Alt+←)"));
        QCOMPARE(b->accessibleName(), QStringLiteral("Geri"));
        nav.pushIndex(1);
        nav.pushIndex(2);
        // The history is already {1} here, but the button updates from the event loop. Had this
        // click gone through, current would be 1 and the stack empty, and the isActive() check
        // below would fail.
        QTest::mouseClick(b, Qt::LeftButton);  // still disabled until the region re-runs
        QCoreApplication::processEvents();
        QVERIFY(b->isActive());
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        // Goes from 2 to 1 and empties the stack, so the button turns inactive after the next
        // event pass.
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(nav.current.peek(), std::optional<int>(1));
        QCoreApplication::processEvents();
        QVERIFY(!b->isActive());
        QTest::mouseClick(b, Qt::LeftButton);  // ignored while disabled
        QCOMPARE(nav.current.peek(), std::optional<int>(1));
    }

    void altLeftStepsBack()
    {
        NavigationController &nav = NavigationController::instance();
        QWidget window;
        auto *inner = new QWidget;
        auto *shortcuts = new HistoryShortcuts(inner, &window);
        shortcuts->resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        nav.pushIndex(0);
        nav.pushIndex(1);
        // The key goes to the focused widget when there is one, as real input would, and otherwise
        // straight to the shortcuts widget.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shortcuts, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(nav.current.peek(), std::optional<int>(0));
    }

    void detailNavWithoutNavigator()
    {
        // With no navigator registered under DetailNav::kNavigatorId, push() reports this through
        // an empty result.
        QVERIFY(!DetailNav::push(QStringLiteral("/x")).has_value());
        DetailNav::clearToEmpty();  // nothing to do, nothing fails
    }

    void detailNavClearsToEmpty()
    {
        Router::setRoutes({RouteDef{QStringLiteral("/detail/empty"), [] { return page(QStringLiteral("empty")); }},
                           RouteDef{QStringLiteral("/detail/a"), [] { return page(QStringLiteral("a")); }}});
        Navigator detail;
        // DetailNav finds its navigator by this id, so it has to be set before push().
        detail.setId(DetailNav::kNavigatorId);
        // The empty page goes in first, so clearToEmpty() has a page to return to beneath
        // /detail/a.
        detail.toNamed(QStringLiteral("/detail/empty"));
        auto pushed = DetailNav::push(QStringLiteral("/detail/a"));
        QVERIFY(pushed.has_value());
        QCOMPARE(detail.currentRoute(), QStringLiteral("/detail/a"));
        DetailNav::clearToEmpty();
        QCOMPARE(detail.currentRoute(), QStringLiteral("/detail/empty"));
        // Gives up the detail id before the navigator goes out of scope.
        detail.setId(-1);
    }

    // Qt Test runs the test of the same name once per row. Only the known route is kept; an empty
    // name, an unregistered one and a page that fails to build all land on /bildirimler.
    void safeNavFallsBackToNotifications_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("landed");
        QTest::newRow("known") << QStringLiteral("/duyurular") << QStringLiteral("/duyurular");
        QTest::newRow("empty") << QString() << QStringLiteral("/bildirimler");
        QTest::newRow("unregistered") << QStringLiteral("/yok") << QStringLiteral("/bildirimler");
        QTest::newRow("throws") << QStringLiteral("/bozuk") << QStringLiteral("/bildirimler");
    }
    void safeNavFallsBackToNotifications()
    {
        QFETCH(QString, route);
        Router::setRoutes({RouteDef{QStringLiteral("/home"), [] { return page(QStringLiteral("home")); }},
                           RouteDef{QStringLiteral("/bildirimler"), [] { return page(QStringLiteral("bildirimler")); }},
                           RouteDef{QStringLiteral("/duyurular"), [] { return page(QStringLiteral("duyurular")); }},
                           RouteDef{QStringLiteral("/bozuk"), []() -> QWidget * {
                               throw std::runtime_error("page failed to build");
                           }}});
        // Has to follow setRoutes(), so that SafeNav judges routes by the table just installed and
        // not by one it remembers.
        SafeNav::resetKnownRoutes();
        Navigator root;
        Router::setRoot(&root);
        root.toNamed(QStringLiteral("/home"));
        SafeNav::toNamed(route);
        QCoreApplication::processEvents();
        QTEST(root.currentRoute(), "landed");
        // The navigator is a local and is destroyed before cleanup() runs, so the router has to
        // let go of it here.
        Router::setRoot(nullptr);
    }
};

QTEST_MAIN(tst_ShellNavigation)
#include "tst_shell_navigation.moc"
