/*
 * Turns single values of a parsed JSON object into Qt and C++ values, and shapes the names, times
 * and photo addresses derived from them. Each reader starts from a Field, which points into the
 * caller's object, so that object must outlive it. The number, date and text conversions
 * themselves are left to JsonParse; the code here decides what an absent value or an unsuitable
 * kind leads to: a default, none or a ModelHatasi. The strict forms raise through fail, and
 * several overloads with a default wrap the one returning an optional.
 */
#include "app/records/ortak/model_okuma.h"

#include "app/records/api_base_url.h"
#include "app/records/turkce_sayi.h"
#include "platform/system/safe_file_name.h"

#include <QRegularExpression>

namespace json = boost::json;

namespace ModelOkuma {

namespace {

// Boost.JSON parses integers above the int64 range as uint64, so both kinds count. A number
// written 5.0 is stored as a double and is refused.
bool isJsonInteger(const json::value &v)
{
    return v.is_int64() || v.is_uint64();
}

} // namespace

void fail(std::string_view key, std::string_view reason)
{
    throw ModelHatasi(key, reason);
}

// The order of the keys is their priority. A key holding null is passed over like an absent one,
// so a later key can still supply the value.
Field firstOf(const json::object &json, std::initializer_list<std::string_view> keys)
{
    std::string_view last;
    for (std::string_view key : keys) {
        Field f = field(json, key);
        if (f.present())
            return f;
        // Remembered so that a required reader given the empty Field can still name a key in its
        // error.
        last = key;
    }
    return {nullptr, last};
}

qint64 requiredInt(Field f)
{
    if (!f.present())
        fail(f.key, "missing");
    const auto n = JsonParse::numberAsInt(*f.value);
    if (!n)
        fail(f.key, "not a number");
    return *n;
}

// A value of the wrong kind gives none here, just as an absent one does; typedInt is the reader
// that tells the two apart by raising.
std::optional<qint64> optionalInt(Field f)
{
    return f.present() ? JsonParse::numberAsInt(*f.value) : std::nullopt;
}

qint64 optionalInt(Field f, qint64 byDefault)
{
    return optionalInt(f).value_or(byDefault);
}

std::optional<qint64> typedInt(Field f)
{
    if (!f.present())
        return std::nullopt;
    const auto n = JsonParse::numberAsInt(*f.value);
    if (!n)
        fail(f.key, "not a number");
    return n;
}

// The default covers absence alone: a present value that is not a number still raises from the
// inner call.
qint64 typedInt(Field f, qint64 byDefault)
{
    return typedInt(f).value_or(byDefault);
}

qint64 requiredId(Field f)
{
    if (!f.present())
        fail(f.key, "missing");
    const auto n = JsonParse::asId(*f.value);
    if (!n)
        fail(f.key, "not an id");
    return *n;
}

// Presence is tested first, so requiredId can fail here just for a value that is not an id, not
// for a missing one.
qint64 typedId(Field f, qint64 byDefault)
{
    return f.present() ? requiredId(f) : byDefault;
}

std::optional<qint64> optionalId(Field f)
{
    return f.present() ? JsonParse::asId(*f.value) : std::nullopt;
}

std::optional<qint64> lenientInt(Field f)
{
    if (!f.present())
        return std::nullopt;
    if (const auto n = JsonParse::numberAsInt(*f.value))
        return n;
    // Text is tried after the number reading has failed; other kinds fall through to none.
    if (const auto *s = f.value->if_string())
        return JsonParse::parseInt(std::string_view(*s));
    return std::nullopt;
}

qint64 tolerantInt(Field f)
{
    // Null, the literals, lists and objects have no text form that reads as an integer.
    return lenientInt(f).value_or(0);
}

qint64 strictInt(Field f)
{
    return strictOptionalInt(f).value_or(0);
}

std::optional<qint64> strictOptionalInt(Field f)
{
    if (!f.present())
        return std::nullopt;
    // Checked before the conversion because numberAsInt would also accept a fraction and truncate
    // it, turning 2.7 into 2.
    if (!isJsonInteger(*f.value))
        fail(f.key, "not an integer");
    return JsonParse::numberAsInt(*f.value);
}

double requiredDecimal(Field f)
{
    if (!f.present())
        fail(f.key, "missing");
    if (!f.value->is_number())
        fail(f.key, "not a number");
    return JsonParse::asDouble(*f.value);
}

std::optional<double> typedDecimal(Field f)
{
    if (!f.present())
        return std::nullopt;
    if (!f.value->is_number())
        fail(f.key, "not a number");
    return JsonParse::asDouble(*f.value);
}

double typedDecimal(Field f, double byDefault)
{
    return typedDecimal(f).value_or(byDefault);
}

std::optional<double> optionalDecimal(Field f)
{
    if (!f.present() || !f.value->is_number())
        return std::nullopt;
    return JsonParse::asDouble(*f.value);
}

std::optional<double> lenientDecimal(Field f)
{
    return f.present() ? JsonParse::asDoubleOrNull(*f.value) : std::nullopt;
}

// Examples: "1500.50" has no comma and no three-digit group, so it is read plainly as 1500.5;
// "1.500" matches the group pattern and "1.500,00" has a comma, so both go to the Turkish reading.
// Text that neither reading accepts counts as 0.
double amount(Field f)
{
    if (!f.present())
        return 0;
    if (f.value->is_number())
        return f.value->to_number<double>();
    const QString metin = JsonParse::textForm(*f.value).trimmed();
    if (metin.isEmpty())
        return 0;
    // A dot followed by exactly three digits groups thousands ("1.500"); otherwise a text
    // without a comma is a plain decimal ("1500.50").
    static const QRegularExpression gruplu(QStringLiteral("\\.\\d{3}(\\D|$)"));
    if (!metin.contains(QLatin1Char(',')) && !gruplu.match(metin).hasMatch()) {
        if (const auto d = JsonParse::parseDouble(metin.toStdString()))
            return *d;
    }
    if (const auto tr = TurkceSayi::oku(metin))
        return tr->deger;
    // Reached when the Turkish reading gives nothing; grouped or comma text has not been tried as
    // a plain decimal until now.
    return JsonParse::parseDouble(metin.toStdString()).value_or(0);
}

QString text(Field f)
{
    return f.present() ? JsonParse::textForm(*f.value) : QString();
}

QString text(Field f, QStringView byDefault)
{
    return f.present() ? JsonParse::textForm(*f.value) : byDefault.toString();
}

QString rowName(const boost::json::object &json)
{
    const QString tam = text(json, "ad_soyad").trimmed();
    if (!tam.isEmpty()) return tam;
    // The outer trim removes the joining blank when one of the two parts is empty.
    return QString(text(json, "ad").trimmed() + QLatin1Char(' ') + text(json, "soyad").trimmed()).trimmed();
}

std::optional<QString> optionalText(Field f)
{
    if (!f.present())
        return std::nullopt;
    return JsonParse::textForm(*f.value);
}

bool trueFlag(Field f)
{
    return f.present() && f.value->is_bool() && f.value->get_bool();
}

bool trueOr1Flag(Field f)
{
    if (!f.present())
        return false;
    const json::value &v = *f.value;
    // The getters must match the stored kind, so each number kind has its own case. The text "1"
    // lands in the default and is false.
    switch (v.kind()) {
    case json::kind::bool_:
        return v.get_bool();
    case json::kind::int64:
        return v.get_int64() == 1;
    case json::kind::uint64:
        return v.get_uint64() == 1;
    case json::kind::double_:
        return v.get_double() == 1.0;
    default:
        return false;
    }
}

bool numberFlag(Field f, qint64 byDefault)
{
    // The number is truncated before the comparison, so 1.9 counts as set here, while trueOr1Flag
    // refuses it. A JSON true raises, since it is not a number.
    return typedInt(f, byDefault) == 1;
}

QDateTime dateOrNow(Field f)
{
    if (f.present()) {
        if (auto d = JsonParse::asDate(*f.value))
            return *d;
    }
    // The clock is read at each call, so two records without a date can get different times.
    return QDateTime::currentDateTime();
}

std::optional<QDateTime> optionalDate(Field f)
{
    return f.present() ? JsonParse::asDate(*f.value) : std::nullopt;
}

std::optional<QDateTime> optionalDateOfText(Field f)
{
    if (!f.present())
        return std::nullopt;
    // Unlike optionalDate, a number is not turned into text first; it gives none.
    const auto *s = f.value->if_string();
    if (!s || s->empty())
        return std::nullopt;
    return JsonParse::parseDateTime(std::string_view(*s));
}

const QString &backendOrigin()
{
    static const QString origin = ApiBaseUrl::origin();
    return origin;
}

QString absoluteFotoUrl(const QString &address, QStringView origin)
{
    // The empty text leaves here too; otherwise it would become the bare origin with a slash and
    // look like a real address.
    if (address.isEmpty() || address.startsWith(QLatin1String("http://"))
        || address.startsWith(QLatin1String("https://")))
        return address;
    if (address.startsWith(QLatin1Char('/')))
        return origin + address;
    return origin + QLatin1Char('/') + address;
}

std::optional<QString> absoluteFotoUrl(const std::optional<QString> &address, QStringView origin)
{
    if (!address)
        return std::nullopt;
    return absoluteFotoUrl(*address, origin);
}

std::optional<QString> absoluteFotoUrl(const std::optional<QString> &address)
{
    return absoluteFotoUrl(address, backendOrigin());
}

QString absoluteFotoUrl(const QString &address)
{
    return absoluteFotoUrl(address, backendOrigin());
}

std::optional<QString> photoAddress(Field f)
{
    return absoluteFotoUrl(optionalText(f));
}

boost::json::object nestedObject(Field f)
{
    if (!f.present())
        return {};
    if (const auto *o = f.value->if_object())
        return *o;
    // No return follows because fail is declared [[noreturn]].
    fail(f.key, "not an object");
}

boost::json::object lenientObject(Field f)
{
    const auto *o = f.present() ? f.value->if_object() : nullptr;
    return o ? *o : boost::json::object{};
}

QString fullName(const QString &first, const QString &last)
{
    // The marks go before the trim, so that a blank standing next to a removed mark at either end
    // is trimmed as well.
    return withoutDirectionMarks(QString(first + QLatin1Char(' ') + last)).trimmed();
}

QString fullName(const std::optional<QString> &first, const std::optional<QString> &last)
{
    return fullName(first.value_or(QString()), last.value_or(QString()));
}

// The parts are not trimmed, so one made of blanks counts as present.
QString joinPresent(const std::optional<QString> &first, const std::optional<QString> &last)
{
    const bool hasFirst = first && !first->isEmpty();
    const bool hasLast = last && !last->isEmpty();
    if (hasFirst && hasLast)
        return *first + QLatin1Char(' ') + *last;
    if (hasFirst)
        return *first;
    if (hasLast)
        return *last;
    return QString();
}

std::optional<QString> firstFive(const std::optional<QString> &time)
{
    if (!time || time->size() < 5)
        return time;
    return time->left(5);
}

// Cuts at the second colon rather than at a fixed width: "9:05:00" has colons at 1 and 4 and gives
// "9:05", where firstFive would give "9:05:".
std::optional<QString> hoursMinutes(const std::optional<QString> &time)
{
    if (!time || time->isEmpty())
        return std::nullopt;
    const qsizetype first = time->indexOf(QLatin1Char(':'));
    if (first < 0)
        return time;
    const qsizetype second = time->indexOf(QLatin1Char(':'), first + 1);
    return second < 0 ? *time : time->left(second);
}

QString isoText(const QDateTime &dateTime)
{
    // A local time is written as it stands, without a zone. Other specs are converted to UTC
    // first, so 12:00 at +03:00 becomes 09:00 with "Z".
    if (dateTime.timeSpec() == Qt::LocalTime)
        return dateTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    return dateTime.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

} // namespace ModelOkuma
