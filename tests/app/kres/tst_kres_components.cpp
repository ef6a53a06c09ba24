// The nursery page frame on narrow and wide windows, and the shared card, row and empty panel.
#include "support/page_fixture.h"

#include "app/core/ui/app_text.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace PageFixture;

// Test table cells are stored by metatype; this lets listTileLines use an optional string as a
// column and tell "no subtitle" from an empty one.
Q_DECLARE_METATYPE(std::optional<QString>)

class tst_KresComponents : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }

    // The widths lie on either side of 600, where the frame changes.
    void scaffoldByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("withSubtitle");
        QTest::newRow("narrow, subtitle") << 500 << true;
        QTest::newRow("narrow, title alone") << 500 << false;
        QTest::newRow("wide") << 1000 << true;
    }

    void scaffoldByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, withSubtitle);
        // The parts are kept as pointers so the test can ask each one whether the current frame
        // shows it.
        auto *a1 = new QPushButton(QStringLiteral("Ekle"));
        auto *a2 = new QPushButton(QStringLiteral("Filtre"));
        auto *tabs = new QTabBar;
        tabs->addTab(QStringLiteral("Bugün"));
        tabs->addTab(QStringLiteral("Hafta"));
        auto *fab = new QPushButton(QStringLiteral("Yeni"));
        auto *body = new QLabel(QStringLiteral("Gövde"));
        KresPageScaffold page({.title = QStringLiteral("Sınıflar"),
                               .subtitle = withSubtitle ? std::optional<QString>(QStringLiteral("12 sınıf"))
                                                        : std::nullopt,
                               .actions = {a1, a2},
                               .body = body,
                               .fab = fab,
                               .bottom = tabs});
        page.resize(width, 700);
        page.show();
        // isVisible is true only when all parents are shown as well, so the page has to be on
        // screen before its parts are checked.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCoreApplication::processEvents();
        const bool narrow = width < 600;
        QCOMPARE(page.isMobileFrame(), narrow);
        QVERIFY(body->isVisible());
        QVERIFY(fab->isVisible());
        // Actions, tabs and titles belong to the narrow frame. The wide one shows just the body
        // and the floating button.
        QCOMPARE(a1->isVisible(), narrow);
        QCOMPARE(a2->isVisible(), narrow);
        QCOMPARE(tabs->isVisible(), narrow);
        QCOMPARE(showsText(&page, QStringLiteral("Sınıflar")), narrow);
        // The wide row has a subtitle too, but its frame does not show it.
        QCOMPARE(showsText(&page, QStringLiteral("12 sınıf")), narrow && withSubtitle);
        // A page without a navigator to pop shows no back button.
        QVERIFY(!page.findChild<QWidget *>(QStringLiteral("kresBackButton")));

        // Crossing 600 swaps the frame around the same body.
        page.resize(narrow ? 1000 : 500, 700);
        // The swap follows from the resize, so pending events are handled before looking at the
        // new frame.
        QCoreApplication::processEvents();
        QCOMPARE(page.isMobileFrame(), !narrow);
        // The body is moved and not rebuilt, so whatever state it holds survives the swap.
        QCOMPARE(page.body(), body);
        // Qt hides a widget when it gets a new parent, so the body has to be shown again after the
        // move.
        QVERIFY(body->isVisible());
        QCOMPARE(tabs->isVisible(), !narrow);
    }

    // A card given a callback reacts to mouse and keyboard; one without it stays inert.
    void cardTapsOnlyWithAnAction()
    {
        int taps = 0;
        KresCard plain(new QLabel(QStringLiteral("İçerik")));
        KresCard tappable(new QLabel(QStringLiteral("İçerik")), {16, 16, 16, 16}, [&taps] { ++taps; });
        for (KresCard *c : {&plain, &tappable}) {
            c->resize(200, 80);
            c->show();
        }
        // Pressed without releasing, since a highlight would be seen while the button is down.
        QTest::mousePress(&plain, Qt::LeftButton, {}, QPoint(50, 40));
        QCOMPARE(plain.highlight(), 0.0);
        QVERIFY(!plain.isTappable());
        QTest::mouseClick(&tappable, Qt::LeftButton, {}, QPoint(50, 40));
        QCOMPARE(taps, 1);
        tappable.setFocus();
        QTest::keyClick(&tappable, Qt::Key_Space);
        QTest::keyClick(&tappable, Qt::Key_Return);
        // One mouse click, then Space and Return, each counting once: 1 + 1 + 1.
        QCOMPARE(taps, 3);
    }

    void listTileLines_data()
    {
        QTest::addColumn<std::optional<QString>>("subtitle");
        QTest::newRow("one line") << std::optional<QString>();
        QTest::newRow("two lines") << std::optional<QString>(QStringLiteral("Aylık gider kalemleri"));
    }

    void listTileLines()
    {
        QFETCH(std::optional<QString>, subtitle);
        int taps = 0;
        KresListTile tile(0xE07F, QStringLiteral("Gider"), subtitle, [&taps] { ++taps; });
        tile.resize(360, 64);
        tile.show();
        QCoreApplication::processEvents();
        QCOMPARE(tile.accessibleName(), QStringLiteral("Gider"));
        // Without a subtitle there is no text widget at all, so the accessor returns null and not
        // an empty label.
        QCOMPARE(bool(tile.subtitleText()), subtitle.has_value());
        if (subtitle) {
            // QRect::bottom() is the last row inside the rectangle, hence the extra 1: a title
            // ending at 30 and a subtitle starting at 35 leave 35 - 30 - 1 = 4 free pixels.
            const int gap = tile.subtitleText()->geometry().top() - tile.titleText()->geometry().bottom() - 1;
            QCOMPARE(gap, 4);   // spacing xxs
        }
        QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(100, 30));
        tile.setFocus();
        // Key_Enter is the keypad's key, distinct from Key_Return; together with the click it
        // makes two taps.
        QTest::keyClick(&tile, Qt::Key_Enter);
        QCOMPARE(taps, 2);
    }

    void emptyStateTexts()
    {
        KresEmptyState s(0xE119, QStringLiteral("Giriş gerekiyor"),
                         QStringLiteral("Mesajları görüntülemek için lütfen giriş yapın."));
        s.resize(400, 400);
        s.show();
        // Read from the panel's own text widgets, so the title and the message cannot be swapped
        // unnoticed.
        QCOMPARE(s.titleText()->text(), QStringLiteral("Giriş gerekiyor"));
        QCOMPARE(s.messageText()->text(), QStringLiteral("Mesajları görüntülemek için lütfen giriş yapın."));
    }
};


QTEST_MAIN(tst_KresComponents)
#include "tst_kres_components.moc"
