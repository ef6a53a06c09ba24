#pragma once
// Reads JSON text into a boost::json::value. Use this instead of boost::json::parse:
// Boost 1.81's parser reads many decimals with 16 or 17 digits one unit off in the last
// place (0.1 is fine, 471042.36186659697 is not), so a decimal written by JsonWriter would
// not read back as the same double. Here every decimal is read exactly, integers and
// decimals keep their kinds, object members keep their order, and nesting is allowed to
// 256 levels (Boost's default stops at 32).
#include <QByteArray>
#include <QString>
#include <boost/json/storage_ptr.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <string_view>

class JsonReader {
public:
    JsonReader() = delete;

    static constexpr std::size_t kMaxDepth = 256;

    // The value, or absent when `text` is not one complete JSON value; `error` says why. The
    // value's memory comes from `storage` (the default resource when none is given).
    static std::optional<boost::json::value> parse(std::string_view text, QString *error = nullptr,
                                                   boost::json::storage_ptr storage = {});
    static std::optional<boost::json::value> parse(const QByteArray &text, QString *error = nullptr);
};
