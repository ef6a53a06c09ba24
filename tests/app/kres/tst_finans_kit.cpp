// The finance kit: the money text, signed ledger amounts, the category bars, the date field's
// range and the dialog width.
#include "support/page_fixture.h"

#include "app/core/theme/app_theme_context.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"

#include <QTest>

#include <optional>

using namespace PageFixture;

// Runs the finance kit's helpers over tables of inputs and compares the exact texts, flags and
// sizes they give. Apart from the one-time setup, each test is a pair: the slot ending in _data
// fills the rows, and Qt Test calls the slot of the same name once per row, which fetches the
// columns by name and type. Column names and types therefore have to agree between the two halves.
// The optional double is declared as a metatype so that a missing amount can be a table column
// too.
Q_DECLARE_METATYPE(std::optional<double>)

class tst_FinansKit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { PageFixture::initComponents(); }

    void formatTL_data()
    {
        QTest::addColumn<std::optional<double>>("amount");
        QTest::addColumn<QString>("text");
        // The fraction is rounded away, dots group the thousands and a minus stands after the
        // currency sign, so 1234.5 becomes ₺1.235.
        QTest::newRow("half up") << std::optional<double>(1234.5) << QStringLiteral("₺1.235");
        QTest::newRow("whole") << std::optional<double>(1234) << QStringLiteral("₺1.234");
        QTest::newRow("small negative") << std::optional<double>(-50) << QStringLiteral("₺-50");
        QTest::newRow("negative grouped") << std::optional<double>(-1234) << QStringLiteral("₺-1.234");
        QTest::newRow("negative half away from zero") << std::optional<double>(-1234.5) << QStringLiteral("₺-1.235");
        QTest::newRow("millions") << std::optional<double>(3456789.5) << QStringLiteral("₺3.456.790");
        // Rounding has to come before grouping: 999.5 becomes 1000, which then needs a dot that
        // 999 does not.
        QTest::newRow("rounds to a new group") << std::optional<double>(999.5) << QStringLiteral("₺1.000");
        QTest::newRow("below half") << std::optional<double>(0.4) << QStringLiteral("₺0");
        // Rounding -0.4 gives a negative zero in floating point, whose sign must not reach the
        // text.
        QTest::newRow("tiny negative is no minus zero") << std::optional<double>(-0.4) << QStringLiteral("₺0");
        // Tells rounding half away from zero, which gives 3, from rounding half to even, which
        // would give 2.
        QTest::newRow("two and a half") << std::optional<double>(2.5) << QStringLiteral("₺3");
        QTest::newRow("three digits") << std::optional<double>(999) << QStringLiteral("₺999");
        QTest::newRow("missing") << std::optional<double>() << QStringLiteral("₺0");
    }

    void formatTL()
    {
        QFETCH(std::optional<double>, amount);
        QFETCH(QString, text);
        QCOMPARE(FinansUtils::formatTL(amount), text);
    }

    // The sign of a ledger amount follows the money's direction; a negative income is money out
    // and never reads "+₺-50".
    void ledgerTileSignAndColour_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("isIncome");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("green");
        // The sign is plus when exactly one of "is an expense" and "is negative" fails to hold
        // alone: income of 1500 and an expense of -75 both read as plus, while income of -50 and
        // an expense of 320 read as minus. The digits are those of the absolute value.
        QTest::newRow("income") << 1500.0 << true << QStringLiteral("+₺1.500") << true;
        QTest::newRow("expense") << 320.0 << false << QStringLiteral("-₺320") << false;
        QTest::newRow("negative income") << -50.0 << true << QStringLiteral("-₺50") << false;
        QTest::newRow("negative expense") << -75.0 << false << QStringLiteral("+₺75") << true;
    }

    void ledgerTileSignAndColour()
    {
        QFETCH(double, amount);
        QFETCH(bool, isIncome);
        QFETCH(QString, text);
        QFETCH(bool, green);
        QCOMPARE(FinansUtils::isaretliTL(amount, isIncome), text);
        QVERIFY(!text.contains(QStringLiteral("+₺-")));
        // The ledger rows take the success tone exactly when the amount reads as money in.
        QCOMPARE(FinansUtils::gelirMi(amount, isIncome), green);
    }

    void datePickerText_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // Day and month carry no leading zero. The empty prefix in this row stands for "pass
        // none", so the expected "Tarih" is the function's own default.
        QTest::newRow("default") << QString() << QDate(2025, 3, 7) << QStringLiteral("Tarih: 7/3/2025");
        QTest::newRow("due") << QStringLiteral("Vade") << QDate(2025, 3, 7) << QStringLiteral("Vade: 7/3/2025");
        // A field that holds no date shows none, never today.
        QTest::newRow("no date") << QStringLiteral("Ödeme Tarihi") << QDate() << QStringLiteral("Ödeme Tarihi: —");
    }

    void datePickerText()
    {
        QFETCH(QString, prefix);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        // Leaves the third argument out for an empty prefix, since passing an empty string would
        // not exercise the default. The field has no parent here, so the unique_ptr deletes it.
        std::unique_ptr<AppDateField> f(prefix.isEmpty() ? finansDatePicker(date, {}) : finansDatePicker(date, {}, prefix));
        QCOMPARE(f->text(), text);
        QCOMPARE(finansTarihEnErken(), QDate(2020, 1, 1));
        // The latest date moves with today: 1095 days is 3 × 365. The earliest one is fixed.
        QCOMPARE(finansTarihEnGec(), QDate::currentDate().addDays(1095));
    }

    // A category's bar fills its share of the total; without a total it stays empty and the amount
    // still shows.
    void categoryBar_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("fill");
        QTest::addColumn<QString>("text");
        QTest::newRow("a quarter") << 50.0 << 200.0 << 0.25 << QStringLiteral("₺50");
        // 300 / 200 is 1.5, so the fill is capped at 1.0 while the text keeps the full amount.
        QTest::newRow("above the total") << 300.0 << 200.0 << 1.0 << QStringLiteral("₺300");
        QTest::newRow("no total") << 1250.0 << 0.0 << 0.0 << QStringLiteral("₺1.250");
        // 10 / -5 would be a fill of -2; a total of zero or less gives an empty bar instead.
        QTest::newRow("negative total") << 10.0 << -5.0 << 0.0 << QStringLiteral("₺10");
    }
    void categoryBar()
    {
        QFETCH(double, amount);
        QFETCH(double, total);
        QFETCH(double, fill);
        QFETCH(QString, text);
        // The colour is handed over as a function of the theme context. Only the fill and the text
        // are compared below.
        std::unique_ptr<AppBarRow> row(
            kategoriBarRow(QStringLiteral("Kira"), amount, total, [](const AppThemeContext &c) { return c.colors().info.shade500; }));
        QCOMPARE(row->fraction(), fill);
        QCOMPARE(row->valueText(), text);
    }

    // Equal tiles: all on one row when each gets 150 and the gaps, else two columns, else one.
    void dialogWidth_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("width");
        // The narrow window leaves 400 - 32 = 368 for the dialog; at 1200 the requested 480 fits
        // and is used unchanged.
        QTest::newRow("narrow") << 400 << 368;
        QTest::newRow("wide") << 1200 << 480;
    }

    void dialogWidth()
    {
        QFETCH(int, window);
        QFETCH(int, width);
        // The widget is never shown; its resized width is what the helper measures against.
        QWidget w;
        w.resize(window, 600);
        QCOMPARE(finansDialogWidth(&w, 480), width);
    }
};

QTEST_MAIN(tst_FinansKit)
#include "tst_finans_kit.moc"
