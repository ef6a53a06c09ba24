#pragma once
// The text form of a decoded JSON value, as the backend client reads stamps, ids and
// messages: text as it stands, numbers in decimal ("7", "7.0", "12.5"), "true"/"false",
// lists and objects as JSON text. Null (or a missing member) has no text form.
#include <QString>
#include <boost/json/value.hpp>

#include <optional>

namespace JsonText {

std::optional<QString> of(const boost::json::value &value);
// The text form, or "" when the value has none.
QString orEmpty(const boost::json::value &value);
// The member `key` of `value` when `value` is an object; nullptr otherwise.
const boost::json::value *member(const boost::json::value &value, std::string_view key);

} // namespace JsonText
