/*
 * Renders a decoded JSON value as text by switching on its kind; lists and objects go through
 * JsonWriter, as do doubles.
 */
#include "app/core/network/json_text.h"
#include "platform/json/json_writer.h"

namespace JsonText {

std::optional<QString> of(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null:
        return std::nullopt;
    case boost::json::kind::string: {
        const auto &s = value.get_string();
        // The length is passed along, so a string with a NUL byte inside is converted whole.
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case boost::json::kind::int64:
        return QString::number(value.get_int64());
    case boost::json::kind::uint64:
        return QString::number(value.get_uint64());
    case boost::json::kind::double_:
        return JsonWriter::number(value.get_double());
    case boost::json::kind::bool_:
        return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case boost::json::kind::array:
    case boost::json::kind::object:
        return QString::fromStdString(JsonWriter::serialize(value));
    }
    return std::nullopt;
}

QString orEmpty(const boost::json::value &value)
{
    return of(value).value_or(QString());
}

const boost::json::value *member(const boost::json::value &value, std::string_view key)
{
    // An absent key and a value that is no object both give nullptr; a member that is present but
    // null gives a valid pointer.
    if (const auto *o = value.if_object())
        return o->if_contains(key);
    return nullptr;
}

} // namespace JsonText
