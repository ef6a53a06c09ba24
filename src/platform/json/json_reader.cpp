/*
 * Parses JSON text into a boost::json::value whose decimals are the nearest doubles. parse() gives
 * the whole text to Boost's basic_parser in one call; the parser reports each token to
 * ExactHandler, which gathers the pieces on a value_stack until one finished value is left. That
 * value is released to the caller, while an error gives nullopt and, if asked for, a message.
 */
#include "platform/json/json_reader.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>

#include <charconv>
#include <string>

namespace {

// Builds the value like Boost's own parser does, except that every decimal is read again
// from its text with std::from_chars, which gives the nearest double.
struct ExactHandler {
    // basic_parser requires these four limits of its handler.
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    using error_code = boost::system::error_code;
    using string_view = boost::json::string_view;

    boost::json::value_stack stack;
    std::string number;   // the parts of a number split over several inputs

    bool on_document_begin(error_code &) { return true; }
    bool on_document_end(error_code &) { return true; }
    bool on_object_begin(error_code &) { return true; }
    // n is the number of members just read: for {"a":1,"b":2} push_object(2) replaces the two
    // pairs on top of the stack with one object.
    bool on_object_end(std::size_t n, error_code &) { stack.push_object(n); return true; }
    bool on_array_begin(error_code &) { return true; }
    bool on_array_end(std::size_t n, error_code &) { stack.push_array(n); return true; }
    // A key or string can arrive in pieces; push_chars() holds them until push_key() or
    // push_string() joins them to the last one.
    bool on_key_part(string_view s, std::size_t, error_code &) { stack.push_chars(s); return true; }
    bool on_key(string_view s, std::size_t, error_code &) { stack.push_key(s); return true; }
    bool on_string_part(string_view s, std::size_t, error_code &) { stack.push_chars(s); return true; }
    bool on_string(string_view s, std::size_t, error_code &) { stack.push_string(s); return true; }
    bool on_number_part(string_view s, error_code &)
    {
        number.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, string_view, error_code &)
    {
        // The text of an integer is not needed, but parts left here would be put in front of the
        // next decimal.
        number.clear();
        stack.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, string_view, error_code &)
    {
        number.clear();
        stack.push_uint64(u);
        return true;
    }
    bool on_double(double d, string_view s, error_code &)
    {
        const char *first = s.data();
        const char *last = s.data() + s.size();
        // With "3.1" held from before and "4" as the last piece, s alone would read as 4; joined
        // they give 3.14.
        if (!number.empty()) {
            number.append(s.data(), s.size());
            first = number.data();
            last = number.data() + number.size();
        }
        // Not written when from_chars fails, so it is read only after the result has been checked.
        double exact;
        const auto r = std::from_chars(first, last, exact);
        // Out of range (Boost has already made it an infinity or zero): keep Boost's reading.
        stack.push_double(r.ec == std::errc() && r.ptr == last ? exact : d);
        number.clear();
        return true;
    }
    bool on_bool(bool b, error_code &) { stack.push_bool(b); return true; }
    bool on_null(error_code &) { stack.push_null(); return true; }
    bool on_comment_part(string_view, error_code &) { return true; }
    bool on_comment(string_view, error_code &) { return true; }
};

boost::json::parse_options options()
{
    boost::json::parse_options o;
    o.max_depth = JsonReader::kMaxDepth;
    return o;
}

} // namespace

std::optional<boost::json::value> JsonReader::parse(std::string_view text, QString *error, boost::json::storage_ptr storage)
{
    boost::json::basic_parser<ExactHandler> parser(options());
    // The stack must be reset before the first push; this also makes the value build in the
    // caller's storage.
    parser.handler().stack.reset(std::move(storage));
    boost::system::error_code ec;
    // False means that no more input follows, so a text cut off in the middle ends in an error
    // instead of waiting.
    const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
    // write_some stops after the first complete value without calling the rest an error: for "{}
    // x" it leaves the x unread, and used is smaller than the size.
    if (!ec && (used != text.size() || !parser.done()))
        ec = boost::json::error::extra_data;
    if (ec) {
        if (error)
            *error = QString::fromStdString(ec.message());
        return std::nullopt;
    }
    if (error)
        error->clear();
    // Only a complete document leaves exactly one value to release, hence the checks above come
    // first.
    return parser.handler().stack.release();
}

std::optional<boost::json::value> JsonReader::parse(const QByteArray &text, QString *error)
{
    return parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), error);
}
