// The one JSON writer and reader: plain decimals, exact integers, escaping, key order, and
// decimals that read back to the same double.
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

#include <QTest>
#include <boost/json.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Refused text ends the whole test program through qFatal instead of failing one row, so pass only
// text that must be readable. The refusal tests call JsonReader::parse themselves for that reason.
boost::json::value parse(const QByteArray &text)
{
    QString error;
    auto v = JsonReader::parse(text, &error);
    if (!v)
        qFatal("unreadable JSON in test: %s", qPrintable(error));
    return *v;
}

// Pass ok to learn whether every number could be written; the tests that leave it null compare the
// text alone.
QByteArray write(const boost::json::value &v, bool *ok = nullptr)
{
    return QByteArray::fromStdString(JsonWriter::serialize(v, ok));
}

} // namespace

// Qt Test runs a slot once for each row its _data partner adds, and once if it has no partner. A
// new row therefore needs no new code, but its columns must match the names and types that the
// slot fetches.
class tst_PlatformJsonWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void serialize_data();
    void serialize();
    void kindsSurviveRoundTrip_data();
    void kindsSurviveRoundTrip();
    void doublesReadBackExactly();
    void nonFiniteNumbersAreReported_data();
    void nonFiniteNumbersAreReported();
    void invalidUtf8BecomesReplacementCharacter();
    void number_data();
    void number();
    void readerRefusesWhatIsNotOneValue_data();
    void readerRefusesWhatIsNotOneValue();
    void readerAcceptsDeepNesting();
};

void tst_PlatformJsonWriter::serialize_data()
{
    QTest::addColumn<QByteArray>("input");     // read by Boost.JSON
    QTest::addColumn<QByteArray>("expected");  // what the writer must give

    // 7.0 is read as a double and 7 as an integer. The writer has to keep the ".0", or the value
    // would change kind when read back.
    QTest::newRow("decimal seven") << QByteArray("7.0") << QByteArray("7.0");
    QTest::newRow("integer seven") << QByteArray("7") << QByteArray("7");
    QTest::newRow("twelve and a half") << QByteArray("12.5") << QByteArray("12.5");
    QTest::newRow("one tenth") << QByteArray("0.1") << QByteArray("0.1");
    // -0.0 compares equal to 0.0, so the writer cannot find the minus by testing for a value below
    // zero; it has to take the sign itself into account.
    QTest::newRow("negative zero") << QByteArray("-0.0") << QByteArray("-0.0");
    QTest::newRow("zero decimal") << QByteArray("0.0") << QByteArray("0.0");
    QTest::newRow("negative decimal") << QByteArray("-3.25") << QByteArray("-3.25");
    // The notation of the input is not remembered: 1.5E2 becomes the double 150, which is written
    // plainly with ".0".
    QTest::newRow("exponent input, plain value") << QByteArray("1.5E2") << QByteArray("150.0");
    QTest::newRow("large plain") << QByteArray("123456789012345.0") << QByteArray("123456789012345.0");
    // These two rows pin the upper switch of notation: 1e20 is still written out in full, 1e21
    // gets an exponent. The exponent form needs no ".0", since the exponent already makes it read
    // back as a double.
    QTest::newRow("largest plain") << QByteArray("1e20") << QByteArray("100000000000000000000.0");
    QTest::newRow("first exponent") << QByteArray("1e21") << QByteArray("1e+21");
    QTest::newRow("huge") << QByteArray("1e300") << QByteArray("1e+300");
    QTest::newRow("huge with digits") << QByteArray("-2.5e300") << QByteArray("-2.5e+300");
    // The lower switch: one millionth stays plain, while 1.5e-7 takes an exponent.
    QTest::newRow("small plain") << QByteArray("0.000001") << QByteArray("0.000001");
    QTest::newRow("small exponent") << QByteArray("1.5e-7") << QByteArray("1.5e-7");
    // This is the double that 0.1 + 0.2 gives. It needs all 17 digits, because 0.3 names a
    // neighbouring double.
    QTest::newRow("shortest digits") << QByteArray("0.30000000000000004") << QByteArray("0.30000000000000004");
    // 2^63 - 1 has no exact double; a detour through one would round it up to 9223372036854775808.
    // Integers must be written from their integer form.
    QTest::newRow("max int64") << QByteArray("9223372036854775807") << QByteArray("9223372036854775807");
    QTest::newRow("min int64") << QByteArray("-9223372036854775808") << QByteArray("-9223372036854775808");
    // 2^64 - 1 does not fit a signed 64-bit integer, so the unsigned kind needs its own path
    // through reader and writer.
    QTest::newRow("uint64") << QByteArray("18446744073709551615") << QByteArray("18446744073709551615");
    QTest::newRow("literals") << QByteArray("[true,false,null]") << QByteArray("[true,false,null]");
    QTest::newRow("empty containers") << QByteArray("[{},[],\"\"]") << QByteArray("[{},[],\"\"]");
    // Sorted keys would come out as a, m, z; the expected text keeps the order of insertion,
    // inside the nested object too.
    QTest::newRow("key order kept") << QByteArray(R"({"z":1,"a":2.0,"m":{"y":[1,2.5],"b":null}})")
                                    << QByteArray(R"({"z":1,"a":2.0,"m":{"y":[1,2.5],"b":null}})");
    // JSON lets "/" be escaped but does not ask for it, so "\/" comes back as a bare slash. The
    // other escapes return in their short forms.
    QTest::newRow("escapes") << QByteArray(R"("a\"b\\c\/d\n\t\r\b\f")")
                             << QByteArray(R"("a\"b\\c/d\n\t\r\b\f")");
    // JSON requires escapes below 0x20 only. 0x7f lies outside that range and is written as a raw
    // byte.
    QTest::newRow("control characters") << QByteArray(R"("\u0001\u001f\u007f")")
                                        << QByteArray("\"\\u0001\\u001f\x7f\"");
    // The last two escapes are a surrogate pair: together they make one character of four UTF-8
    // bytes.
    QTest::newRow("unicode escapes become UTF-8") << QByteArray(R"("\u00e7\u011f\u0130\ud83d\ude00")")
                                                  << QByteArray("\"çğİ😀\"");
    QTest::newRow("Turkish text kept") << QByteArray("{\"ad\":\"Şükrü Öğüt\"}")
                                       << QByteArray("{\"ad\":\"Şükrü Öğüt\"}");
    QTest::newRow("escaped key") << QByteArray(R"({"a\"b":1})") << QByteArray(R"({"a\"b":1})");
}

void tst_PlatformJsonWriter::serialize()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    // Starts false, so the check below proves that the writer sets it on success.
    bool ok = false;
    QCOMPARE(write(parse(input), &ok), expected);
    QVERIFY(ok);
    QCOMPARE(JsonWriter::toBytes(parse(input)), expected);
}

void tst_PlatformJsonWriter::kindsSurviveRoundTrip_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("decimal vs integer") << QByteArray(R"({"a":7.0,"b":7,"c":-0.0,"d":1e300})");
    QTest::newRow("nested") << QByteArray(R"([{"x":[0.1,{"y":12.5}],"k":"v"},null,true,18446744073709551615])");
}

void tst_PlatformJsonWriter::kindsSurviveRoundTrip()
{
    QFETCH(QByteArray, input);
    const boost::json::value original = parse(input);
    const QByteArray text = write(original);
    const boost::json::value back = parse(text);
    // Boost.JSON's equality also compares kinds: 7 and 7.0 are different values.
    QVERIFY(back == original);
    // Writing the value read back must give the same text again, so saving repeatedly does not
    // alter it.
    QCOMPARE(write(back), text);
}

void tst_PlatformJsonWriter::doublesReadBackExactly()
{
    // Random bit patterns cover every magnitude; each must read back to the same double.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // A pattern whose exponent bits are all ones is NaN or infinity, about 10 of the 20000.
        // JSON has no number for those, and the next tests cover them.
        if (!std::isfinite(d))
            continue;
        const QByteArray text = write(boost::json::value(d));
        const boost::json::value back = parse(text);
        // Must come before get_double, which expects the value to hold a double; on failure the
        // macro leaves the test.
        QVERIFY2(back.is_double(), text.constData());
        std::uint64_t backBits;
        const double backValue = back.get_double();
        std::memcpy(&backBits, &backValue, sizeof backBits);
        // Comparing bits is stricter than ==, which ignores the sign of zero. It needs a reader
        // that rounds to the nearest double, not one that is off in the last place.
        QVERIFY2(backBits == bits, text.constData());
    }
}

void tst_PlatformJsonWriter::nonFiniteNumbersAreReported_data()
{
    QTest::addColumn<double>("number");
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
}

void tst_PlatformJsonWriter::nonFiniteNumbersAreReported()
{
    QFETCH(double, number);
    boost::json::object o;
    o["a"] = 1;
    o["b"] = boost::json::array{1.5, number};
    // Starts true, so the check below proves that the writer clears it.
    bool ok = true;
    const QByteArray text = write(o, &ok);
    QVERIFY(!ok);
    // The bad number becomes null in its own place: the array keeps its length and everything
    // around it is still written.
    QCOMPARE(text, QByteArray(R"({"a":1,"b":[1.5,null]})"));
    // The text is still valid JSON.
    QVERIFY(parse(text).is_object());
}

// The literal is split because b, c, d and e are hex digits, which "\x80" and the others would
// otherwise swallow.
void tst_PlatformJsonWriter::invalidUtf8BecomesReplacementCharacter()
{
    // A lone continuation byte, a truncated sequence, an overlong '/', a surrogate half.
    const boost::json::value v = boost::json::string("a\x80" "b\xC3" "c\xC0\xAF" "d\xED\xA0\x80" "e");
    const QByteArray text = write(v);
    // Each EF BF BD is one replacement character. The truncated C3 gives one and the c after it
    // survives; C0 AF gives two and ED A0 80 three, since no byte of either can belong to a valid
    // sequence there.
    QCOMPARE(text, QByteArray("\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD"
                              "d\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "e\""));
    QVERIFY(parse(text).is_string());
}

void tst_PlatformJsonWriter::number_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("7.0") << 7.0 << QStringLiteral("7.0");
    QTest::newRow("12.5") << 12.5 << QStringLiteral("12.5");
    QTest::newRow("0.1") << 0.1 << QStringLiteral("0.1");
    QTest::newRow("-0.0") << -0.0 << QStringLiteral("-0.0");
    QTest::newRow("1e300") << 1e300 << QStringLiteral("1e+300");
    QTest::newRow("1234.5678") << 1234.5678 << QStringLiteral("1234.5678");
    // Here non-finite values are spelled as words, whereas serialize puts null for them.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("NaN");
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << QStringLiteral("-Infinity");
}

void tst_PlatformJsonWriter::number()
{
    QFETCH(double, number);
    QFETCH(QString, expected);
    QCOMPARE(JsonWriter::number(number), expected);
}

void tst_PlatformJsonWriter::readerRefusesWhatIsNotOneValue_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("two values") << QByteArray("1 2");
    QTest::newRow("trailing garbage") << QByteArray("{\"a\":1}x");
    QTest::newRow("cut short") << QByteArray("{\"a\":[1,2");
    QTest::newRow("cut inside a number") << QByteArray("[1.5e");
    QTest::newRow("trailing comma") << QByteArray("[1,]");
    // C3 announces a second byte, but the closing quote follows.
    QTest::newRow("invalid UTF-8") << QByteArray("\"\xC3\"");
    QTest::newRow("only blanks") << QByteArray(" \n ");
}

void tst_PlatformJsonWriter::readerRefusesWhatIsNotOneValue()
{
    QFETCH(QByteArray, text);
    QString error;
    QVERIFY(!JsonReader::parse(text, &error));
    QVERIFY(!error.isEmpty());
}

void tst_PlatformJsonWriter::readerAcceptsDeepNesting()
{
    QVERIFY(JsonReader::parse(QByteArray(" \n{\"a\":[1,2.5]}\r\n ")));
    // Boost's default of 32 levels would refuse this; 256 is the limit.
    const int depth = 100;
    // The same text also takes the writer through 100 levels, since it must come back unchanged.
    const QByteArray deep = QByteArray(depth, '[') + "7.0" + QByteArray(depth, ']');
    const auto v = JsonReader::parse(deep);
    QVERIFY(v);
    QCOMPARE(write(*v), deep);
    // The brackets balance, so depth is the sole reason to refuse: 300 is over the limit of 256.
    const QByteArray tooDeep = QByteArray(300, '[') + QByteArray(300, ']');
    QVERIFY(!JsonReader::parse(tooDeep));
}

// Runs without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(tst_PlatformJsonWriter)
#include "tst_platform_json_writer.moc"
