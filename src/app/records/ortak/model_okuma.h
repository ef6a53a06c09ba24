#pragma once
// The reading rules every record's fromJson uses, one function per rule, so that each rule
// lives in one place. A record reads each of its fields by exactly one of these.
//
// A key that is absent and a key whose value is JSON null are always treated alike: `field`
// gives an empty Field for both. Readers that can fail raise ModelHatasi naming the key;
// every other reader falls back to its default and never throws.
//
//   rule                    reader                       absent/null     other kinds
//   required integer        requiredInt                  fails           number truncated, else fails
//   optional integer        optionalInt                  none/default    number truncated, else none/default
//   typed integer           typedInt                     none/default    number truncated, else fails
//   tolerant integer        tolerantInt                  0               number truncated, else text form parsed, else 0
//   lenient integer         lenientInt                   none            number truncated, else text form parsed, else none
//   strict integer          strictInt                    0               JSON integer only, else fails
//   strict optional integer strictOptionalInt            none            JSON integer only, else fails
//   required id             requiredId                   fails           number truncated, a text of digits ("5") parsed, else fails
//   typed id                typedId                      default         as required id, else fails
//   optional id             optionalId                   none            as required id, else none
//   required decimal        requiredDecimal              fails           number, else fails
//   typed decimal           typedDecimal                 none/default    number, else fails
//   optional decimal        optionalDecimal              none            number, else none
//   lenient decimal         lenientDecimal               none            number, else text form read as a plain decimal, else none
//   amount                  amount                       0               number, else text read plain ("1500.50") or the Turkish way ("1.500,00"), else 0
//   text                    text                         ""/default      text form
//   optional text           optionalText                 none            text form
//   row name                rowName                      ""              "ad_soyad" trimmed, else "ad" and "soyad" trimmed, joined by a blank
//   true flag               trueFlag                     false           only JSON true
//   true-or-1 flag          trueOr1Flag                  false           JSON true or the number 1 (1.0 too)
//   number flag             numberFlag                   typed integer (default 0, or given) == 1
//   date or now             dateOrNow                    now             text form read as ISO date, else now
//   optional date           optionalDate                 none            text form read as ISO date, else none
//   optional date of text   optionalDateOfText           none            a non-empty text read as ISO date, else none
//   photo address           photoAddress                 none            optional text through absoluteFotoUrl
//   record list             recordList<T>                empty           array of objects, others skipped; not an array fails
//   lenient record list     lenientRecordList<T>         empty           as recordList, but any non-array is empty
//   nested object           nestedObject                 empty           an object, else fails
//   lenient nested object   lenientObject                empty           an object, else empty
//
// `firstOf` picks the first of several keys whose value is present and not null; `present`
// tells whether one key's is.
#include "app/records/json_parse.h"
#include "app/records/ortak/model_hatasi.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <initializer_list>
#include <optional>
#include <string_view>

namespace ModelOkuma {

// One field of a wire object: its value (null when the key is absent or JSON null) and its key.
struct Field {
    const boost::json::value *value = nullptr;
    std::string_view key;

    bool present() const { return value != nullptr; }
};

inline Field field(const boost::json::object &json, std::string_view key)
{
    const boost::json::value *v = json.if_contains(key);
    return {v && !v->is_null() ? v : nullptr, key};
}

// The first of `keys` whose value is present and not null; an empty Field naming the last key
// when none is.
Field firstOf(const boost::json::object &json, std::initializer_list<std::string_view> keys);

// Integers.
qint64 requiredInt(Field f);
std::optional<qint64> optionalInt(Field f);
qint64 optionalInt(Field f, qint64 byDefault);
std::optional<qint64> typedInt(Field f);
qint64 typedInt(Field f, qint64 byDefault);
qint64 tolerantInt(Field f);
std::optional<qint64> lenientInt(Field f);
qint64 strictInt(Field f);
std::optional<qint64> strictOptionalInt(Field f);

// Record ids (JsonParse::asId): the backend sends some as text.
qint64 requiredId(Field f);
qint64 typedId(Field f, qint64 byDefault);
std::optional<qint64> optionalId(Field f);

// Decimals.
double requiredDecimal(Field f);
std::optional<double> typedDecimal(Field f);
double typedDecimal(Field f, double byDefault);

// Texts.
std::optional<double> optionalDecimal(Field f);
std::optional<double> lenientDecimal(Field f);
// Amounts of money as the backend writes them.
double amount(Field f);

QString text(Field f);
QString text(Field f, QStringView byDefault);
std::optional<QString> optionalText(Field f);

// Flags.
bool trueFlag(Field f);
bool trueOr1Flag(Field f);
bool numberFlag(Field f, qint64 byDefault = 0);

// Dates.
QDateTime dateOrNow(Field f);
std::optional<QDateTime> optionalDate(Field f);
std::optional<QDateTime> optionalDateOfText(Field f);

// Photo, logo, cover, document and receipt addresses.
std::optional<QString> photoAddress(Field f);

// The photo-address rule: none and the empty text stay as they are; a text beginning with
// "http://" or "https://" (exactly, in lower case) is kept; anything else gets `origin` in
// front, with exactly one "/" between.
std::optional<QString> absoluteFotoUrl(const std::optional<QString> &address, QStringView origin);
QString absoluteFotoUrl(const QString &address, QStringView origin);
// The same against the backend's own origin (scheme, host and non-default port of its base URL).
std::optional<QString> absoluteFotoUrl(const std::optional<QString> &address);
QString absoluteFotoUrl(const QString &address);
// The backend's origin, worked out once: the base URL does not change while the program runs.
const QString &backendOrigin();

// Overloads by object and key, for the common case of one key per field.
inline qint64 requiredInt(const boost::json::object &j, std::string_view k) { return requiredInt(field(j, k)); }
inline std::optional<qint64> optionalInt(const boost::json::object &j, std::string_view k) { return optionalInt(field(j, k)); }
inline qint64 optionalInt(const boost::json::object &j, std::string_view k, qint64 d) { return optionalInt(field(j, k), d); }
inline std::optional<qint64> typedInt(const boost::json::object &j, std::string_view k) { return typedInt(field(j, k)); }
inline std::optional<qint64> lenientInt(const boost::json::object &j, std::string_view k) { return lenientInt(field(j, k)); }
inline qint64 typedInt(const boost::json::object &j, std::string_view k, qint64 d) { return typedInt(field(j, k), d); }
inline qint64 tolerantInt(const boost::json::object &j, std::string_view k) { return tolerantInt(field(j, k)); }
inline qint64 strictInt(const boost::json::object &j, std::string_view k) { return strictInt(field(j, k)); }
inline std::optional<qint64> strictOptionalInt(const boost::json::object &j, std::string_view k) { return strictOptionalInt(field(j, k)); }
inline qint64 requiredId(const boost::json::object &j, std::string_view k) { return requiredId(field(j, k)); }
inline qint64 typedId(const boost::json::object &j, std::string_view k, qint64 d) { return typedId(field(j, k), d); }
inline std::optional<qint64> optionalId(const boost::json::object &j, std::string_view k) { return optionalId(field(j, k)); }
inline qint64 optionalId(const boost::json::object &j, std::string_view k, qint64 d) { return optionalId(field(j, k)).value_or(d); }
inline double requiredDecimal(const boost::json::object &j, std::string_view k) { return requiredDecimal(field(j, k)); }
inline std::optional<double> typedDecimal(const boost::json::object &j, std::string_view k) { return typedDecimal(field(j, k)); }
inline double typedDecimal(const boost::json::object &j, std::string_view k, double d) { return typedDecimal(field(j, k), d); }
inline std::optional<double> optionalDecimal(const boost::json::object &j, std::string_view k) { return optionalDecimal(field(j, k)); }
inline std::optional<double> lenientDecimal(const boost::json::object &j, std::string_view k) { return lenientDecimal(field(j, k)); }
inline double lenientDecimal(const boost::json::object &j, std::string_view k, double d) { return lenientDecimal(field(j, k)).value_or(d); }
inline double amount(const boost::json::object &j, std::string_view k) { return amount(field(j, k)); }
inline QString text(const boost::json::object &j, std::string_view k) { return text(field(j, k)); }
inline QString text(const boost::json::object &j, std::string_view k, QStringView d) { return text(field(j, k), d); }
inline std::optional<QString> optionalText(const boost::json::object &j, std::string_view k) { return optionalText(field(j, k)); }
inline bool trueFlag(const boost::json::object &j, std::string_view k) { return trueFlag(field(j, k)); }
inline bool trueOr1Flag(const boost::json::object &j, std::string_view k) { return trueOr1Flag(field(j, k)); }
inline bool numberFlag(const boost::json::object &j, std::string_view k, qint64 d = 0) { return numberFlag(field(j, k), d); }
inline QDateTime dateOrNow(const boost::json::object &j, std::string_view k) { return dateOrNow(field(j, k)); }
inline std::optional<QDateTime> optionalDate(const boost::json::object &j, std::string_view k) { return optionalDate(field(j, k)); }
inline std::optional<QDateTime> optionalDateOfText(const boost::json::object &j, std::string_view k) { return optionalDateOfText(field(j, k)); }
inline std::optional<QString> photoAddress(const boost::json::object &j, std::string_view k) { return photoAddress(field(j, k)); }
inline bool present(const boost::json::object &j, std::string_view k) { return field(j, k).present(); }

[[noreturn]] void fail(std::string_view key, std::string_view reason);

// Record lists: elements that are not objects are skipped; each object becomes a T by
// T::fromJson, in the array's order, and the first element that fails fails the list.
template <typename T>
QList<T> listOf(const boost::json::array &array)
{
    QList<T> out;
    out.reserve(qsizetype(array.size()));
    for (const boost::json::value &element : array) {
        if (const auto *object = element.if_object())
            out.append(T::fromJson(*object));
    }
    return out;
}

template <typename T>
QList<T> recordList(Field f)
{
    if (!f.present())
        return {};
    const auto *array = f.value->if_array();
    if (!array)
        fail(f.key, "not a list");
    return listOf<T>(*array);
}

template <typename T>
QList<T> lenientRecordList(Field f)
{
    const auto *array = f.present() ? f.value->if_array() : nullptr;
    return array ? listOf<T>(*array) : QList<T>{};
}

// An answer's data as an object; null, a list or a text is a malformed answer and fails, so a
// page shows it as a failed load rather than as no records.
inline const boost::json::object &dataObject(const boost::json::value &data)
{
    const auto *o = data.if_object();
    if (!o) throw ModelHatasi("data", "not an object");
    return *o;
}

// Nested objects, copied out of the wire object.
boost::json::object nestedObject(Field f);
boost::json::object lenientObject(Field f);
inline boost::json::object nestedObject(const boost::json::object &j, std::string_view k) { return nestedObject(field(j, k)); }
inline boost::json::object lenientObject(const boost::json::object &j, std::string_view k) { return lenientObject(field(j, k)); }

template <typename T>
QList<T> recordList(const boost::json::object &j, std::string_view k) { return recordList<T>(field(j, k)); }
template <typename T>
QList<T> lenientRecordList(const boost::json::object &j, std::string_view k) { return lenientRecordList<T>(field(j, k)); }

// Derived texts that several records share.
// `first`, a blank and `last`, with white space removed at both ends: the name as it is shown,
// so without the characters that change the direction of text (an override in the first name
// would turn the last name round too).
QString fullName(const QString &first, const QString &last);
QString fullName(const std::optional<QString> &first, const std::optional<QString> &last);
// A row's person as sent: "ad_soyad" trimmed, else "ad" and "soyad" trimmed and joined by a
// blank (direction marks kept, as the row holds them).
QString rowName(const boost::json::object &json);
// The parts that are present and not empty, joined by one blank.
QString joinPresent(const std::optional<QString> &first, const std::optional<QString> &last);
// The first five characters (hours and minutes) of a time that has at least five; shorter
// times and none are returned unchanged.
std::optional<QString> firstFive(const std::optional<QString> &time);
// A time cut to hours and minutes by splitting at ":": none or empty gives none; fewer than
// two parts leaves the text unchanged; otherwise the first two parts joined by ":".
std::optional<QString> hoursMinutes(const std::optional<QString> &time);

// Writes a date-time in ISO 8601 with milliseconds ("yyyy-MM-ddTHH:mm:ss.zzz"), and "Z" for UTC.
QString isoText(const QDateTime &dateTime);

} // namespace ModelOkuma
