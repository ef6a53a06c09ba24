#include "app/core/ui/kit/app_wrap_layout.h"

#include <QTest>
#include <QWidget>

// The one wrap layout of the kit: rows break where the width runs out and a centred row keeps
// its items together in the middle.
class tst_AppWrapLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void breaksRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");
        QTest::newRow("all on one row") << 600 << 1;
        QTest::newRow("two per row") << 250 << 3;
        QTest::newRow("narrower than one item") << 50 << 5;
    }

    void breaksRows()
    {
        QFETCH(int, width);
        QFETCH(int, rows);
        QWidget host;
        auto *l = new AppWrapLayout(&host, 10, 10);
        for (int i = 0; i < 5; ++i) {
            auto *w = new QWidget(&host);
            w->setFixedSize(100, 20);
            l->addWidget(w);
        }
        QCOMPARE(l->heightForWidth(width), rows * 20 + (rows - 1) * 10);
    }

    // Rows as tall as their own tallest item, not the tallest of all.
    void eachRowHasItsOwnHeight()
    {
        QWidget host;
        auto *l = new AppWrapLayout(&host, 0, 0);
        for (int h : {40, 10, 10}) {
            auto *w = new QWidget(&host);
            w->setFixedSize(100, h);
            l->addWidget(w);
        }
        QCOMPARE(l->heightForWidth(100), 60);
    }

    void centredRowsSitInTheMiddle()
    {
        QWidget host;
        auto *l = new AppWrapLayout(&host, 10, 10);
        l->setCentred(true);
        QList<QWidget *> items;
        for (int i = 0; i < 3; ++i) {
            auto *w = new QWidget(&host);
            w->setFixedSize(100, 20);
            l->addWidget(w);
            items << w;
        }
        l->setGeometry(QRect(0, 0, 250, l->heightForWidth(250)));
        // First row: two items, 210 wide, 20 from each side; second row: one item, centred.
        QCOMPARE(items[0]->geometry().topLeft(), QPoint(20, 0));
        QCOMPARE(items[1]->geometry().topLeft(), QPoint(130, 0));
        QCOMPARE(items[2]->geometry().topLeft(), QPoint(75, 30));
    }
};

QTEST_MAIN(tst_AppWrapLayout)
#include "tst_app_wrap_layout.moc"
