// The kit's list pieces every role can use: the deletable row and the sort menu.
#include "app/core/ui/kit/app_siralama_menusu.h"
#include "app/core/ui/kit/app_silinir_satir.h"
#include "support/page_fixture.h"

#include <QAction>
#include <QCoroTask>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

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

    // A swiped row asks first; a failed delete brings it back at once.
    void swipedRowLeavesOrComesBack_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("visibleAfter");
        QTest::addColumn<int>("deletes");
        QTest::newRow("declined") << false << true << true << 0;
        QTest::newRow("deleted") << true << true << false << 1;
        QTest::newRow("delete failed") << true << false << true << 1;
    }
    void swipedRowLeavesOrComesBack()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, deleted);
        QFETCH(bool, visibleAfter);
        QFETCH(int, deletes);
        int asked = 0, sent = 0;
        QWidget host;
        auto *v = new QVBoxLayout(&host);
        auto *row = new AppSilinirSatir(
            new QLabel(QStringLiteral("Kira")),
            [&asked, confirm]() -> QCoro::Task<bool> {
                ++asked;
                co_return confirm;
            },
            [&sent, deleted]() -> QCoro::Task<bool> {
                ++sent;
                co_return deleted;
            });
        v->addWidget(row);
        host.resize(300, 80);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        row->setFocus();
        QTest::keyClick(row, Qt::Key_Delete);
        QTRY_COMPARE(asked, 1);
        QTRY_COMPARE(sent, deletes);
        QTRY_COMPARE(row->isVisible(), visibleAfter);
        QCOMPARE(row->row()->geometry().x(), 0);
    }
};

QTEST_MAIN(tst_AppKitPanels)
#include "tst_app_kit_panels.moc"
