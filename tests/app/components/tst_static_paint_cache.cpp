// The picture a widget keeps of its unchanging drawing: drawn once, drawn again for a new
// size, pixel ratio or key, and what reaches the screen is the drawing itself.
#include "app/core/ui/static_paint_cache.h"

#include <QPainter>
#include <QTest>

class tst_StaticPaintCache : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsAgainOnlyWhenSomethingChanged()
    {
        QWidget widget;
        widget.resize(40, 20);
        StaticPaintCache cache;
        int draws = 0;
        const auto draw = [&draws](QPainter &p) {
            ++draws;
            p.fillRect(QRect(0, 0, 10, 20), QColor(200, 30, 30));
        };
        const auto paintOnce = [&](const QString &key) {
            QImage target(widget.size(), QImage::Format_ARGB32_Premultiplied);
            target.fill(Qt::blue);
            QPainter p(&target);
            cache.paint(&widget, p, key, draw);
            p.end();
            return target;
        };
        QImage shown = paintOnce(QStringLiteral("a"));
        QCOMPARE(draws, 1);
        // The drawing over what lay beneath: painted where drawn, transparent elsewhere.
        QCOMPARE(shown.pixelColor(5, 10), QColor(200, 30, 30));
        QCOMPARE(shown.pixelColor(30, 10), QColor(Qt::blue));
        paintOnce(QStringLiteral("a"));
        QCOMPARE(draws, 1);
        paintOnce(QStringLiteral("b"));
        QCOMPARE(draws, 2);
        widget.resize(50, 20);
        shown = paintOnce(QStringLiteral("b"));
        QCOMPARE(draws, 3);
        QCOMPARE(shown.pixelColor(45, 10), QColor(Qt::blue));
    }
};

QTEST_MAIN(tst_StaticPaintCache)
#include "tst_static_paint_cache.moc"
