// The record reading rules, the photo-address rule and the shared derived texts.
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "model_test_util.h"

#include <QProcess>
#include <QTest>
#include <boost/json/serialize.hpp>

#include <cstdio>

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// Marks a row whose reading must throw. It works as a marker because none of the rows expects this
// text as a real value.
const QString kFail = QStringLiteral("@fail");

// Reads {"v": literal} (or {} for an empty literal) by the named rule.
QVariant readByRule(const QString &rule, const QByteArray &literal)
{
    // An absent key and a null are different cases: an empty literal gives {}, while the literal
    // null gives {"v":null}. The literal is pasted in as raw JSON, so a text value has to bring
    // its own quotes.
    const json::object o = mt::obj(literal.isEmpty() ? QByteArray("{}") : "{\"v\":" + literal + "}");
    // The field carries its key along with the value, which is how a failing rule can name "v" in
    // its error.
    const Field f = field(o, "v");
    if (rule == u"requiredInt")
        return mt::v(requiredInt(f));
    if (rule == u"optionalInt")
        return mt::v(optionalInt(f));
    // A suffix such as "=5" is part of the rule's name and stands for the default passed to the
    // reader, so each default needs a branch of its own.
    if (rule == u"optionalInt=5")
        return mt::v(optionalInt(f, 5));
    if (rule == u"typedInt")
        return mt::v(typedInt(f));
    if (rule == u"typedInt=3")
        return mt::v(typedInt(f, 3));
    if (rule == u"tolerantInt")
        return mt::v(tolerantInt(f));
    if (rule == u"lenientInt")
        return mt::v(lenientInt(f));
    if (rule == u"strictInt")
        return mt::v(strictInt(f));
    if (rule == u"strictOptionalInt")
        return mt::v(strictOptionalInt(f));
    if (rule == u"requiredId")
        return mt::v(requiredId(f));
    if (rule == u"typedId=0")
        return mt::v(typedId(f, 0));
    if (rule == u"optionalId")
        return mt::v(optionalId(f));
    if (rule == u"requiredDecimal")
        return mt::v(requiredDecimal(f));
    if (rule == u"typedDecimal")
        return mt::v(typedDecimal(f));
    if (rule == u"optionalDecimal")
        return mt::v(optionalDecimal(f));
    if (rule == u"lenientDecimal")
        return mt::v(lenientDecimal(f));
    if (rule == u"amount")
        return mt::v(amount(f));
    if (rule == u"text")
        return mt::v(text(f));
    if (rule == u"text=veli")
        return mt::v(text(f, u"veli"));
    if (rule == u"optionalText")
        return mt::v(optionalText(f));
    if (rule == u"trueFlag")
        return mt::v(trueFlag(f));
    if (rule == u"trueOr1Flag")
        return mt::v(trueOr1Flag(f));
    if (rule == u"numberFlag")
        return mt::v(numberFlag(f));
    if (rule == u"numberFlag=1")
        return mt::v(numberFlag(f, 1));
    if (rule == u"dateOrNow")
        return mt::v(dateOrNow(f));
    if (rule == u"optionalDate")
        return mt::v(optionalDate(f));
    if (rule == u"optionalDateOfText")
        return mt::v(optionalDateOfText(f));
    if (rule == u"photoAddress")
        return mt::v(photoAddress(f));
    // Objects are compared as serialized text, because the expected column holds plain values.
    if (rule == u"nestedObject")
        return QString::fromStdString(json::serialize(nestedObject(f)));
    if (rule == u"lenientObject")
        return QString::fromStdString(json::serialize(lenientObject(f)));
    // qFatal() ends the program, so a misspelt rule name stops the run at once. It does not
    // return, which is why no value follows it.
    qFatal("unknown rule %s", qPrintable(rule));
}

} // namespace

// rules() covers the readers of a single value through one table; the other slots test what needs
// more than one key, a list, or another process.
class tst_ModelOkuma : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rules_data();
    void rules();
    void firstOfSkipsNull();
    void recordLists();
    void photoAddressRule_data();
    void photoAddressRule();
    void originOfBaseUrl_data();
    void originOfBaseUrl();
    void derivedTexts();
};

void tst_ModelOkuma::rules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QByteArray>("literal");   // empty: the key is absent
    QTest::addColumn<QVariant>("expected");    // QVariant(): none; kFail: ModelHatasi

    // Builds the row's name from the rule and the literal, for example "requiredInt 12.9", so a
    // failure shows what was read. An empty literal would leave the name unfinished and is written
    // as "absent".
    const auto row = [](const char *rule, const char *literal, const QVariant &expected) {
        QTest::addRow("%s %s", rule, *literal ? literal : "absent") << QString::fromLatin1(rule) << QByteArray(literal) << expected;
    };
    const QVariant none;
    const QVariant fail(kFail);

    // requiredInt takes a number and nothing else. Fractions are cut towards zero, so -12.9 gives
    // -12 where rounding down would give -13.
    row("requiredInt", "12", 12);
    row("requiredInt", "12.9", 12);
    row("requiredInt", "-12.9", -12);
    row("requiredInt", "\"12\"", fail);
    row("requiredInt", "null", fail);
    row("requiredInt", "", fail);
    row("requiredInt", "true", fail);

    // optionalInt turns text and flags into none and does not throw.
    row("optionalInt", "12.9", 12);
    row("optionalInt", "\"12\"", none);
    row("optionalInt", "true", none);
    row("optionalInt", "", none);
    // The default stands in for an absent value and for one of the wrong type, but a sent 0 is
    // kept.
    row("optionalInt=5", "", 5);
    row("optionalInt=5", "\"0\"", 5);
    row("optionalInt=5", "0", 0);

    // typedInt separates missing from wrong: absent and null give none or the default, and another
    // type fails.
    row("typedInt", "", none);
    row("typedInt", "null", none);
    row("typedInt", "7", 7);
    row("typedInt", "7.8", 7);
    row("typedInt", "\"7\"", fail);
    row("typedInt", "false", fail);
    row("typedInt", "[1]", fail);
    row("typedInt=3", "", 3);

    // tolerantInt also reads whole numbers from text, with blanks around them allowed. The number
    // 15.7 is cut to 15, but the text "15.5" is not a whole number and gives 0.
    row("tolerantInt", "\"15\"", 15);
    row("tolerantInt", "\" 15 \"", 15);
    row("tolerantInt", "15.7", 15);
    row("tolerantInt", "\"abc\"", 0);
    row("tolerantInt", "\"15.5\"", 0);
    row("tolerantInt", "true", 0);
    row("tolerantInt", "", 0);

    // lenientInt accepts the same text numbers but answers none where tolerantInt answers 0, so a
    // caller can tell unreadable from zero.
    row("lenientInt", "\"4\"", 4);
    row("lenientInt", "4.9", 4);
    row("lenientInt", "\"iyi\"", none);
    row("lenientInt", "true", none);
    row("lenientInt", "null", none);
    row("lenientInt", "", none);

    // strictInt refuses even 7.0, because Boost.JSON parses a number with a decimal point as a
    // double. An absent value is still 0.
    row("strictInt", "", 0);
    row("strictInt", "7", 7);
    row("strictInt", "7.0", fail);
    row("strictInt", "7.5", fail);
    row("strictInt", "\"7\"", fail);
    row("strictOptionalInt", "null", none);
    row("strictOptionalInt", "7", 7);
    row("strictOptionalInt", "7.0", fail);

    // An id may come as text, but a plus sign and a hexadecimal prefix are refused.
    row("requiredId", "12", 12);
    row("requiredId", "\"12\"", 12);
    row("requiredId", "\"+12\"", fail);
    row("requiredId", "\"0x12\"", fail);
    row("requiredId", "\"\"", fail);
    row("requiredId", "null", fail);
    row("requiredId", "", fail);
    // For a missing id the default is used, while a word in its place fails; optionalId gives none
    // in both cases.
    row("typedId=0", "", 0);
    row("typedId=0", "\"7\"", 7);
    row("typedId=0", "\"yedi\"", fail);
    row("optionalId", "\"7\"", 7);
    row("optionalId", "\"yedi\"", none);
    row("optionalId", "", none);

    // A decimal may be sent without a fraction, so 37 reads as 37.0.
    row("requiredDecimal", "36.6", 36.6);
    row("requiredDecimal", "37", 37.0);
    row("requiredDecimal", "\"36.6\"", fail);
    row("requiredDecimal", "", fail);
    row("typedDecimal", "null", none);
    row("typedDecimal", "5", 5.0);
    row("optionalDecimal", "92.4", 92.4);
    row("optionalDecimal", "\"85\"", none);
    row("optionalDecimal", "", none);
    // lenientDecimal reads numbers in text, which optionalDecimal above does not: "85" is none
    // there, while "3" is 3.0 here.
    row("lenientDecimal", "2.7", 2.7);
    row("lenientDecimal", "\"3\"", 3.0);
    row("lenientDecimal", "\"üç\"", none);
    row("lenientDecimal", "true", none);
    // Amounts come as numbers, as plain decimal text or written the Turkish way.
    row("amount", "1500", 1500.0);
    // With a comma present, the comma is the decimal sign and the dots are grouping: "1.500,00" is
    // 1500.
    row("amount", "\"1.500,00\"", 1500.0);
    row("amount", "\"1500,5\"", 1500.5);
    // Without a comma, a dot followed by three digits is grouping, so "12.500" is 12500 and not
    // 12.5.
    row("amount", "\"12.500\"", 12500.0);
    row("amount", "\"1.250.000\"", 1250000.0);
    // A dot followed by two digits is a decimal point, so "1500.50" is 1500.5.
    row("amount", "\"1500.50\"", 1500.5);
    row("amount", "\" 750 \"", 750.0);
    // An unreadable or missing amount is 0 and does not throw, so a caller cannot tell it from a
    // sent 0.
    row("amount", "\"abc\"", 0.0);
    row("amount", "\"\"", 0.0);
    row("amount", "null", 0.0);
    row("amount", "", 0.0);
    row("typedDecimal", "\"5\"", fail);

    row("text", "", QString());
    row("text", "\"Ayşe\"", QStringLiteral("Ayşe"));
    // A value that is not text keeps the way it is written: 5.0 stays "5.0" and is not shortened
    // to "5".
    row("text", "5.0", QStringLiteral("5.0"));
    row("text", "5", QStringLiteral("5"));
    row("text", "true", QStringLiteral("true"));
    // The default replaces an absent or null value, but a sent empty text stays empty.
    row("text=veli", "", QStringLiteral("veli"));
    row("text=veli", "null", QStringLiteral("veli"));
    row("text=veli", "\"\"", QString());
    row("optionalText", "", none);
    row("optionalText", "\"\"", QString());
    row("optionalText", "12", QStringLiteral("12"));

    // trueFlag accepts the JSON value true alone; the number 1 and the text "true" both read as
    // false.
    row("trueFlag", "true", true);
    row("trueFlag", "1", false);
    row("trueFlag", "\"true\"", false);
    row("trueOr1Flag", "true", true);
    row("trueOr1Flag", "1", true);
    row("trueOr1Flag", "1.0", true);
    // The text "1" is false here and does not throw, unlike in numberFlag below.
    row("trueOr1Flag", "\"1\"", false);
    row("trueOr1Flag", "2", false);
    row("trueOr1Flag", "", false);
    row("numberFlag", "1", true);
    row("numberFlag", "1.0", true);
    row("numberFlag", "2", false);
    row("numberFlag", "", false);
    // The default is a number, and 1 makes an absent flag true.
    row("numberFlag=1", "", true);
    // numberFlag insists on a number, so true itself is an error.
    row("numberFlag", "true", fail);
    row("numberFlag", "\"1\"", fail);

    // The date and time may be parted by a blank or a T; both read as local time.
    row("optionalDate", "\"2024-05-01 08:30:00\"", mt::local(2024, 5, 1, 8, 30));
    row("optionalDate", "\"2024-05-01T08:30:00\"", mt::local(2024, 5, 1, 8, 30));
    row("optionalDate", "\"2024-05-01\"", mt::local(2024, 5, 1));
    row("optionalDate", "\"\"", none);
    row("optionalDate", "\"yarın\"", none);
    row("optionalDate", "", none);
    row("dateOrNow", "\"2024-05-01\"", mt::local(2024, 5, 1));
    row("dateOrNow", "\"\"", mt::kNow);
    // The day-first form is not understood, so dateOrNow treats it like a missing date and gives
    // the current time.
    row("dateOrNow", "\"01.05.2024\"", mt::kNow);
    row("dateOrNow", "", mt::kNow);
    row("optionalDateOfText", "\"2019-06-15\"", mt::local(2019, 6, 15));
    // The digits would form a date, but a number is not text and gives none.
    row("optionalDateOfText", "20190615", none);
    row("optionalDateOfText", "\"\"", none);

    row("photoAddress", "", none);
    // The origin is asked for at run time, since the base URL can be set from the environment.
    row("photoAddress", "\"uploads/a.jpg\"", QString(ApiBase::origin() + QStringLiteral("/uploads/a.jpg")));

    row("nestedObject", "{\"a\":1}", QStringLiteral("{\"a\":1}"));
    row("nestedObject", "null", QStringLiteral("{}"));
    row("nestedObject", "", QStringLiteral("{}"));
    // nestedObject takes null and absence as an empty object but fails on another type;
    // lenientObject gives {} for those too.
    row("nestedObject", "[{\"a\":1}]", fail);
    row("nestedObject", "\"x\"", fail);
    row("lenientObject", "{\"a\":1}", QStringLiteral("{\"a\":1}"));
    row("lenientObject", "", QStringLiteral("{}"));
    row("lenientObject", "[{\"a\":1}]", QStringLiteral("{}"));
    row("lenientObject", "7", QStringLiteral("{}"));
}

void tst_ModelOkuma::rules()
{
    QFETCH(QString, rule);
    QFETCH(QByteArray, literal);
    QFETCH(QVariant, expected);
    // Taken before the reading, so a value expected to be "now" can be checked against the span
    // between this moment and the one after it.
    const QDateTime before = QDateTime::currentDateTime();
    // Failing rows are handled apart because readByRule() has no value to compare for them.
    if (expected == QVariant(kFail)) {
        // Checks the exception's type first. The second call below catches the exception to look
        // at the key it names.
        QVERIFY_THROWS_EXCEPTION(ModelHatasi, readByRule(rule, literal));
        try {
            readByRule(rule, literal);
        } catch (const ModelHatasi &e) {
            QCOMPARE(e.alan(), QStringLiteral("v"));
        }
        return;
    }
    const QVariant actual = readByRule(rule, literal);
    // difference() gives an empty text when the values agree, and otherwise the message shown for
    // the row.
    const QString diff = mt::difference(actual, expected, before, QDateTime::currentDateTime());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void tst_ModelOkuma::firstOfSkipsNull()
{
    const auto o = mt::obj(R"({"phone": null, "telefon": "555", "x": 1})");
    // A null under the first key does not end the search, so "telefon" is chosen and its key goes
    // with the field.
    QCOMPARE(firstOf(o, {"phone", "telefon"}).key, std::string_view("telefon"));
    QCOMPARE(*optionalText(firstOf(o, {"phone", "telefon"})), QStringLiteral("555"));
    const Field none = firstOf(o, {"a", "b"});
    QVERIFY(!none.present());
    // A missing required value names the last key tried.
    QCOMPARE(none.key, std::string_view("b"));
}

namespace {
// The smallest record the list templates can build: they need a static fromJson() that takes an
// object.
struct Kimlik {
    qint64 id = 0;
    // The id must be a number, so {"id": "2"} throws, and the failing list below relies on that.
    static Kimlik fromJson(const json::object &o) { return {requiredInt(o, "id")}; }
};
} // namespace

void tst_ModelOkuma::recordLists()
{
    // Elements that are not objects are skipped; order is kept.
    const auto o = mt::obj(R"({"l": ["x", {"id": 2}, 3, {"id": 1}], "o": {"id": 1}, "bad": [{"id": 1}, {"id": "2"}]})");
    // Of the four elements, the text and the number are dropped, leaving ids 2 and 1 in that
    // order.
    const auto list = recordList<Kimlik>(o, "l");
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].id, 2);
    QCOMPARE(list[1].id, 1);
    // A missing list is empty and not an error, unlike a value of the wrong type.
    QVERIFY(recordList<Kimlik>(o, "missing").isEmpty());
    // A value that is not a list fails a record list; a lenient list reads it as empty.
    QVERIFY_THROWS_EXCEPTION(ModelHatasi, recordList<Kimlik>(o, "o"));
    QVERIFY(lenientRecordList<Kimlik>(o, "o").isEmpty());
    QCOMPARE(lenientRecordList<Kimlik>(o, "l").size(), 2);
    // The first failing element fails the whole list.
    QVERIFY_THROWS_EXCEPTION(ModelHatasi, recordList<Kimlik>(o, "bad"));
    // listOf() takes the array itself and fails in the same way, although the first element is
    // valid.
    QVERIFY_THROWS_EXCEPTION(ModelHatasi, listOf<Kimlik>(o.at("bad").as_array()));
}

void tst_ModelOkuma::photoAddressRule_data()
{
    QTest::addColumn<QVariant>("address");   // QVariant(): none
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QVariant>("expected");

    const QString o = QStringLiteral("https://api.example.org");
    QTest::newRow("none stays none") << QVariant() << o << QVariant();
    // An empty address stays empty; joining it would give the bare origin with a slash, which
    // points to no photo.
    QTest::newRow("empty stays empty") << QVariant(QString()) << o << QVariant(QString());
    QTest::newRow("http kept") << QVariant(QStringLiteral("http://cdn.x/a.jpg")) << o << QVariant(QStringLiteral("http://cdn.x/a.jpg"));
    QTest::newRow("https kept") << QVariant(QStringLiteral("https://cdn.x/a.jpg")) << o << QVariant(QStringLiteral("https://cdn.x/a.jpg"));
    // The scheme is compared with its case, so capitals are handled as a relative path.
    QTest::newRow("capital scheme is relative") << QVariant(QStringLiteral("HTTPS://cdn.x/a.jpg")) << o
                                                << QVariant(o + QStringLiteral("/HTTPS://cdn.x/a.jpg"));
    QTest::newRow("relative") << QVariant(QStringLiteral("uploads/a.jpg")) << o << QVariant(o + QStringLiteral("/uploads/a.jpg"));
    // Gives the same result as the row above: exactly one slash stands between origin and path.
    QTest::newRow("leading slash") << QVariant(QStringLiteral("/uploads/a.jpg")) << o << QVariant(o + QStringLiteral("/uploads/a.jpg"));
    QTest::newRow("origin with port") << QVariant(QStringLiteral("uploads/a.jpg")) << QStringLiteral("http://127.0.0.1:8080")
                                      << QVariant(QStringLiteral("http://127.0.0.1:8080/uploads/a.jpg"));
}

void tst_ModelOkuma::photoAddressRule()
{
    QFETCH(QVariant, address);
    QFETCH(QString, origin);
    QFETCH(QVariant, expected);
    // An invalid QVariant stands for no address, while an empty text is valid and becomes an
    // optional that holds "".
    const std::optional<QString> in = address.isValid() ? std::optional<QString>(address.toString()) : std::nullopt;
    const auto out = absoluteFotoUrl(in, origin);
    // Presence is compared first, so the text is read only when there is one.
    QCOMPARE(out.has_value(), expected.isValid());
    if (out)
        QCOMPARE(*out, expected.toString());
}

void tst_ModelOkuma::originOfBaseUrl_data()
{
    QTest::addColumn<QString>("baseUrl");
    QTest::addColumn<QString>("origin");
    QTest::newRow("non-default port kept") << QStringLiteral("http://127.0.0.1:8080/api") << QStringLiteral("http://127.0.0.1:8080");
    // A port is dropped when it is the default of its own scheme: 443 for https here, 80 for http
    // below. Another one, such as 8080, has to stay or requests would go to the wrong port.
    QTest::newRow("https default port left out") << QStringLiteral("https://api.example.org:443/api") << QStringLiteral("https://api.example.org");
    QTest::newRow("http default port left out") << QStringLiteral("http://localhost:80/api") << QStringLiteral("http://localhost");
    QTest::newRow("no port") << QStringLiteral("https://api.example.org/api/") << QStringLiteral("https://api.example.org");
}

void tst_ModelOkuma::originOfBaseUrl()
{
    // The base URL is fixed for a process, so each one is tried in a child process.
    QFETCH(QString, baseUrl);
    QFETCH(QString, origin);
    QProcess child;
    // Starts from the current environment so the child still finds its libraries, then adds the
    // URL to try.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZANDREL_API_BASE_URL"), baseUrl);
    // Tells main() in the child to print the origin and leave without running the tests.
    env.insert(QStringLiteral("ZANDREL_ORIGIN_PROBE"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    // Also fails when the child could not be started, so its output is read only after it has
    // ended.
    QVERIFY(child.waitForFinished(30000));
    // The child ends its line with a newline, which trimmed() removes.
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), origin);
}

void tst_ModelOkuma::derivedTexts()
{
    QCOMPARE(fullName(QStringLiteral("Ada"), QString()), QStringLiteral("Ada"));
    // The outer blanks go, but the one after "Ada" stays beside the joining blank, so two remain.
    QCOMPARE(fullName(QStringLiteral(" Ada "), QStringLiteral("Kaya ")), QStringLiteral("Ada  Kaya"));
    QCOMPARE(fullName(std::optional<QString>(), std::optional<QString>()), QString());
    // An override in the first name would turn the last name round on the screen.
    QCOMPARE(fullName(QStringLiteral("Ada\u202E"), QStringLiteral("\u2067Kaya\u2069")), QStringLiteral("Ada Kaya"));
    // A row's person: "ad_soyad" first, else the two parts; blanks around each part dropped.
    QCOMPARE(rowName(json::object{{"ad_soyad", " Ada Kaya "}, {"ad", "Eda"}}), QStringLiteral("Ada Kaya"));
    // An "ad_soyad" made of blanks counts as missing, and so does the null in the next case.
    QCOMPARE(rowName(json::object{{"ad_soyad", " "}, {"ad", " Ada "}, {"soyad", "Kaya"}}), QStringLiteral("Ada Kaya"));
    QCOMPARE(rowName(json::object{{"ad_soyad", nullptr}, {"soyad", "Kaya"}}), QStringLiteral("Kaya"));
    QCOMPARE(rowName(json::object{}), QString());
    QCOMPARE(joinPresent(QStringLiteral("Ada"), QString()), QStringLiteral("Ada"));
    QCOMPARE(joinPresent(std::nullopt, QStringLiteral("Kaya")), QStringLiteral("Kaya"));
    QCOMPARE(joinPresent(QStringLiteral("Ada"), QStringLiteral("Kaya")), QStringLiteral("Ada Kaya"));
    // The text is cut by length and not parsed, so the shorter "8:30" comes back whole.
    QCOMPARE(firstFive(QStringLiteral("08:30:00")), std::optional<QString>(QStringLiteral("08:30")));
    QCOMPARE(firstFive(QStringLiteral("8:30")), std::optional<QString>(QStringLiteral("8:30")));
    QCOMPARE(firstFive(std::nullopt), std::optional<QString>());
    QCOMPARE(hoursMinutes(QStringLiteral("08:05:33")), std::optional<QString>(QStringLiteral("08:05")));
    // Without a colon there is nothing to split, and the text is returned as it is; an empty text
    // gives none.
    QCOMPARE(hoursMinutes(QStringLiteral("0805")), std::optional<QString>(QStringLiteral("0805")));
    QCOMPARE(hoursMinutes(QString()), std::optional<QString>());
    QCOMPARE(isoText(mt::local(2024, 5, 1, 8, 30)), QStringLiteral("2024-05-01T08:30:00.000"));
    // A UTC time ends in "Z" and a local one has no suffix. The milliseconds have three digits, so
    // 5 becomes "005".
    QCOMPARE(isoText(QDateTime(QDate(2024, 5, 1), QTime(8, 30, 0, 5), Qt::UTC)), QStringLiteral("2024-05-01T08:30:00.005Z"));
}

// Written by hand because the program has two roles: the test run, and the child that
// originOfBaseUrl() starts.
int main(int argc, char **argv)
{
    // This has to come before the tests are started. Otherwise each child would run
    // originOfBaseUrl() itself and start further children without end.
    if (qEnvironmentVariableIsSet("ZANDREL_ORIGIN_PROBE")) {
        std::printf("%s\n", qPrintable(ApiBase::origin()));
        return 0;
    }
    // Must exist before the tests run, since applicationFilePath() needs an application object to
    // find the program to start.
    QCoreApplication app(argc, argv);
    tst_ModelOkuma t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_model_okuma.moc"
