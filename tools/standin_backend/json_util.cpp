/*
 * Reads JSON files and gives the loose values in them one set of rules for text, numbers, equality
 * and order. Comparison goes through two conversions, an optional number first and the text form
 * as the fallback, so a change to either conversion also changes which values count as equal and
 * how they sort. File problems surface as DataError, while lookups and conversions report absence
 * through null, an empty string or an empty optional. Apart from one constant null, the functions
 * share no state and need no call order.
 */
#include "json_util.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>

namespace standin {

json::value readJsonFile(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw DataError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    json::parse_options options;
    options.allow_comments = true;
    options.allow_trailing_commas = true;
    boost::system::error_code error;
    // The error_code overload reports bad syntax through error, so the exception below can name
    // the file.
    json::value value = json::parse(text.str(), error, {}, options);
    if (error)
        throw DataError(file.string() + ": not valid JSON (" + error.message() + ")");
    return value;
}

std::vector<std::filesystem::path> jsonFilesIn(const std::filesystem::path &dir)
{
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(dir))
        return files;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes it repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string textOf(const json::value &value)
{
    switch (value.kind()) {
    case json::kind::string:
        return std::string(value.get_string());
    case json::kind::int64:
        return std::to_string(value.get_int64());
    case json::kind::uint64:
        return std::to_string(value.get_uint64());
    case json::kind::double_: {
        const double d = value.get_double();
        // Whole doubles keep a ".0", so 3.0 gives "3.0" while the integer 3 gives "3". The size
        // limit keeps the cast to long long in range; 2.5 or 1e15 takes the general branch below.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
            std::ostringstream out;
            out << static_cast<long long>(d) << ".0";
            return out.str();
        }
        std::ostringstream out;
        out.precision(15);
        out << d;
        return out.str();
    }
    case json::kind::bool_:
        return value.get_bool() ? "true" : "false";
    case json::kind::null:
        return {};
    case json::kind::array:
    case json::kind::object:
        return json::serialize(value);
    }
    return {};
}

std::optional<double> numberOf(const json::value &value)
{
    switch (value.kind()) {
    case json::kind::int64:
        return double(value.get_int64());
    case json::kind::uint64:
        return double(value.get_uint64());
    case json::kind::double_:
        return value.get_double();
    case json::kind::string: {
        const auto text = value.get_string();
        if (text.empty())
            return std::nullopt;
        double number = 0;
        const auto *begin = text.data();
        const auto *end = text.data() + text.size();
        const auto result = std::from_chars(begin, end, number);
        // The whole string must be a number: "12" gives 12, but "12a", " 12" and "+12" give
        // nothing and are later compared as text.
        if (result.ec != std::errc() || result.ptr != end)
            return std::nullopt;
        return number;
    }
    default:
        return std::nullopt;
    }
}

bool sameValue(const json::value &a, const json::value &b)
{
    // Null equals only null. Without this test its text form "" would match an empty string.
    if (a.is_null() || b.is_null())
        return a.is_null() && b.is_null();
    // This has to come before the numeric test, because numberOf gives nothing for a bool and true
    // would then be compared with 1 as "true" against "1".
    if (a.is_bool() || b.is_bool()) {
        // Flags travel as 1/0 or true/false; both read alike.
        const auto flag = [](const json::value &v) -> std::optional<bool> {
            if (v.is_bool())
                return v.get_bool();
            if (auto n = numberOf(v))
                return *n != 0;
            const std::string text = textOf(v);
            if (text == "true")
                return true;
            if (text == "false")
                return false;
            return std::nullopt;
        };
        const auto fa = flag(a);
        const auto fb = flag(b);
        // A value that reads as neither flag, such as "yes", is unequal to both true and false.
        return fa && fb && *fa == *fb;
    }
    const auto na = numberOf(a);
    const auto nb = numberOf(b);
    // Needed for "3" against 3.0, whose text forms "3" and "3.0" differ.
    if (na && nb)
        return *na == *nb;
    return textOf(a) == textOf(b);
}

int compareValues(const json::value &a, const json::value &b)
{
    const auto na = numberOf(a);
    const auto nb = numberOf(b);
    if (na && nb)
        return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
    // Null has the text "", so it sorts before any non-empty text.
    return textOf(a).compare(textOf(b));
}

const json::value &member(const json::object &object, std::string_view key)
{
    // One lasting null lets a missing key return a reference that never dangles. A found member's
    // reference is good only while the object keeps that member in place.
    static const json::value null;
    const auto it = object.find(key);
    return it == object.end() ? null : it->value();
}

namespace {

std::string formatLocal(const char *format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, format, &local);
    return buffer;
}

} // namespace

std::string nowText()
{
    // Zero-padded fields from year to second make text order match time order. compareValues does
    // compare these as text, since numberOf stops at the first dash.
    return formatLocal("%Y-%m-%d %H:%M:%S");
}

std::string todayText()
{
    return formatLocal("%Y-%m-%d");
}

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    // Bytes of multi-byte UTF-8 characters lie outside A to Z and pass through unchanged.
    for (char &c : out) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return out;
}

std::string foldTurkish(std::string_view text)
{
    // Upper-case letters outside ASCII that Turkish names use, with their lower-case forms.
    static constexpr std::pair<std::string_view, std::string_view> kPairs[] = {
        {"\xC4\xB0", "i"},         // İ
        {"\xC5\x9E", "\xC5\x9F"}, // Ş ş
        {"\xC3\x87", "\xC3\xA7"}, // Ç ç
        {"\xC4\x9E", "\xC4\x9F"}, // Ğ ğ
        {"\xC3\x96", "\xC3\xB6"}, // Ö ö
        {"\xC3\x9C", "\xC3\xBC"}, // Ü ü
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == 'I') {   // dotless capital I is ı in Turkish
            out += "\xC4\xB1";
            ++i;
            continue;
        }
        if (c >= 'A' && c <= 'Z') {
            out += char(c - 'A' + 'a');
            ++i;
            continue;
        }
        bool replaced = false;
        for (const auto &[upper, lower] : kPairs) {
            // Near the end substr returns a shorter piece, so a cut-off character simply fails to
            // match.
            if (text.substr(i, upper.size()) == upper) {
                out += lower;
                i += upper.size();
                replaced = true;
                break;
            }
        }
        // Anything unmatched is copied one byte at a time, which also guarantees that the loop
        // advances.
        if (!replaced)
            out += text[i++];
    }
    return out;
}

} // namespace standin
