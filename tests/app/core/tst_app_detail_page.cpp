// The detail frame the roles' pages share: where its bar shows, how each bar sets its title,
// how the body is made and held; and a body held to the width class of its window.
#include "support/page_fixture.h"

#include "app/core/shell/header_host.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/kit/app_detail_page.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_yerlesim.h"

#include <QTest>
#include <QVBoxLayout>

using namespace PageFixture;

// Lets the enum travel in the data tables: QTest::addColumn needs a meta-type for its column, and
// QFETCH reads the value back by that type.
Q_DECLARE_METATYPE(AppDetailPage::Bar)

class tst_AppDetailPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // Qt Test calls this slot before each data row as well as before each plain test, so no row
    // starts on what the row before it left behind.
    void init() { reset(); }

    void barInsideTheShellOrAlone_data()
    {
        QTest::addColumn<AppDetailPage::Bar>("bar");
        QTest::newRow("standard") << AppDetailPage::Bar::standard;
        QTest::newRow("bold") << AppDetailPage::Bar::bold;
    }

    void barInsideTheShellOrAlone()
    {
        QFETCH(AppDetailPage::Bar, bar);
        // Pushed into the shell on a wide window: no bar of its own.
        QWidget window;
        window.resize(1000, 700);
        auto *l = new QVBoxLayout(&window);
        auto *inner = new QWidget;
        auto *il = new QVBoxLayout(inner);
        // Both shell pages are constructed without a parent and before the HeaderHost exists, so a
        // page cannot settle in its constructor whether it shows a bar. The checks therefore wait
        // until the tree is complete and shown.
        auto *inShell = new AppDetailPage({.title = QStringLiteral("Çocuk Detayı"), .body = new QWidget, .bar = bar});
        il->addWidget(inShell);
        // A page with a bar under the title keeps that bar there, without a title of its own.
        auto *tabs = new QWidget;
        tabs->setFixedHeight(40);
        auto *withTabs = new AppDetailPage({.title = QStringLiteral("Gelişim"), .body = new QWidget, .bottom = tabs, .bar = bar});
        il->addWidget(withTabs);
        l->addWidget(new HeaderHost(inner));
        window.show();
        settle(4);
        QVERIFY(!inShell->hasOwnBar());
        // isVisible() is true only when the ancestors are shown too, so this proves the tabs are
        // really on display inside the page and not merely kept by it.
        QVERIFY(tabs->isVisible());
        QVERIFY(!showsText(withTabs, QStringLiteral("Gelişim")));
        // Opened on its own (a route over the shell): its own bar with the title.
        AppDetailPage alone({.title = QStringLiteral("Çocuk Detayı"), .body = new QWidget, .bar = bar});
        // The same size as the shell window above, so the missing host is what makes the
        // difference here, not the width.
        alone.resize(1000, 700);
        alone.show();
        settle(4);
        QVERIFY(alone.hasOwnBar());
        QVERIFY(showsText(&alone, QStringLiteral("Çocuk Detayı")));
    }

    void titleFollowsTheBar_data()
    {
        QTest::addColumn<AppDetailPage::Bar>("bar");
        QTest::addColumn<bool>("bold");
        QTest::newRow("standard: the large title") << AppDetailPage::Bar::standard << false;
        QTest::newRow("bold: a heavy medium title") << AppDetailPage::Bar::bold << true;
    }

    void titleFollowsTheBar()
    {
        QFETCH(AppDetailPage::Bar, bar);
        QFETCH(bool, bold);
        AppDetailPage page({.title = QStringLiteral("Servis"), .subtitle = QStringLiteral("Canlı izleyin"), .bar = bar});
        page.resize(400, 700);
        page.show();
        settle(4);
        auto *title = page.findChild<AppText *>(QStringLiteral("pageTitle"));
        QVERIFY(title);
        const AppThemeContext t(&page);
        // The expected style is taken from the page's own theme rather than written as numbers, so
        // a change of the type scale does not break the test. Only the size and weight are
        // compared below; the colour is left open.
        const TextStyle expected = bold ? t.text().titleMedium.withWeight(800) : t.text().titleLarge;
        QCOMPARE(title->resolvedStyle().size, expected.size);
        QCOMPARE(title->resolvedStyle().weight, expected.weight);
        QVERIFY(showsText(&page, QStringLiteral("Canlı izleyin")));
    }

    void bodyMadeAndHeld_data()
    {
        QTest::addColumn<bool>("withPage");
        QTest::addColumn<bool>("responsive");
        QTest::newRow("given, as it is") << false << false;
        QTest::newRow("given, held to the width") << false << true;
        QTest::newRow("made with the page, as it is") << true << false;
        QTest::newRow("made with the page, held to the width") << true << true;
    }

    void bodyMadeAndHeld()
    {
        QFETCH(bool, withPage);
        QFETCH(bool, responsive);
        // The same widget is handed over by either route, so the last check can compare pointers
        // and show that the page neither wraps it unasked nor swaps it.
        auto *content = new QWidget;
        QWidget *seenPage = nullptr;
        AppDetailPage::Parts parts{.title = QStringLiteral("Yoklama"), .responsive = responsive, .maxWidth = 720};
        if (withPage)
            parts.makeBody = [&](QWidget *page) {
                // Records the argument so that the test can see which page the builder was given.
                // The lambda captures locals by reference, so it must run while this function is
                // still active.
                seenPage = page;
                return content;
            };
        else
            parts.body = content;
        AppDetailPage page(std::move(parts));
        // Checked straight after construction with no event processing between, so makeBody has to
        // run inside the constructor and receive the page itself.
        if (withPage) QCOMPARE(seenPage, static_cast<QWidget *>(&page));
        auto *held = qobject_cast<AppResponsiveBody *>(page.body());
        QCOMPARE(held != nullptr, responsive);
        // When held, the content sits one level down as the child of the AppResponsiveBody;
        // otherwise it is the page's body directly.
        QCOMPARE(held ? held->child() : page.body(), content);
    }

    void emptyPartsStayEmpty()
    {
        // A page that fills itself later starts with a body to replace and no subtitle.
        AppDetailPage page({.title = QStringLiteral("Dil")});
        QVERIFY(page.body());
        QVERIFY(!page.subtitle());
    }

    void bodyHeldToTheWidthClass_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("bodyWidth");
        QTest::newRow("phone: full width") << 400 << 400;
        QTest::newRow("tablet: held to its width") << 900 << 720;
        QTest::newRow("desktop: held to its width") << 1400 << 1000;
    }

    void bodyHeldToTheWidthClass()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, bodyWidth);
        int built = 0;
        QWidget window;
        auto *l = new QVBoxLayout(&window);
        // Without this the layout's default margins would take some of the window's width, and the
        // phone row could not reach a body of the full 400.
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(appGenislikliGovde(new QWidget, 720, 1000, [&built] {
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("govde"));
            // Numbers the bodies in the order they are built, so the visible one can later be
            // recognised as the newest.
            w->setProperty("sira", ++built);
            return w;
        }));
        window.resize(windowWidth, 600);
        window.show();
        settle(4);
        // Picks the visible body, because a replaced one with the same object name may still be
        // found in the tree. The result is null when none is shown, so callers check it before
        // use.
        const auto shown = [&window] {
            for (QWidget *w : window.findChildren<QWidget *>(QStringLiteral("govde")))
                if (w->isVisible()) return w;
            return static_cast<QWidget *>(nullptr);
        };
        QVERIFY(shown());
        QCOMPARE(shown()->width(), bodyWidth);
        // Another width class builds the body anew and holds it to that class's width.
        const int otherWidth = windowWidth == 1400 ? 400 : 1400;
        // The resize below crosses to another class in each row: 400 and 900 go to 1400, and 1400
        // goes to 400. The count is compared with "greater than", so more than one rebuild on the
        // way is accepted.
        const int before = built;
        window.resize(otherWidth, 600);
        settle(4);
        QVERIFY(built > before);
        QVERIFY(shown());
        QCOMPARE(shown()->property("sira").toInt(), built);
        QCOMPARE(shown()->width(), otherWidth == 400 ? 400 : 1000);
    }
};

QTEST_MAIN(tst_AppDetailPage)
#include "tst_app_detail_page.moc"
