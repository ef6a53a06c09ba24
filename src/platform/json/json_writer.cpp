/*
 * Turns a boost::json::value tree into JSON text by appending to one caller-supplied string. The
 * public entry points funnel into a recursive walk that dispatches on the kind of each value, and
 * strings, integers and doubles each have their own appender. A non-finite double does not stop
 * the walk: null is written in its place and a flag passed by reference carries the fact back to
 * the caller. The double appender also serves display text, so both uses share one digit layout.
 */
#include "platform/json/json_writer.h"

#include <boost/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not valid
// (overlong forms, surrogates and code points above U+10FFFF are not valid).
std::size_t utf8SequenceLength(std::string_view s, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The bounds check comes first, so a sequence cut off by the end of the string counts as
    // invalid instead of being read past the end.
    const auto cont = [&](std::size_t k) { return k < s.size() && (byte(k) & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF)
        return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2))
            return 0;
        const unsigned char c1 = byte(i + 1);
        if (c == 0xE0 && c1 < 0xA0)
            return 0;   // overlong
        if (c == 0xED && c1 >= 0xA0)
            return 0;   // surrogate half
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3))
            return 0;
        const unsigned char c1 = byte(i + 1);
        if (c == 0xF0 && c1 < 0x90)
            return 0;   // overlong
        if (c == 0xF4 && c1 >= 0x90)
            return 0;   // above U+10FFFF
        return 4;
    }
    // Reached by stray continuation bytes (0x80 to 0xBF), by 0xC0 and 0xC1, which could only begin
    // overlong forms, and by 0xF5 and above.
    return 0;
}

// Bytes that need no change are not copied one by one: [plainStart, i) is the pending run, and
// flush copies it just before something different is written. After each escape or replacement
// plainStart must move past the consumed byte, or that byte would be written again.
void appendString(std::string &out, std::string_view s)
{
    out.push_back('"');
    std::size_t i = 0;
    std::size_t plainStart = 0;
    const auto flush = [&] {
        out.append(s.data() + plainStart, i - plainStart);
    };
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const std::size_t n = utf8SequenceLength(s, i);
            if (n > 0) {
                i += n;
                continue;
            }
            flush();
            out.append(kReplacement);
            // Only one byte is skipped, so each byte of a bad sequence is judged afresh: the
            // surrogate ED A0 80 becomes three replacement characters.
            plainStart = ++i;
            continue;
        }
        flush();
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
            out.append("\\u00");
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
        plainStart = ++i;
    }
    flush();
    out.push_back('"');
}

template <typename Int>
void appendInteger(std::string &out, Int v)
{
    // The longest 64-bit values take 20 characters, sign included. to_chars adds no terminator, so
    // the end comes from r.ptr.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Recurses once per nesting level. `ok` is only ever cleared here, so a failure deep in the tree
// survives the siblings written after it.
void appendValue(std::string &out, const boost::json::value &v, bool &ok)
{
    switch (v.kind()) {
    case boost::json::kind::null:
        out.append("null");
        break;
    case boost::json::kind::bool_:
        out.append(v.get_bool() ? "true" : "false");
        break;
    case boost::json::kind::int64:
        appendInteger(out, v.get_int64());
        break;
    case boost::json::kind::uint64:
        appendInteger(out, v.get_uint64());
        break;
    case boost::json::kind::double_:
        if (!JsonWriter::appendDouble(out, v.get_double()))
            ok = false;
        break;
    case boost::json::kind::string:
        appendString(out, v.get_string());
        break;
    case boost::json::kind::array: {
        out.push_back('[');
        bool first = true;
        for (const auto &item : v.get_array()) {
            if (!first)
                out.push_back(',');
            first = false;
            appendValue(out, item, ok);
        }
        out.push_back(']');
        break;
    }
    case boost::json::kind::object: {
        out.push_back('{');
        bool first = true;
        for (const auto &member : v.get_object()) {
            if (!first)
                out.push_back(',');
            first = false;
            appendString(out, member.key());
            out.push_back(':');
            appendValue(out, member.value(), ok);
        }
        out.push_back('}');
        break;
    }
    }
}

} // namespace

// Splits the shortest scientific form into sign, bare digits and exponent, then places the point
// itself. For 12.5 the text is "1.25e+01", giving digits "125" and exponent 1. The sign is written
// first, which also keeps it for -0.0.
bool JsonWriter::appendDouble(std::string &out, double value)
{
    if (!std::isfinite(value)) {
        out.append("null");
        return false;
    }
    // The shortest digits that read back to the same double, in scientific form
    // ("-1.25e+01"), then laid out the plain way.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    if (s.front() == '-') {
        out.push_back('-');
        s.remove_prefix(1);
    }
    const std::size_t e = s.find('e');
    std::string digits;
    digits.reserve(e);
    for (char ch : s.substr(0, e))
        if (ch != '.')
            digits.push_back(ch);
    const int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());

    // The limits are on the decimal exponent: 1e20 is still written out in full, 1e21 becomes
    // "1e+21", 0.000001 stays plain and 1e-7 becomes "1e-7".
    if (exponent >= 21 || exponent < -6) {
        out.push_back(digits.front());
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.push_back('e');
        out.push_back(exponent < 0 ? '-' : '+');
        appendInteger(out, std::abs(exponent));
    } else if (exponent >= 0) {
        // Digits before the point. 100.0 has digits "1" and exponent 2, so two zeros are padded
        // and ".0" added; 12.5 has two such digits and splits into "12" and "5".
        const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out.append(digits);
            out.append(intDigits - digits.size(), '0');
            out.append(".0");
        } else {
            out.append(digits, 0, intDigits);
            out.push_back('.');
            out.append(digits, intDigits);
        }
    } else {
        out.append("0.");
        // 0.00125 has digits "125" and exponent -3, so two zeros follow the point.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits);
    }
    return true;
}

void JsonWriter::append(std::string &out, const boost::json::value &value, bool *ok)
{
    bool allFinite = true;
    appendValue(out, value, allFinite);
    // Written on success too, so the caller need not initialise it.
    if (ok)
        *ok = allFinite;
}

std::string JsonWriter::serialize(const boost::json::value &value, bool *ok)
{
    std::string out;
    append(out, value, ok);
    return out;
}

QByteArray JsonWriter::toBytes(const boost::json::value &value, bool *ok)
{
    const std::string text = serialize(value, ok);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString JsonWriter::number(double value)
{
    // Non-finite values are handled first because appendDouble would write them as "null".
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    std::string out;
    appendDouble(out, value);
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}
