// The lenient JSON readers: every reader against numbers, texts, literals and absent values.
#include "app/records/json_parse.h"
#include "platform/json/json_reader.h"

#include <QTest>

namespace json = boost::json;

namespace {

// Reads `v` out of {"v": <literal>}; an empty literal leaves the key out (absent).
const json::value *valueOf(const QByteArray &literal, json::value &holder)
{
    // Read as the client reads answers, so a decimal keeps its exact value.
    holder = *JsonReader::parse(literal.isEmpty() ? QByteArray("{}") : "{\"v\":" + literal + "}");
    // The returned pointer points into holder, so the caller must keep holder alive and unchanged
    // while it uses the result. if_contains gives a null pointer for a missing key, which is how
    // the absent rows reach the readers; a literal null gives a real pointer to a null value
    // instead.
    return holder.as_object().if_contains("v");
}

// Expected value for texts without a zone. The time specification matters as well as the clock
// reading, since asDate compares both.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

// Expected value for texts with Z or an offset, after the offset has been taken out.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row,
// so the two names must stay in step. The columns a slot fetches must match the declared ones in
// name and type.
class tst_JsonParse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void asInt_data();
    void asInt();
    void asId_data();
    void asId();
    void asDouble_data();
    void asDouble();
    void asBool_data();
    void asBool();
    void asDate_data();
    void asDate();
    void textForm_data();
    void textForm();
};

void tst_JsonParse::asInt_data()
{
    QTest::addColumn<QByteArray>("literal");
    // Rows that must fall back expect exactly this number, so it has to differ from anything the
    // literal could be read as.
    QTest::addColumn<qint64>("fallback");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<bool>("hasValue");   // what asIntOrNull gives
    // Filler when hasValue is false; the test does not compare it then.
    QTest::addColumn<qint64>("orNull");

    QTest::newRow("integer") << QByteArray("12") << qint64(-1) << qint64(12) << true << qint64(12);
    QTest::newRow("negative") << QByteArray("-7") << qint64(-1) << qint64(-7) << true << qint64(-7);
    // Reals are cut towards zero: 12.9 gives 12, and -12.9 in the next row gives -12, where
    // rounding down would give -13.
    QTest::newRow("real truncated") << QByteArray("12.9") << qint64(-1) << qint64(12) << true << qint64(12);
    QTest::newRow("negative real truncated") << QByteArray("-12.9") << qint64(-1) << qint64(-12) << true << qint64(-12);
    QTest::newRow("7.0") << QByteArray("7.0") << qint64(-1) << qint64(7) << true << qint64(7);
    // A real beyond the qint64 range is clamped to the nearest limit and counts as a value. A text
    // beyond the range is treated differently, as the "text out of range" row shows: it gives the
    // fallback.
    QTest::newRow("huge real held in range") << QByteArray("1e300") << qint64(0)
                                             << std::numeric_limits<qint64>::max() << true
                                             << std::numeric_limits<qint64>::max();
    QTest::newRow("text") << QByteArray("\"12\"") << qint64(-1) << qint64(12) << true << qint64(12);
    // Texts may carry surrounding blanks and a plus sign here; asId refuses both.
    QTest::newRow("text with blanks and sign") << QByteArray("\" +42 \"") << qint64(-1) << qint64(42) << true << qint64(42);
    // The 0x prefix switches to base 16: 1 * 16 + 15 = 31. In the next row the sign stands before
    // the prefix and gives -16.
    QTest::newRow("hex text") << QByteArray("\"0x1F\"") << qint64(-1) << qint64(31) << true << qint64(31);
    QTest::newRow("negative hex text") << QByteArray("\"-0x10\"") << qint64(-1) << qint64(-16) << true << qint64(-16);
    // A text with a fraction is not cut the way the real 12.9 is; it counts as no integer and
    // gives the fallback, -1.
    QTest::newRow("text 12.5") << QByteArray("\"12.5\"") << qint64(-1) << qint64(-1) << false << qint64(0);
    QTest::newRow("text abc") << QByteArray("\"abc\"") << qint64(99) << qint64(99) << false << qint64(0);
    QTest::newRow("empty text") << QByteArray("\"\"") << qint64(3) << qint64(3) << false << qint64(0);
    QTest::newRow("text out of range") << QByteArray("\"99999999999999999999\"") << qint64(5) << qint64(5) << false << qint64(0);
    // The lowest qint64 has a magnitude one above the highest, so a reader that parsed the digits
    // as a positive qint64 and then negated them would lose this value.
    QTest::newRow("text int64 min") << QByteArray("\"-9223372036854775808\"") << qint64(5)
                                    << std::numeric_limits<qint64>::min() << true
                                    << std::numeric_limits<qint64>::min();
    // Booleans are not turned into 1 or 0; like null, lists and objects, they give the fallback.
    QTest::newRow("true") << QByteArray("true") << qint64(16) << qint64(16) << false << qint64(0);
    QTest::newRow("null") << QByteArray("null") << qint64(16) << qint64(16) << false << qint64(0);
    QTest::newRow("absent") << QByteArray() << qint64(16) << qint64(16) << false << qint64(0);
    QTest::newRow("list") << QByteArray("[1]") << qint64(2) << qint64(2) << false << qint64(0);
    QTest::newRow("object") << QByteArray("{\"a\":1}") << qint64(2) << qint64(2) << false << qint64(0);
}

void tst_JsonParse::asInt()
{
    QFETCH(QByteArray, literal);
    QFETCH(qint64, fallback);
    QFETCH(qint64, expected);
    QFETCH(bool, hasValue);
    QFETCH(qint64, orNull);
    // Must outlive v, which points into it.
    json::value holder;
    const json::value *v = valueOf(literal, holder);
    QCOMPARE(JsonParse::asInt(v, fallback), expected);
    const auto n = JsonParse::asIntOrNull(v);
    QCOMPARE(n.has_value(), hasValue);
    if (hasValue)
        QCOMPARE(*n, orNull);
    // The overload taking a reference needs a real value, so the absent row skips it; for the
    // other rows it must agree with the pointer overload.
    if (v)
        QCOMPARE(JsonParse::asInt(*v, fallback), expected);
}

// Ids are read more strictly than integers: a text must consist of digits alone. The signed,
// blank-padded and hex texts below are refused although asInt accepts such forms.
void tst_JsonParse::asId_data()
{
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<bool>("hasValue");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("integer") << QByteArray("5") << true << qint64(5);
    QTest::newRow("digit text") << QByteArray("\"5\"") << true << qint64(5);
    // Larger than 32 bits can hold (2147483647 at most when signed), so this row fails if the id
    // is narrowed on the way.
    QTest::newRow("long digit text") << QByteArray("\"1234567890123\"") << true << qint64(1234567890123);
    // A JSON number with a zero fraction is still an id, while the text "5.0" below is not.
    QTest::newRow("7.0") << QByteArray("7.0") << true << qint64(7);
    QTest::newRow("signed text") << QByteArray("\"+5\"") << false << qint64(0);
    QTest::newRow("text with blanks") << QByteArray("\" 5 \"") << false << qint64(0);
    QTest::newRow("hex text") << QByteArray("\"0x1F\"") << false << qint64(0);
    QTest::newRow("decimal text") << QByteArray("\"5.0\"") << false << qint64(0);
    // Twenty digits, above the qint64 maximum of 9223372036854775807: the result is no id, not a
    // clamped one.
    QTest::newRow("text out of range") << QByteArray("\"99999999999999999999\"") << false << qint64(0);
    QTest::newRow("empty text") << QByteArray("\"\"") << false << qint64(0);
    QTest::newRow("word") << QByteArray("\"abc\"") << false << qint64(0);
    QTest::newRow("true") << QByteArray("true") << false << qint64(0);
    QTest::newRow("null") << QByteArray("null") << false << qint64(0);
    QTest::newRow("absent") << QByteArray() << false << qint64(0);
    QTest::newRow("object") << QByteArray("{\"id\":5}") << false << qint64(0);
}

void tst_JsonParse::asId()
{
    QFETCH(QByteArray, literal);
    QFETCH(bool, hasValue);
    QFETCH(qint64, expected);
    json::value holder;
    const json::value *v = valueOf(literal, holder);
    const auto id = JsonParse::asId(v);
    QCOMPARE(id.has_value(), hasValue);
    if (hasValue)
        QCOMPARE(*id, expected);
}

// Where hasValue is false, expected is still checked: it is the 0.0 that asDouble returns when
// called without a fallback.
void tst_JsonParse::asDouble_data()
{
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("hasValue");

    QTest::newRow("real") << QByteArray("3.25") << 3.25 << true;
    QTest::newRow("integer") << QByteArray("4") << 4.0 << true;
    QTest::newRow("text 3.5") << QByteArray("\"3.5\"") << 3.5 << true;
    // Blanks are trimmed and the exponent applied: -1.5 * 100 = -150.
    QTest::newRow("text with exponent and blanks") << QByteArray("\" -1.5e2 \"") << -150.0 << true;
    QTest::newRow("text .5") << QByteArray("\".5\"") << 0.5 << true;
    QTest::newRow("text abc") << QByteArray("\"abc\"") << 0.0 << false;
    QTest::newRow("text inf is no number") << QByteArray("\"inf\"") << 0.0 << false;
    // An exponent without digits makes the whole text invalid; the leading 1 is not kept.
    QTest::newRow("text 1e") << QByteArray("\"1e\"") << 0.0 << false;
    QTest::newRow("empty text") << QByteArray("\"\"") << 0.0 << false;
    QTest::newRow("true") << QByteArray("true") << 0.0 << false;
    QTest::newRow("null") << QByteArray("null") << 0.0 << false;
    QTest::newRow("absent") << QByteArray() << 0.0 << false;
    QTest::newRow("list") << QByteArray("[2]") << 0.0 << false;
}

void tst_JsonParse::asDouble()
{
    QFETCH(QByteArray, literal);
    QFETCH(double, expected);
    QFETCH(bool, hasValue);
    json::value holder;
    const json::value *v = valueOf(literal, holder);
    QCOMPARE(JsonParse::asDouble(v), expected);
    const auto n = JsonParse::asDoubleOrNull(v);
    QCOMPARE(n.has_value(), hasValue);
    if (hasValue)
        QCOMPARE(*n, expected);
}

// In the rows up to "empty text" the fallback is the opposite of the expected result, so a reader
// that merely returned the fallback would fail them. The remaining rows expect the fallback
// itself.
void tst_JsonParse::asBool_data()
{
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("expected");

    QTest::newRow("true") << QByteArray("true") << false << true;
    QTest::newRow("false") << QByteArray("false") << true << false;
    QTest::newRow("number 2") << QByteArray("2") << false << true;
    QTest::newRow("number 0") << QByteArray("0") << true << false;
    QTest::newRow("number 0.0") << QByteArray("0.0") << true << false;
    // Nonzero is decided on the real value; cutting 0.5 to an integer first would give 0 and so
    // false.
    QTest::newRow("number 0.5") << QByteArray("0.5") << false << true;
    QTest::newRow("text TRUE") << QByteArray("\"TRUE\"") << false << true;
    QTest::newRow("text 1") << QByteArray("\"1\"") << false << true;
    QTest::newRow("text 0") << QByteArray("\"0\"") << true << false;
    QTest::newRow("text false") << QByteArray("\"false\"") << true << false;
    // An unrecognised text means false, not the fallback: with fallback true the result is still
    // false. The same holds for the empty text.
    QTest::newRow("text yes") << QByteArray("\"yes\"") << true << false;
    QTest::newRow("empty text") << QByteArray("\"\"") << true << false;
    QTest::newRow("absent, fallback true") << QByteArray() << true << true;
    QTest::newRow("null, fallback false") << QByteArray("null") << false << false;
    QTest::newRow("list") << QByteArray("[]") << true << true;
    QTest::newRow("object") << QByteArray("{}") << true << true;
}

void tst_JsonParse::asBool()
{
    QFETCH(QByteArray, literal);
    QFETCH(bool, fallback);
    QFETCH(bool, expected);
    json::value holder;
    QCOMPARE(JsonParse::asBool(valueOf(literal, holder), fallback), expected);
}

void tst_JsonParse::asDate_data()
{
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<QDateTime>("expected");   // invalid: absent

    // A text without a zone is taken as local time, and missing seconds or a missing time count as
    // zero in the rows below.
    QTest::newRow("backend form") << QByteArray("\"2024-05-01 08:30:00\"") << local(2024, 5, 1, 8, 30);
    QTest::newRow("date alone") << QByteArray("\"2024-05-01\"") << local(2024, 5, 1);
    QTest::newRow("T and minutes") << QByteArray("\"2024-05-01T08:30\"") << local(2024, 5, 1, 8, 30);
    QTest::newRow("hours alone") << QByteArray("\"2024-05-01T08\"") << local(2024, 5, 1, 8);
    // The fraction is read by decimal place, so .25 is 250 ms, not 25.
    QTest::newRow("fraction") << QByteArray("\"2024-05-01T08:30:15.25\"") << local(2024, 5, 1, 8, 30, 15, 250);
    // Digits past the third are dropped: ,123456 gives 123 ms. A comma is accepted in place of the
    // point.
    QTest::newRow("fraction with comma, micro cut") << QByteArray("\"2024-05-01T08:30:15,123456\"")
                                                    << local(2024, 5, 1, 8, 30, 15, 123);
    QTest::newRow("Z is UTC") << QByteArray("\"2024-05-01T08:30:00Z\"") << utc(2024, 5, 1, 8, 30);
    // The offset is subtracted to reach UTC: 08:30 at +03:00 is 05:30.
    QTest::newRow("offset is that instant in UTC") << QByteArray("\"2024-05-01T08:30:00+03:00\"")
                                                    << utc(2024, 5, 1, 5, 30);
    // Subtracting a negative offset moves the time forward: 08:30 + 1:30 = 10:00.
    QTest::newRow("offset without colon") << QByteArray("\"2024-05-01 08:30:00-0130\"") << utc(2024, 5, 1, 10, 0);
    QTest::newRow("offset hours only") << QByteArray("\"2024-05-01T23:30+01\"") << utc(2024, 5, 1, 22, 30);
    QTest::newRow("dotted day first") << QByteArray("\"01.05.2024\"") << QDateTime();
    QTest::newRow("empty") << QByteArray("\"\"") << QDateTime();
    QTest::newRow("word") << QByteArray("\"yarın\"") << QDateTime();
    // 2024 is a leap year, yet February still ends on the 29th; the date is refused rather than
    // rolled over into March.
    QTest::newRow("impossible day") << QByteArray("\"2024-02-30\"") << QDateTime();
    QTest::newRow("hour 25") << QByteArray("\"2024-02-03 25:00\"") << QDateTime();
    QTest::newRow("two blanks") << QByteArray("\"2024-05-01  08:30\"") << QDateTime();
    QTest::newRow("trailing text") << QByteArray("\"2024-05-01 08:30:00 x\"") << QDateTime();
    QTest::newRow("zone without time") << QByteArray("\"2024-05-01Z\"") << QDateTime();
    // The digits would spell a date, but a JSON number is never read as one here.
    QTest::newRow("number") << QByteArray("20240501") << QDateTime();
    QTest::newRow("null") << QByteArray("null") << QDateTime();
    QTest::newRow("absent") << QByteArray() << QDateTime();
}

void tst_JsonParse::asDate()
{
    QFETCH(QByteArray, literal);
    QFETCH(QDateTime, expected);
    json::value holder;
    const auto d = JsonParse::asDate(valueOf(literal, holder));
    // An invalid QDateTime in the table stands for no result.
    QCOMPARE(d.has_value(), expected.isValid());
    if (d) {
        QCOMPARE(*d, expected);
        // QDateTime equality compares instants, so a local and a UTC value for the same moment
        // would pass the line above. This check tells them apart.
        QCOMPARE(d->timeSpec(), expected.timeSpec());
    }
    // The QString reader agrees with the UTF-8 one on texts.
    if (holder.as_object().contains("v") && holder.at("v").is_string()) {
        const QString text = JsonParse::toQString(holder.at("v").get_string());
        const auto fromQ = JsonParse::parseDateTime(QStringView(text));
        const auto from8 = JsonParse::parseDateTime(std::string_view(holder.at("v").get_string()));
        // Comparing presence first also guards the dereference of from8 below, because QCOMPARE
        // leaves the function on a mismatch.
        QCOMPARE(fromQ.has_value(), from8.has_value());
        if (fromQ)
            QCOMPARE(*fromQ, *from8);
    }
}

void tst_JsonParse::textForm_data()
{
    QTest::addColumn<QByteArray>("literal");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text") << QByteArray("\"Çağla\"") << QStringLiteral("Çağla");
    QTest::newRow("integer") << QByteArray("42") << QStringLiteral("42");
    // The fraction survives although the value is whole, which sets 5.0 apart from the integer 42
    // above.
    QTest::newRow("whole real keeps fraction") << QByteArray("5.0") << QStringLiteral("5.0");
    QTest::newRow("real") << QByteArray("12.5") << QStringLiteral("12.5");
    // Still written in plain decimals; the smaller 1.5e-7 in the next row uses an exponent.
    QTest::newRow("small real") << QByteArray("0.000001") << QStringLiteral("0.000001");
    QTest::newRow("tiny real") << QByteArray("1.5e-7") << QStringLiteral("1.5e-7");
    // A positive exponent gains a plus sign, so the text differs from the literal.
    QTest::newRow("large real") << QByteArray("1e21") << QStringLiteral("1e+21");
    QTest::newRow("true") << QByteArray("true") << QStringLiteral("true");
    QTest::newRow("false") << QByteArray("false") << QStringLiteral("false");
    // QString equality treats null and empty alike, so this row accepts either.
    QTest::newRow("null") << QByteArray("null") << QString();
    // Lists come back as compact JSON: the blank after the comma is gone.
    QTest::newRow("list") << QByteArray("[1, \"a\"]") << QStringLiteral("[1,\"a\"]");
}

void tst_JsonParse::textForm()
{
    QFETCH(QByteArray, literal);
    QFETCH(QString, expected);
    json::value holder;
    // The pointer is dereferenced unchecked, so this table must not hold an absent row, that is,
    // an empty literal.
    QCOMPARE(JsonParse::textForm(*valueOf(literal, holder)), expected);
}

// Creates a main with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(tst_JsonParse)
#include "tst_json_parse.moc"
