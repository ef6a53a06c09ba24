/*
 * Checks how widths map to device classes and how the responsive widgets act on them. Two widths
 * matter and are kept apart: the context lookups read the window, while the layout and builder
 * widgets go by the width they are given themselves. Boundary values are used throughout, since
 * each class starts exactly at its lower limit. The later tests cover when a builder builds again,
 * what happens to a widget it returns more than once, and how a capped box places its child.
 */
#include "app/core/responsive/breakpoints.h"
#include "app/core/responsive/responsive_layout.h"
#include "support/page_fixture.h"

#include <QTest>

class tst_ShellBreakpoints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initCore(); }

    void classify_data()
    {
        // The width is a double, so 599.9 must still be mobile: it may not be rounded up to the
        // tablet limit of 600.
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("type");
        QTest::newRow("599.9") << 599.9 << int(DeviceType::mobile);
        QTest::newRow("600") << 600.0 << int(DeviceType::tablet);
        QTest::newRow("1199") << 1199.0 << int(DeviceType::tablet);
        QTest::newRow("1200") << 1200.0 << int(DeviceType::desktop);
        QTest::newRow("1599") << 1599.0 << int(DeviceType::desktop);
        QTest::newRow("1600") << 1600.0 << int(DeviceType::largeDesktop);
    }
    void classify()
    {
        QFETCH(double, width);
        QFETCH(int, type);
        QCOMPARE(int(AppBreakpoints::classify(width)), type);
    }

    void windowLookups_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<bool>("tabletWidth");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("statColumns");
        QTest::addColumn<double>("cap");
        const double inf = std::numeric_limits<double>::infinity();
        // Compact ends at 900, inside the tablet range, so 700 is both tablet and compact. Mobile
        // has no content cap, hence infinity, and the desktop lookup stays true for large desktops
        // such as 1700.
        QTest::newRow("599") << 599 << true << false << false << true << 2 << inf;
        QTest::newRow("600") << 600 << false << true << false << true << 2 << 1200.0;
        QTest::newRow("700 tablet and compact") << 700 << false << true << false << true << 2 << 1200.0;
        QTest::newRow("899") << 899 << false << true << false << true << 2 << 1200.0;
        QTest::newRow("900") << 900 << false << true << false << false << 2 << 1200.0;
        QTest::newRow("1200") << 1200 << false << false << true << false << 4 << 1200.0;
        QTest::newRow("1700") << 1700 << false << false << true << false << 4 << 1200.0;
    }
    void windowLookups()
    {
        QFETCH(int, width);
        QWidget window;
        auto *inner = new QWidget(&window);
        window.resize(width, 500);
        inner->resize(100, 100);  // lookups read the window, not the widget
        // QTEST compares the value with the column of that name in the current data row.
        QTEST(ResponsiveContext::isMobile(inner), "mobile");
        QTEST(ResponsiveContext::isTabletWidth(inner), "tabletWidth");
        QTEST(ResponsiveContext::isDesktop(inner), "desktop");
        QTEST(ResponsiveContext::isCompact(inner), "compact");
        QTEST(AppBreakpoints::statColumns(inner), "statColumns");
        QTEST(AppBreakpoints::contentMaxWidth(inner), "cap");
        QCOMPARE(AppBreakpoints::isDesktop(inner), width >= 1200);
    }

    void layoutPicksByAllottedWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("withLarge");
        QTest::addColumn<QString>("built");
        QTest::newRow("599") << 599 << true << "mobile";
        QTest::newRow("600") << 600 << true << "tablet";
        // The case that tells the two widths apart: the 1700 window is a large desktop, but the
        // layout has just 1459 and must pick desktop.
        QTest::newRow("1459 in a 1700 window") << 1459 << true << "desktop";
        QTest::newRow("1600 with large") << 1600 << true << "large";
        QTest::newRow("1600 without large") << 1600 << false << "desktop";
    }
    void layoutPicksByAllottedWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, withLarge);
        QFETCH(QString, built);
        QWidget window;
        window.resize(1700, 800);
        // Makes a builder whose widget carries the given name, so the test can see which one was
        // picked.
        const auto named = [](const char *n) {
            return [n](QWidget *p) { auto *w = new QWidget(p); w->setObjectName(QLatin1String(n)); return w; };
        };
        // An empty builder means there is no large variant, and widths from 1600 up then use the
        // desktop one.
        auto *layout = new ResponsiveLayout(named("mobile"), named("tablet"), named("desktop"),
                                            withLarge ? ResponsiveSwitcher::Builder(named("large"))
                                                      : ResponsiveSwitcher::Builder(), &window);
        layout->resize(width, 400);
        window.show();
        QVERIFY(layout->currentChild());
        QCOMPARE(layout->currentChild()->objectName(), built);
        // The window class stays large desktop even when the layout has chosen mobile for its own
        // width.
        QCOMPARE(AppBreakpoints::of(layout), DeviceType::largeDesktop);
    }

    void builderRebuildsOnClassChangeOnly()
    {
        int builds = 0;
        const auto b = [&builds](QWidget *p) { ++builds; return new QWidget(p); };
        ResponsiveBuilder rb(b, b, b);
        rb.resize(700, 300);
        rb.show();
        QCOMPARE(rb.currentKey(), int(ResponsiveBuilder::Tablet));
        // Taken as a baseline, so the test does not depend on how many builds the first show
        // needed. Going from 700 to 800 stays in tablet and adds none; 1200 adds one.
        const int after = builds;
        rb.resize(800, 300);
        QCOMPARE(builds, after);
        rb.resize(1200, 300);
        QCOMPARE(rb.currentKey(), int(ResponsiveBuilder::Desktop));
        QCOMPARE(builds, after + 1);
    }

    // A body that every width class shows, only framed differently (full width, then capped):
    // crossing the classes keeps the one widget alive and shown, both ways.
    void builderKeepsTheWidgetItHandsBackAgain()
    {
        QWidget window;
        // One widget is returned bare or inside a new box, so it changes parent at each crossing.
        // The QPointer turns null if an old box deletes it.
        auto *body = new QWidget;
        QPointer<QWidget> alive(body);
        auto *rb = new ResponsiveBuilder([body](QWidget *) -> QWidget * { return body; },
                                         [body](QWidget *) -> QWidget * { return new MaxWidthBox(760, body); },
                                         [body](QWidget *) -> QWidget * { return new MaxWidthBox(1000, body); }, &window);
        rb->resize(400, 300);
        window.show();
        for (int w : {1280, 700, 400, 900, 1300, 400}) {
            rb->resize(w, 300);
            // Discarded boxes are deleted here, before the checks. A box that still owned the body
            // would take it along.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(alive, qPrintable(QString::number(w)));
            QVERIFY(rb->isAncestorOf(body));
            QVERIFY(body->isVisibleTo(&window));
            // The cap applies when the width exceeds it: 1280 gives 1000 and 900 gives 760, while
            // 700 stays 700 and 400 has no cap.
            QCOMPARE(body->width(), std::min(w, w >= 1200 ? 1000 : w >= 600 ? 760 : w));
        }
    }

    void maxWidthBox()
    {
        QWidget window;
        auto *child = new QWidget;
        auto *box = new MaxWidthBox(1200, child, QMargins(12, 0, 12, 0), &window);
        box->resize(1500, 100);
        window.show();
        QCOMPARE(child->width(), 1200);
        // The spare width is split evenly: (1500 - 1200) / 2 = 150.
        QCOMPARE(child->x(), 150);
        box->resize(800, 100);
        // Below the cap the insets decide: 800 - 12 - 12 = 776, starting at x = 12.
        QCOMPARE(child->width(), 776);  // insets surround the child
        QCOMPARE(child->x(), 12);

        auto *free = new QWidget;
        // An infinite cap must leave the child at full width, which is the value the mobile class
        // returns from contentMaxWidth.
        auto *unbounded = new MaxWidthBox(std::numeric_limits<double>::infinity(), free, {}, &window);
        unbounded->resize(599, 50);
        unbounded->show();
        QCOMPARE(free->width(), 599);
    }
};

QTEST_MAIN(tst_ShellBreakpoints)
#include "tst_shell_breakpoints.moc"
