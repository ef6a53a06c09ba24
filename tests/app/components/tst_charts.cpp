/*
 * Checks the bar, line, pie and sparkline widgets and the theme helpers behind them through
 * geometry, tooltip text and rendered pixels. Typically a test builds a widget on the stack, gives
 * it a fixed size, shows it and ends its animation, then reads rectangles, angles or pixel
 * positions back and aims mouse moves at them. The axis, grid and tooltip style tests call
 * ChartTheme directly, with a bare widget as context. Slots ending in _data supply the rows for
 * the slot of the same name, and init() resets the theme before every row.
 */
#include "app/core/charts/app_bar_chart.h"
#include "app/core/charts/app_line_chart.h"
#include "app/core/charts/app_pie_chart.h"
#include "app/core/charts/chart_theme.h"
#include "app/core/charts/sparkline.h"
#include "support/page_fixture.h"

#include <QLabel>
#include <QTest>

using namespace PageFixture;

namespace {
ChartLabelBuilder indexLabels()
{
    // The axis meta is ignored and the value is cut to an integer, so 2.9 is labelled 2. The
    // widget handed on is null, so these labels have no widget to take a theme from.
    return [](double v, const ChartAxisMeta &) { return ChartTheme::axisLabel(nullptr, QString::number(int(v))); };
}

QList<double> series(int n)
{
    // Multiplying by 7 modulo 11 visits 0 to 10 in a mixed order, and the extra 0.1 per step keeps
    // later rounds from repeating earlier values. The series begins 1.4, 8.5, 4.6, 11.7; with 20
    // or 21 values the largest is 12.8 at index 14. Nothing is below 1.4, so an axis starting at 0
    // can be told from one starting at the data's minimum.
    QList<double> v;
    for (int i = 0; i < n; ++i) v << 1.4 + (i * 7 % 11) + 0.1 * i;
    return v;
}
} // namespace

class tst_Charts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initComponents(); }
    // Also runs before each data row. Without it the dark row of brightness() would leave its
    // theme to whatever runs next.
    void init() { useTheme(false); }

    void barsStartAtZero_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        // Twenty bars of 14 take 280 of the 640 pixels and 21 bars of 6 take 126, so both rows
        // leave room for the gaps checked below.
        QTest::newRow("20 bars, 14 wide") << 20 << 14.0;
        QTest::newRow("21 bars, 6 wide") << 21 << 6.0;
    }
    void barsStartAtZero()
    {
        QFETCH(int, count);
        QFETCH(double, width);
        const QList<double> values = series(count);
        AppBarChart chart(values, indexLabels(), width, QColor(0x3B82F6));
        chart.resize(640, 240);
        chart.show();
        // Jumps to the end of the animation so that the rectangles are compared at rest.
        chart.finishAnimation();
        const QRectF plot = chart.plotRect();
        QCOMPARE(chart.verticalRange().first, 0.0);
        // The axis ends exactly at the largest value, 12.8 here, with no headroom; the check on
        // the tallest bar at the end depends on that.
        QCOMPARE(chart.verticalRange().second, *std::max_element(values.begin(), values.end()));
        for (int i = 0; i < count; ++i) {
            const QRectF r = chart.barRect(i);
            QCOMPARE(r.bottom(), plot.bottom());
            QCOMPARE(r.width(), width);
            QVERIFY(r.top() < r.bottom());
            if (i > 0) QVERIFY(r.left() > chart.barRect(i - 1).right());
            // The tooltip shows the value rounded to a whole number: 4.6 at index 2 reads "5".
            QCOMPARE(chart.tooltipText(i), QString::number(std::llround(values[i])));
        }
        // The tallest bar reaches the top of the plot.
        const int top = int(std::max_element(values.begin(), values.end()) - values.begin());
        QCOMPARE(chart.barRect(top).top(), plot.top());
    }

    // A bar reacts to the mouse a little beyond its own edges. int() drops less than one pixel, so
    // the first move lands at most 3 past the right edge and the second more than 5 past it, on
    // either side of the limit of 4.
    void barTooltipOnHover()
    {
        AppBarChart chart({3.4, 7.6, 5}, indexLabels(), 14, QColor(0x3B82F6));
        chart.resize(400, 240);
        chart.show();
        chart.finishAnimation();
        const QRectF bar = chart.barRect(1);
        QCOMPARE(chart.tooltipText(1), QStringLiteral("8"));
        QTest::mouseMove(&chart, QPoint(int(bar.right()) + 3, int(bar.center().y())));
        QCOMPARE(chart.touchedBar(), std::optional<int>(1));
        QTest::mouseMove(&chart, QPoint(int(bar.right()) + 6, int(bar.center().y())));
        // Leaving the margin clears the touched bar instead of keeping the last one.
        QCOMPARE(chart.touchedBar(), std::optional<int>());
        // Above the bar's top, still within 4.
        QTest::mouseMove(&chart, QPoint(int(bar.center().x()), int(bar.top()) - 3));
        QCOMPARE(chart.touchedBar(), std::optional<int>(1));
    }

    // The largest value is 2 before and after, so the axis keeps its range and the first bar grows
    // from half the plot to all of it because of its own value, not because of a new scale.
    void barValuesAnimate()
    {
        AppBarChart chart({1, 2}, indexLabels(), 14, QColor(0x3B82F6));
        chart.resize(300, 200);
        chart.show();
        chart.finishAnimation();
        const double before = chart.barRect(0).height();
        chart.setValues({2, 2});
        QVERIFY(chart.isAnimating());
        // Spins the event loop until the animation has ended by itself; finishAnimation() here
        // would not show that it runs at all.
        QTRY_VERIFY(!chart.isAnimating());
        QVERIFY(chart.barRect(0).height() > before);
    }

    // Only the horizontal distance decides which point is touched: 9 to the right and 40 below
    // still hits, while 12 to the right at the same height does not. The tooltip keeps one
    // decimal, 12.345 becoming "12.3".
    void lineTooltip()
    {
        QList<QPointF> pts{{0, 4}, {1, 12.345}, {2, 8}, {3, 20}};
        AppLineChart chart(pts, 0, 25, 5, indexLabels());
        chart.resize(500, 260);
        chart.show();
        chart.finishAnimation();
        QCOMPARE(chart.tooltipText(1), QStringLiteral("12.3"));
        const QPointF p1 = chart.pixelOf(1);
        QTest::mouseMove(&chart, QPoint(int(p1.x()) + 9, int(p1.y()) + 40));
        QCOMPARE(chart.touchedPoint(), std::optional<int>(1));
        QTest::mouseMove(&chart, QPoint(int(p1.x()) + 12, int(p1.y())));
        QCOMPARE(chart.touchedPoint(), std::optional<int>());
        // The vertical range is the one given, whatever the points.
        QCOMPARE(chart.verticalRange(), (QPair<double, double>(0, 25)));
        // A value maps linearly onto the plot, measured up from its bottom: 20 in a range of 0 to
        // 25 sits at 80 % of the height.
        QCOMPARE(chart.pixelOf(3).y(), chart.plotRect().bottom() - 20.0 / 25.0 * chart.plotRect().height());
    }

    void defaultLeftLabel_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.9") << 2.9 << "2";
        QTest::newRow("0") << 0.0 << "0";
        // Fractions are dropped, not floored; flooring would give -3 here.
        QTest::newRow("-2.9 toward zero") << -2.9 << "-2";
        QTest::newRow("1234.99") << 1234.99 << "1234";
    }
    void defaultLeftLabel()
    {
        QFETCH(double, value);
        QWidget ctx;
        const ChartTitlesData titles = ChartTheme::titlesData(&ctx, indexLabels());
        QCOMPARE(titles.leftInterval, 1.0);
        QCOMPARE(titles.leftReservedSize, 32.0);
        QCOMPARE(titles.bottomReservedSize, 24.0);
        const ChartAxisLabel label = titles.left(value, {});
        QTEST(label.text, "text");
        QCOMPARE(label.style.family, QStringLiteral("JetBrainsMono"));
        QCOMPARE(label.style.color, AppThemeContext(&ctx).colors().textTertiary);
        QCOMPARE(label.rightPadding, 6.0);
    }

    void sparklineRange_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        // With fewer than two values there is no range, so the last two columns are fillers that
        // the test does not read.
        QTest::newRow("none") << QList<double>{} << false << 0.0 << 0.0;
        QTest::newRow("one value") << QList<double>{7} << false << 0.0 << 0.0;
        // The range is wider than the data by 1.5 on each side, which is 15 % of the spread of 10.
        // With equal values the spread is 0, and so is the padding in the next row.
        QTest::newRow("10, 20") << QList<double>{10, 20} << true << 8.5 << 21.5;
        QTest::newRow("all equal") << QList<double>{5, 5, 5} << true << 5.0 << 5.0;
    }
    void sparklineRange()
    {
        QFETCH(QList<double>, values);
        QFETCH(bool, drawn);
        Sparkline spark(values, QColor(0xFF8C42));
        spark.resize(64, 40);
        spark.show();
        // The 40 asked for above is not taken: the height stays at 32.
        QCOMPARE(spark.height(), 32);
        const auto range = spark.verticalRange();
        QCOMPARE(range.has_value(), drawn);
        if (range) {
            QTEST(range->first, "lo");
            QTEST(range->second, "hi");
        }
        // Nothing is painted without a line; an equal series is a flat line.
        const QImage img = spark.grab().toImage();
        // Looks for one pixel that is not fully transparent. The outer condition is needed because
        // the break leaves only the inner loop.
        bool anyInk = false;
        for (int y = 0; y < img.height() && !anyInk; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) > 0) { anyInk = true; break; }
        QCOMPARE(anyInk, drawn);
    }

    void pieAngles()
    {
        // Created without a parent; the pie becomes its parent, as checked below, and so deletes
        // it when it goes out of scope.
        auto *centre = new QLabel(QStringLiteral("%50"));
        AppPieChart pie({{1, Qt::red}, {1, Qt::green}, {2, Qt::blue}}, centre, 22);
        pie.resize(130, 130);
        pie.show();
        pie.finishAnimation();
        // Each pair is start and sweep in degrees. The values 1, 1 and 2 add up to 4, so they
        // sweep 90, 90 and 180, starting at -90 and each beginning where the one before ended.
        QCOMPARE(pie.sliceAngles(0), (QPair<double, double>(-90, 90)));
        QCOMPARE(pie.sliceAngles(1), (QPair<double, double>(0, 90)));
        QCOMPARE(pie.sliceAngles(2), (QPair<double, double>(90, 180)));
        QCOMPARE(centre->parentWidget(), &pie);
        QCOMPARE(centre->geometry().center(), pie.rect().center());
        // The hole is transparent, the ring coloured, and a gap separates the first two slices.
        const QImage img = pie.grab().toImage();
        // The image is in device pixels, so the logical points are scaled before they are looked
        // up.
        const qreal dpr = img.devicePixelRatio();
        QCOMPARE(qAlpha(img.pixel(QPoint(65, 65 - 20) * dpr)), 0);
        QVERIFY(qAlpha(img.pixel(QPoint(65 + 35, 65 + 35) * dpr)) > 0);
        // This point, at 0 degrees, is where the first slice meets the second; the next one, at
        // the top, is where the last slice meets the first.
        QCOMPARE(qAlpha(img.pixel(QPoint(65 + 49, 65) * dpr)), 0);
        QCOMPARE(qAlpha(img.pixel(QPoint(65, 65 - 49) * dpr)), 0);
    }

    // Input that would make a range or a total zero must still paint: all-zero bars get a range of
    // 0 to 1, slices that sum to 0 get no sweep, and a line with one point and equal limits
    // renders.
    void emptyRangesDoNotFail()
    {
        AppBarChart bars({0, 0, 0}, indexLabels(), 14, Qt::blue);
        bars.resize(200, 120);
        bars.show();
        QVERIFY(!bars.grab().isNull());
        QCOMPARE(bars.verticalRange(), (QPair<double, double>(0, 1)));
        AppBarChart none({}, indexLabels(), 14, Qt::blue);
        none.resize(200, 120);
        QVERIFY(!none.grab().isNull());
        AppPieChart pie({{0, Qt::red}, {0, Qt::blue}}, nullptr, 20);
        pie.resize(128, 128);
        QVERIFY(!pie.grab().isNull());
        QCOMPARE(pie.sliceAngles(0), (QPair<double, double>(0, 0)));
        AppLineChart line({{2, 3}}, 0, 0, 0, indexLabels());
        line.resize(200, 120);
        QVERIFY(!line.grab().isNull());
    }

    void brightness_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<double>("gridAlpha");
        QTest::newRow("light") << false << 0.6;
        QTest::newRow("dark") << true << 0.4;
    }
    void brightness()
    {
        QFETCH(bool, dark);
        QFETCH(double, gridAlpha);
        useTheme(dark);
        QWidget ctx;
        const auto &c = AppThemeContext(&ctx).colors();
        const ChartGridData grid = ChartTheme::gridData(&ctx);
        QCOMPARE(grid.color, withAlpha(c.divider, gridAlpha));
        QCOMPARE(grid.dash, (QList<qreal>{2, 2}));
        QVERIFY(!grid.drawVertical);
        QVERIFY(!ChartTheme::borderData().show);
        const ChartTooltipData tip = ChartTheme::barTouchTooltipData(&ctx);
        QCOMPARE(tip.background, withAlpha(c.onSurface, 0.92));
        QCOMPARE(tip.textStyle.color, c.textInverse);
        QCOMPARE(tip.maxWidth, 120.0);
        QCOMPARE(tip.margin, 16.0);
        // The checks above compare with the theme's own colours; these fixed values also prove
        // that the dark theme was in force, with a light tooltip and dark text.
        if (dark) {
            QCOMPARE(c.onSurface, QColor(0xF8FAFC));
            QCOMPARE(c.textInverse, QColor(0x0F172A));
        }
    }

    void crowdedAxesThinOut_data()
    {
        QTest::addColumn<double>("interval");
        QTest::addColumn<double>("range");
        QTest::addColumn<double>("pixels");
        QTest::addColumn<double>("step");
        QTest::newRow("fits") << 1.0 << 10.0 << 200.0 << 1.0;
        // At 200 pixels for 500 units a step of 1 leaves 0.4 pixels between labels. A step of 50
        // leaves 20, more than the 16 passed in by the test; 40 units would just reach 16.
        QTest::newRow("hundreds") << 1.0 << 500.0 << 200.0 << 50.0;
        QTest::newRow("given interval fits") << 5.0 << 40.0 << 200.0 << 5.0;
    }
    void crowdedAxesThinOut()
    {
        QFETCH(double, interval);
        QFETCH(double, range);
        QFETCH(double, pixels);
        QTEST(ChartTheme::readableInterval(interval, range, pixels, 16), "step");
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated code has to be included
// after it, at the end.
QTEST_MAIN(tst_Charts)
#include "tst_charts.moc"
