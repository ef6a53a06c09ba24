/*
 * Reads decoded JSON values and raw text into integers, reals, booleans, dates and strings,
 * reporting failure as an empty optional instead of an exception. The integer and date grammars
 * are written once as templates over the character type, so UTF-8 and UTF-16 callers get the same
 * rules. The value readers choose by JSON kind: strings go to the text parsers, numbers to the
 * numeric conversions. An empty result travels up unchanged until a reader with a fallback
 * replaces it. The pointer overloads add a null check and then take the same path. No state is
 * kept between calls.
 */
#include "app/records/json_parse.h"

#include "platform/json/json_writer.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace json = boost::json;

namespace {

// ASCII blanks only; a no-break space is not one, so a text that begins with it fails to parse.
// Bytes of multi-byte UTF-8 characters match none of these, whether or not `char` is signed.
constexpr bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// The result points into the caller's characters, so it must not outlive them.
template <typename Ch>
std::basic_string_view<Ch> trimmed(std::basic_string_view<Ch> s)
{
    while (!s.empty() && isBlank(char16_t(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(char16_t(s.back())))
        s.remove_suffix(1);
    return s;
}

// The value of `c` as a digit, or -1 when it is none in this base: 'a' is 10 in base 16, but in
// base 10 the final test turns it down.
template <typename Ch>
constexpr int digitValue(Ch c, int base)
{
    int d = -1;
    if (c >= Ch('0') && c <= Ch('9'))
        d = int(c - Ch('0'));
    else if (c >= Ch('a') && c <= Ch('f'))
        d = int(c - Ch('a')) + 10;
    else if (c >= Ch('A') && c <= Ch('F'))
        d = int(c - Ch('A')) + 10;
    return d < base ? d : -1;
}

// The order is blanks, sign, prefix, digits, so "-0x1F" gives -31 when hexadecimal is allowed,
// while "- 5" is absent because a blank is not a digit.
template <typename Ch>
std::optional<qint64> parseIntImpl(std::basic_string_view<Ch> s, bool allowHex)
{
    s = trimmed(s);
    bool negative = false;
    if (!s.empty() && (s.front() == Ch('+') || s.front() == Ch('-'))) {
        negative = s.front() == Ch('-');
        s.remove_prefix(1);
    }
    int base = 10;
    // More than two characters are required, so a bare "0x" stays decimal and is turned down at
    // the 'x'.
    if (allowHex && s.size() > 2 && s[0] == Ch('0') && (s[1] == Ch('x') || s[1] == Ch('X'))) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty())
        return std::nullopt;
    // Accumulate as a negative number so that the most negative value fits.
    constexpr qint64 minValue = std::numeric_limits<qint64>::min();
    qint64 acc = 0;
    for (Ch c : s) {
        const int d = digitValue(c, base);
        if (d < 0)
            return std::nullopt;
        // Tests before multiplying, since signed overflow is undefined. The division rounds toward
        // zero, which gives the exact bound: with `acc` at -922337203685477580 in base 10, a next
        // digit of 8 passes and lands on the minimum, while 9 moves the bound to
        // -922337203685477579 and is turned down.
        if (acc < (minValue + d) / base)
            return std::nullopt;
        acc = acc * base - d;
    }
    if (negative)
        return acc;
    // 9223372036854775808 without a minus sign reaches this point; its positive form does not fit,
    // and negating the minimum would overflow.
    if (acc == minValue)
        return std::nullopt;
    return -acc;
}

template <typename Ch>
bool isDigit(Ch c)
{
    return c >= Ch('0') && c <= Ch('9');
}

// Reads exactly `n` digits at `pos`.
template <typename Ch>
bool readDigits(std::basic_string_view<Ch> s, size_t &pos, size_t n, int &out)
{
    if (pos + n > s.size())
        return false;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
        const Ch c = s[pos + i];
        if (!isDigit(c))
            return false;
        v = v * 10 + int(c - Ch('0'));
    }
    // Position and output change only after all `n` digits were read, so a failed call leaves both
    // as they were.
    pos += n;
    out = v;
    return true;
}

// Walks the text once from left to right with `pos` as the cursor. An optional part is tried only
// when the character that introduces it is there, and whatever is left over is judged by the zone
// step or the end test.
template <typename Ch>
std::optional<QDateTime> parseDateTimeImpl(std::basic_string_view<Ch> s)
{
    size_t pos = 0;
    int year = 0, month = 0, day = 0;
    // Each separator is fetched only after the length test before it, so a short text ends in
    // absent, not in a read past the end. Widths are fixed: "2024-3-05" fails at the month.
    if (!readDigits(s, pos, 4, year) || pos >= s.size() || s[pos++] != Ch('-')
        || !readDigits(s, pos, 2, month) || pos >= s.size() || s[pos++] != Ch('-')
        || !readDigits(s, pos, 2, day))
        return std::nullopt;
    // QDate knows the month lengths and leap years: 2023-02-29 is turned down here, 2024-02-29
    // passes.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    if (pos == s.size())
        return QDateTime(date, QTime(0, 0), Qt::LocalTime);

    const Ch sep = s[pos++];
    if (sep != Ch('T') && sep != Ch(' '))
        return std::nullopt;
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (!readDigits(s, pos, 2, hour))
        return std::nullopt;
    // An hour alone is enough; minutes and seconds keep their zeros, so "2024-01-15T09" is 09:00.
    if (pos < s.size() && s[pos] == Ch(':')) {
        ++pos;
        if (!readDigits(s, pos, 2, minute))
            return std::nullopt;
        if (pos < s.size() && s[pos] == Ch(':')) {
            ++pos;
            if (!readDigits(s, pos, 2, second))
                return std::nullopt;
            if (pos < s.size() && (s[pos] == Ch('.') || s[pos] == Ch(','))) {
                ++pos;
                const size_t start = pos;
                while (pos < s.size() && isDigit(s[pos])) {
                    // Milliseconds are the finest unit a QDateTime holds; finer digits are cut.
                    if (pos - start < 3)
                        msec = msec * 10 + int(s[pos] - Ch('0'));
                    ++pos;
                }
                const size_t n = pos - start;
                if (n == 0)
                    return std::nullopt;
                // Scales a short fraction up to milliseconds: ".5" was read as 5 and becomes 500,
                // ".12" becomes 120. With three or more digits the loop does not run.
                for (size_t i = n; i < 3; ++i)
                    msec *= 10;
            }
        }
    }
    // The digits were only counted so far; QTime checks the ranges, so hour 24 and second 60 both
    // give absent.
    const QTime time(hour, minute, second, msec);
    if (!time.isValid())
        return std::nullopt;
    if (pos == s.size())
        return QDateTime(date, time, Qt::LocalTime);

    int offsetSeconds = 0;
    const Ch z = s[pos++];
    if (z == Ch('Z') || z == Ch('z')) {
        // UTC, no offset.
    } else if (z == Ch('+') || z == Ch('-')) {
        int oh = 0, om = 0;
        if (!readDigits(s, pos, 2, oh))
            return std::nullopt;
        // Takes "+03", "+0300" and "+03:00" alike. Once anything follows the hours, two minute
        // digits are required, so "+03:" fails.
        if (pos < s.size()) {
            if (s[pos] == Ch(':'))
                ++pos;
            if (!readDigits(s, pos, 2, om))
                return std::nullopt;
        }
        if (oh > 23 || om > 59)
            return std::nullopt;
        offsetSeconds = (oh * 3600 + om * 60) * (z == Ch('-') ? -1 : 1);
    } else {
        return std::nullopt;
    }
    // Nothing may follow the zone, not even a blank; this reader does not trim.
    if (pos != s.size())
        return std::nullopt;
    QDateTime utc(date, time, Qt::UTC);
    // The written time is ahead of UTC by the offset, hence the minus: 12:00+03:00 becomes 09:00
    // UTC, and 12:00-02:30 becomes 14:30.
    if (offsetSeconds != 0)
        utc = utc.addSecs(-offsetSeconds);
    return utc;
}

} // namespace

// Converting a real outside the target range to an integer is undefined in C++, so NaN and both
// ends are dealt with before the cast.
qint64 JsonParse::truncate(double value)
{
    if (std::isnan(value))
        return 0;
    // The largest qint64 has no exact double and would round up to 2^63. Comparing with 2^63
    // itself, equality included, keeps the cast in range.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

std::optional<qint64> JsonParse::numberAsInt(const json::value &value)
{
    switch (value.kind()) {
    case json::kind::int64:
        return value.get_int64();
    case json::kind::uint64: {
        // Held at the maximum, as `truncate` does for large reals. Numbers therefore saturate,
        // whereas an integer text out of range is absent.
        const auto u = value.get_uint64();
        return u > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                               : qint64(u);
    }
    case json::kind::double_:
        return truncate(value.get_double());
    default:
        return std::nullopt;
    }
}

std::optional<qint64> JsonParse::parseInt(std::string_view text, bool allowHex)
{
    return parseIntImpl(text, allowHex);
}

std::optional<qint64> JsonParse::parseInt(QStringView text, bool allowHex)
{
    // A view over the same UTF-16 units; nothing is copied.
    return parseIntImpl(std::u16string_view(text.utf16(), size_t(text.size())), allowHex);
}

// Scans the whole text against the decimal grammar, then leaves the conversion to from_chars,
// which does not depend on the locale.
std::optional<double> JsonParse::parseDouble(std::string_view text)
{
    text = trimmed(text);
    // Check the grammar first: from_chars would also take "inf", "nan" and hexadecimal forms.
    size_t pos = 0;
    bool plus = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        plus = text[pos] == '+';
        ++pos;
    }
    size_t mantissaDigits = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        ++pos;
        ++mantissaDigits;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && isDigit(text[pos])) {
            ++pos;
            ++mantissaDigits;
        }
    }
    // Digits on both sides of the point are counted together, so ".5" and "5." pass while "." and
    // "-" do not.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        size_t expDigits = 0;
        while (pos < text.size() && isDigit(text[pos])) {
            ++pos;
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;
    // from_chars accepts a leading minus but not a plus.
    if (plus)
        text.remove_prefix(1);
    double out = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: take the nearest representable value.
        const bool negative = !text.empty() && text.front() == '-';
        const auto e = text.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        out = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return negative ? -out : out;
    }
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    return out;
}

std::optional<QDateTime> JsonParse::parseDateTime(std::string_view text)
{
    return parseDateTimeImpl(text);
}

std::optional<QDateTime> JsonParse::parseDateTime(QStringView text)
{
    return parseDateTimeImpl(std::u16string_view(text.utf16(), size_t(text.size())));
}

QString JsonParse::toQString(const json::string &text)
{
    // The length is passed along, so a NUL character inside the text does not cut it short.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString JsonParse::toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString JsonParse::textForm(const json::value &value)
{
    switch (value.kind()) {
    case json::kind::string:
        return toQString(value.get_string());
    case json::kind::int64:
        return QString::number(value.get_int64());
    case json::kind::uint64:
        return QString::number(value.get_uint64());
    case json::kind::double_:
        return JsonWriter::number(value.get_double());
    case json::kind::bool_:
        return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case json::kind::null:
        return QString();
    case json::kind::array:
    case json::kind::object:
        return toQString(JsonWriter::serialize(value));
    }
    return QString();
}

qint64 JsonParse::asInt(const json::value &value, qint64 fallback)
{
    return asIntOrNull(value).value_or(fallback);
}

qint64 JsonParse::asInt(const json::value *value, qint64 fallback)
{
    return value ? asInt(*value, fallback) : fallback;
}

// Texts may be hexadecimal here: " 0x1F " gives 31. The text "5.0" is absent although the number
// 5.0 gives 5, and booleans are absent too.
std::optional<qint64> JsonParse::asIntOrNull(const json::value &value)
{
    if (const auto *s = value.if_string())
        return parseInt(std::string_view(*s), true);
    return numberAsInt(value);
}

std::optional<qint64> JsonParse::asIntOrNull(const json::value *value)
{
    return value ? asIntOrNull(*value) : std::nullopt;
}

std::optional<qint64> JsonParse::asId(const json::value &value)
{
    const auto *s = value.if_string();
    if (!s)
        return numberAsInt(value);
    const std::string_view text(*s);
    // This test comes first because parseInt would trim blanks and take a sign. It limits texts
    // only: the number 5.7 still reads as 5. A digit text too long for 64 bits passes here and
    // comes back absent from parseInt.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    return parseInt(text);
}

std::optional<qint64> JsonParse::asId(const json::value *value)
{
    return value ? asId(*value) : std::nullopt;
}

double JsonParse::asDouble(const json::value &value)
{
    return asDoubleOrNull(value).value_or(0.0);
}

double JsonParse::asDouble(const json::value *value)
{
    return value ? asDouble(*value) : 0.0;
}

// Integers beyond 2^53 may lose their last digits in the conversion. Booleans, lists, objects and
// null are absent.
std::optional<double> JsonParse::asDoubleOrNull(const json::value &value)
{
    switch (value.kind()) {
    case json::kind::double_:
        return value.get_double();
    case json::kind::int64:
        return double(value.get_int64());
    case json::kind::uint64:
        return double(value.get_uint64());
    case json::kind::string:
        return parseDouble(std::string_view(value.get_string()));
    default:
        return std::nullopt;
    }
}

std::optional<double> JsonParse::asDoubleOrNull(const json::value *value)
{
    return value ? asDoubleOrNull(*value) : std::nullopt;
}

// The fallback covers null, lists and objects only. An unrecognised text such as "yes", or an
// empty one, is false even when the fallback is true.
bool JsonParse::asBool(const json::value &value, bool fallback)
{
    switch (value.kind()) {
    case json::kind::bool_:
        return value.get_bool();
    case json::kind::int64:
        return value.get_int64() != 0;
    case json::kind::uint64:
        return value.get_uint64() != 0;
    case json::kind::double_:
        return value.get_double() != 0.0;
    case json::kind::string: {
        const std::string_view s(value.get_string());
        if (s == "1")
            return true;
        if (s.size() != 4)
            return false;
        for (size_t i = 0; i < 4; ++i) {
            // Setting bit 0x20 turns an ASCII capital into its small letter ('T' 0x54 becomes
            // 0x74), so "TRUE" and "True" match. The length test above keeps the index in bounds.
            if (char(s[i] | 0x20) != "true"[i])
                return false;
        }
        return true;
    }
    default:
        return fallback;
    }
}

bool JsonParse::asBool(const json::value *value, bool fallback)
{
    return value ? asBool(*value, fallback) : fallback;
}

std::optional<QDateTime> JsonParse::asDate(const json::value &value)
{
    // The date-time reader takes a blank between date and time as it takes "T", so the text
    // is read as it stands. Texts are read without building a QString.
    if (value.is_null())
        return std::nullopt;
    if (const auto *s = value.if_string())
        return parseDateTime(std::string_view(*s));
    // Other kinds go through their text form; the number 20240115 has no dashes and so comes out
    // absent.
    return parseDateTime(QStringView(textForm(value)));
}

std::optional<QDateTime> JsonParse::asDate(const json::value *value)
{
    return value ? asDate(*value) : std::nullopt;
}
