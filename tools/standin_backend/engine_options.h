/*
 * Reads typed values out of a route's JSON options and falls back to a default when a key is
 * missing or holds another type. Because of that, a mistyped option behaves like an absent one and
 * raises no error. The remaining helpers settle what counts as true, as an empty parameter and as
 * surrounding whitespace.
 */
#pragma once
// Reading a route's options, shared by the engine's source files.
#include "json_util.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

inline constexpr auto kRecordNotFound = "Kayıt bulunamadı";

inline std::string optText(const json::object &options, std::string_view key, std::string_view fallback)
{
    const json::value &value = member(options, key);
    return value.is_string() ? std::string(value.get_string()) : std::string(fallback);
}

inline std::int64_t optInt(const json::object &options, std::string_view key, std::int64_t fallback)
{
    const auto number = numberOf(member(options, key));
    return number ? std::int64_t(*number) : fallback;
}

// An array that is present but empty gives an empty list; the fallback stands in only when there
// is no array.
inline std::vector<std::string> optList(const json::object &options, std::string_view key, std::vector<std::string> fallback)
{
    const json::value &value = member(options, key);
    if (!value.is_array())
        return fallback;
    std::vector<std::string> list;
    for (const json::value &item : value.get_array())
        list.push_back(textOf(item));
    return list;
}

// The static empty object lets a reference be returned even when nothing is found.
inline const json::object &optObject(const json::object &options, std::string_view key)
{
    static const json::object empty;
    const json::value &value = member(options, key);
    return value.is_object() ? value.get_object() : empty;
}

// A value read as a condition: true, a number other than 0, or a text that is not empty.
inline bool holds(const json::value &v)
{
    if (v.is_bool())
        return v.get_bool();
    if (const auto n = numberOf(v))
        return *n != 0;
    return v.is_string() && !v.get_string().empty();
}

inline std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Zero and false count as given; only a missing value, null or an empty text is empty.
inline bool isParamEmpty(const json::value *value)
{
    return !value || value->is_null() || (value->is_string() && value->get_string().empty());
}

} // namespace standin
