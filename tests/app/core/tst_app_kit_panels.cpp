// The kit's panels and list pieces every role can use: the sort menu, the tinted box, the grid
// of equal cells and the sub-tabs.
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/kit/app_alt_sekmeler.h"
#include "app/core/ui/kit/app_aspect_grid.h"
#include "app/core/ui/kit/app_siralama_menusu.h"
#include "app/core/ui/kit/app_tint_box.h"
#include "support/page_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

class tst_AppKitPanels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initCore(); }

    void sortMenuTicksTheCurrentOrder()
    {
        QString chosen;
        const QList<QPair<QString, QString>> items{{QStringLiteral("tarih_desc"), QStringLiteral("Yeniden Eskiye")},
                                                   {QStringLiteral("tutar_asc"), QStringLiteral("Tutar (Düşük)")}};
        AppSiralamaMenusu b(QStringLiteral("tutar_asc"), items, [&chosen](const QString &k) { chosen = k; });
        QMenu *m = b.menu();
        QCOMPARE(m->actions().size(), 2);
        QVERIFY(!m->actions().at(0)->isChecked());
        QVERIFY(m->actions().at(1)->isChecked());
        m->actions().at(0)->trigger();
        QCOMPARE(chosen, QStringLiteral("tarih_desc"));
    }

    // A box with an action is a button for the pointer and the keys; one without takes neither
    // the focus nor a press.
    void tintBoxRunsItsActionOnlyWhenItHasOne_data()
    {
        QTest::addColumn<bool>("tappable");
        QTest::newRow("with an action") << true;
        QTest::newRow("without") << false;
    }
    void tintBoxRunsItsActionOnlyWhenItHasOne()
    {
        QFETCH(bool, tappable);
        int taps = 0;
        AppTintBox box([](const AppThemeContext &t) { return AppTintBox::Look{t.colors().info.shade50, t.colors().info.shade100, {}}; },
                       tappable ? std::function<void()>([&taps] { ++taps; }) : std::function<void()>());
        box.resize(200, 60);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.isTappable(), tappable);
        QCOMPARE(box.focusPolicy() == Qt::StrongFocus, tappable);
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(100, 30));
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClick(&box, Qt::Key_Space);
        QCOMPARE(taps, tappable ? 3 : 0);
        // A release outside the box is no tap.
        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(100, 30));
        QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(300, 30));
        QCOMPARE(taps, tappable ? 3 : 0);
    }

    // Cells share the width less the gaps and take their height from the ratio, never lower than
    // a cell's content asks; the rows follow the item count.
    void aspectGridCellsFollowTheShape_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("aspect");
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<int>("height");
        // 316 wide, gap 8: three cells of 100.
        QTest::newRow("one full row") << 3 << 3 << 2.0 << 0 << 50;
        QTest::newRow("a second row started") << 4 << 3 << 2.0 << 0 << 50 + 8 + 50;
        QTest::newRow("content taller than the ratio") << 2 << 3 << 2.0 << 70 << 70;
        QTest::newRow("no columns read as one") << 2 << 0 << 4.0 << 0 << 79 + 8 + 79;
        QTest::newRow("no ratio read as square") << 1 << 1 << 0.0 << 0 << 316;
    }
    void aspectGridCellsFollowTheShape()
    {
        QFETCH(int, items);
        QFETCH(int, columns);
        QFETCH(double, aspect);
        QFETCH(int, contentHeight);
        QFETCH(int, height);
        QList<QWidget *> cells;
        for (int i = 0; i < items; ++i) {
            // What a cell's content asks for is its layout's minimum.
            auto *w = new QWidget;
            auto *l = new QVBoxLayout(w);
            l->setContentsMargins(0, 0, 0, 0);
            auto *content = new QWidget;
            content->setFixedHeight(contentHeight);
            l->addWidget(content);
            cells << w;
        }
        AppAspectGrid grid([columns, aspect](DeviceType) { return AppAspectGrid::Shape{columns, aspect}; }, cells, 8);
        QCOMPARE(grid.heightForWidth(316), height);
        grid.resize(316, height);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        if (columns > 1 && items > 1) QCOMPARE(cells.at(1)->x() - cells.at(0)->geometry().right() - 1, 8);
        QCOMPARE(cells.last()->geometry().bottom() + 1, height);
        QCOMPARE(grid.minimumHeight(), height);
    }

    // A chip shows its page; lazy pages are built when first chosen and only then, eager ones
    // at once. The first page shows first and its chip is the selected one.
    void subTabsShowAndBuildTheirPages_data()
    {
        QTest::addColumn<bool>("tembel");
        QTest::newRow("built at once") << false;
        QTest::newRow("built when chosen") << true;
    }
    void subTabsShowAndBuildTheirPages()
    {
        QFETCH(bool, tembel);
        int built[2] = {0, 0};
        const auto sayfa = [&built](int i) {
            ++built[i];
            auto *w = new QLabel(QString::number(i));
            w->setObjectName(QStringLiteral("sayfa%1").arg(i));
            return w;
        };
        std::unique_ptr<QWidget> w(tembel ? appTembelAltSekmeler({{QStringLiteral("Bir"), [&] { return sayfa(0); }},
                                                                  {QStringLiteral("İki"), [&] { return sayfa(1); }}})
                                          : appAltSekmeler({{QStringLiteral("Bir"), sayfa(0)}, {QStringLiteral("İki"), sayfa(1)}}));
        w->resize(400, 300);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *stack = w->findChild<QStackedWidget *>();
        QVERIFY(stack);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("sayfa0"));
        QCOMPARE(built[1], tembel ? 0 : 1);
        const auto chip = [&w](const QString &label) -> AppFilterChip * {
            for (auto *c : w->findChildren<AppFilterChip *>())
                if (c->label() == label) return c;
            return nullptr;
        };
        QVERIFY(chip(QStringLiteral("Bir")) && chip(QStringLiteral("Bir"))->isSelected());
        QTest::mouseClick(chip(QStringLiteral("İki")), Qt::LeftButton);
        QTRY_COMPARE(stack->currentWidget()->objectName(), QStringLiteral("sayfa1"));
        QTRY_VERIFY(chip(QStringLiteral("İki")) && chip(QStringLiteral("İki"))->isSelected());
        QTest::mouseClick(chip(QStringLiteral("Bir")), Qt::LeftButton);
        QTRY_COMPARE(stack->currentWidget()->objectName(), QStringLiteral("sayfa0"));
        QTest::mouseClick(chip(QStringLiteral("İki")), Qt::LeftButton);
        QTRY_COMPARE(stack->currentWidget()->objectName(), QStringLiteral("sayfa1"));
        // Each page was made once, however often it was chosen.
        QCOMPARE(built[0], 1);
        QCOMPARE(built[1], 1);
    }
};

QTEST_MAIN(tst_AppKitPanels)
#include "tst_app_kit_panels.moc"
