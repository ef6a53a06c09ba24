// What users type as numbers, money and dates, read the Turkish way, and the message for
// everything that cannot be read.
#include "app/core/format/app_input.h"

#include <QTest>

// Every reader of AppInput is checked here by a table. Qt Test runs the function ending in _data
// first, then calls its partner once per row, so a failure is reported under the row's name. A row
// holds the typed text, the expected value and the expected message; an empty message means the
// text must be read. The message is compared first, and the value is looked at only when the read
// succeeded, so the value in a refused row is filler.
class tst_AppInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("error");
        const QString nan = AppInput::kNotANumber;
        QTest::newRow("grouped with decimals") << "1.500,50" << 1500.5 << "";
        QTest::newRow("comma decimals") << "1500,5" << 1500.5 << "";
        QTest::newRow("plain") << "1500" << 1500.0 << "";
        // A dot followed by exactly three digits is a thousands group, so this is 1500 and not
        // 1.5.
        QTest::newRow("grouped thousands") << "1.500" << 1500.0 << "";
        QTest::newRow("millions") << "12.345.678,9" << 12345678.9 << "";
        QTest::newRow("one comma five") << "1,5" << 1.5 << "";
        QTest::newRow("negative") << "-2,25" << -2.25 << "";
        // Blanks are dropped inside the number too, which leaves 1500,5.
        QTest::newRow("blanks around and inside") << " 1 500,5 " << 1500.5 << "";
        // Two digits cannot be a thousands group, and the dot is not taken for a decimal sign, so
        // the text is refused instead of guessed as 1.5 or 150.
        QTest::newRow("dot with two digits") << "1.50" << 0.0 << nan;
        QTest::newRow("dot with one digit") << "1.5" << 0.0 << nan;
        QTest::newRow("broken groups") << "1.5.00" << 0.0 << nan;
        QTest::newRow("group of four") << "1.5000" << 0.0 << nan;
        QTest::newRow("group after decimals") << "1,500.5" << 0.0 << nan;
        QTest::newRow("two commas") << "1,2,3" << 0.0 << nan;
        QTest::newRow("letters") << "abc" << 0.0 << nan;
        // A comma needs digits on both sides; this row and the next take away one side each.
        QTest::newRow("trailing comma") << "1500," << 0.0 << nan;
        QTest::newRow("leading comma") << ",5" << 0.0 << nan;
        QTest::newRow("only a sign") << "-" << 0.0 << nan;
        // Nothing typed gets the "required" message, not the "not a number" one, and blanks alone
        // count as nothing typed.
        QTest::newRow("empty") << "" << 0.0 << AppInput::kRequired;
        QTest::newRow("blanks") << "   " << 0.0 << AppInput::kRequired;
    }
    void decimal()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, error);
        const InputRead<double> read = AppInput::decimal(text);
        QCOMPARE(read.error, error);
        // ok() and the message must agree: a read with a message is never ok, and one without is.
        QCOMPARE(read.ok(), error.isEmpty());
        if (read.ok())
            QCOMPARE(*read.value, value);
    }

    // A measurement takes the decimal point too, where it cannot be a thousands group.
    void measurement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("error");
        const QString nan = AppInput::kNotANumber;
        QTest::newRow("comma") << "36,5" << 36.5 << "";
        QTest::newRow("point") << "36.5" << 36.5 << "";
        QTest::newRow("point two digits") << "105.25" << 105.25 << "";
        QTest::newRow("whole") << "98" << 98.0 << "";
        // Three digits after the point still mean a group, as in decimal(), so 1.500 is 1500 while
        // 105.25 keeps its decimals.
        QTest::newRow("grouped thousands") << "1.500" << 1500.0 << "";
        QTest::newRow("negative point") << "-1.5" << -1.5 << "";
        // The blanks go before the point is judged, so "36. 5" is not taken for a trailing point.
        QTest::newRow("blanks") << " 36. 5 " << 36.5 << "";
        QTest::newRow("two points") << "36.5.1" << 0.0 << nan;
        // Next to a comma the point can only be a group separator, and "5" is not a group of
        // three.
        QTest::newRow("point and comma") << "1.5,5" << 0.0 << nan;
        QTest::newRow("trailing point") << "36." << 0.0 << nan;
        QTest::newRow("letters") << "otuz" << 0.0 << nan;
        QTest::newRow("empty") << "" << 0.0 << AppInput::kRequired;
    }
    void measurement()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, error);
        const InputRead<double> read = AppInput::measurement(text);
        QCOMPARE(read.error, error);
        QCOMPARE(read.ok(), error.isEmpty());
        if (read.ok())
            QCOMPARE(*read.value, value);
    }

    void money_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("grouped") << "1.500,50" << 1500.5 << "";
        QTest::newRow("lira sign after") << "1.500,50 ₺" << 1500.5 << "";
        QTest::newRow("lira sign before") << "₺250" << 250.0 << "";
        QTest::newRow("TL") << "99,90 TL" << 99.9 << "";
        QTest::newRow("zero") << "0" << 0.0 << "";
        // After a comma the digits are decimals, never a group: 1,505 has three, and it is
        // refused, not rounded.
        QTest::newRow("three decimals") << "1,505" << 0.0 << AppInput::kTooManyDecimals;
        QTest::newRow("negative") << "-5" << 0.0 << AppInput::kNegativeAmount;
        QTest::newRow("dot decimals") << "12.75" << 0.0 << AppInput::kNotAnAmount;
        // The currency sign does not count as input, so what remains is treated as empty.
        QTest::newRow("only the sign") << "₺" << 0.0 << AppInput::kRequired;
        QTest::newRow("words") << "bin lira" << 0.0 << AppInput::kNotAnAmount;
    }
    void money()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, error);
        const InputRead<double> read = AppInput::money(text);
        QCOMPARE(read.error, error);
        if (read.ok())
            QCOMPARE(*read.value, value);
    }

    void date_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("dd.MM.yyyy") << "05.03.2025" << QDate(2025, 3, 5) << "";
        QTest::newRow("d.M.yyyy") << "5.3.2025" << QDate(2025, 3, 5) << "";
        QTest::newRow("slashes") << "05/03/2025" << QDate(2025, 3, 5) << "";
        QTest::newRow("dashes") << "05-03-2025" << QDate(2025, 3, 5) << "";
        QTest::newRow("ISO") << "2025-03-05" << QDate(2025, 3, 5) << "";
        QTest::newRow("leap day") << "29.02.2024" << QDate(2024, 2, 29) << "";
        // The shape is right but the calendar has no such day, which gets a different message from
        // text that is not shaped like a date.
        QTest::newRow("no such day") << "31.02.2025" << QDate() << AppInput::kNoSuchDate;
        QTest::newRow("month 13") << "01.13.2025" << QDate() << AppInput::kNoSuchDate;
        QTest::newRow("two-digit year") << "05.03.25" << QDate() << AppInput::kDateFormat;
        // Both separators must be the same character.
        QTest::newRow("mixed separators") << "05.03/2025" << QDate() << AppInput::kDateFormat;
        QTest::newRow("words") << "yarın" << QDate() << AppInput::kDateFormat;
        QTest::newRow("empty") << "" << QDate() << AppInput::kRequired;
    }
    void date()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        const InputRead<QDate> read = AppInput::date(text);
        QCOMPARE(read.error, error);
        // QTEST fetches the "value" column itself, which is why it is not fetched above.
        if (read.ok())
            QTEST(*read.value, "value");
    }

    void time_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("HH:mm") << "14:30" << QTime(14, 30) << "";
        QTest::newRow("H:mm") << "9:05" << QTime(9, 5) << "";
        QTest::newRow("dot") << "14.30" << QTime(14, 30) << "";
        // Without a separator, four digits split into hour and minute: 14 and 30.
        QTest::newRow("joined") << "1430" << QTime(14, 30) << "";
        QTest::newRow("midnight") << "00:00" << QTime(0, 0) << "";
        QTest::newRow("hour 24") << "24:10" << QTime() << AppInput::kNoSuchTime;
        QTest::newRow("minute 75") << "14:75" << QTime() << AppInput::kNoSuchTime;
        // The hour may have one digit but the minute needs two, since 14:3 could mean 14:03 or
        // 14:30.
        QTest::newRow("one minute digit") << "14:3" << QTime() << AppInput::kTimeFormat;
        QTest::newRow("words") << "öğle" << QTime() << AppInput::kTimeFormat;
        QTest::newRow("empty") << "" << QTime() << AppInput::kRequired;
    }
    void time()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        const InputRead<QTime> read = AppInput::time(text);
        QCOMPARE(read.error, error);
        if (read.ok())
            QTEST(*read.value, "value");
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(tst_AppInput)
#include "tst_app_input.moc"
