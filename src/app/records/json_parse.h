#pragma once
// Lenient readers of decoded JSON values. The backend sends the same field sometimes as a
// number and sometimes as text (12 or "12", true or "1"); these readers never fail on a value
// of the wrong kind and turn it into a Qt type with a fallback instead.
//
// Every reader takes the value itself or a pointer to it; a null pointer (a missing key, as
// from `object::if_contains`) reads exactly like JSON null.
//
// The lower-level conversions the record readers build on (the text form of a value and the
// ISO 8601 date-time reader) live here too, so that nothing else hand-converts JSON.
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <string_view>

class JsonParse {
public:
    JsonParse() = delete;

    // Integer: an integer as is, a real number truncated toward zero, a text holding an
    // integer literal (sign, decimal digits or 0x hexadecimal, blanks around) parsed;
    // anything else gives the fallback.
    static qint64 asInt(const boost::json::value &value, qint64 fallback = 0);
    static qint64 asInt(const boost::json::value *value, qint64 fallback = 0);
    // As asInt, with absent in place of the fallback.
    static std::optional<qint64> asIntOrNull(const boost::json::value &value);
    static std::optional<qint64> asIntOrNull(const boost::json::value *value);

    // Record id: a number (as numberAsInt reads it), or a text of decimal digits only ("5");
    // anything else (a sign, blanks, hexadecimal, an empty text) gives absent. Every record
    // reads its ids through this, so "5" and 5 are the same id everywhere.
    static std::optional<qint64> asId(const boost::json::value &value);
    static std::optional<qint64> asId(const boost::json::value *value);

    // Real number: a number as a real, a text holding a decimal number parsed, else 0.
    static double asDouble(const boost::json::value &value);
    static double asDouble(const boost::json::value *value);
    static std::optional<double> asDoubleOrNull(const boost::json::value &value);
    static std::optional<double> asDoubleOrNull(const boost::json::value *value);

    // Boolean: a boolean as is, a number true when not zero, a text true when it is "1" or
    // "true" in any case (every other text is false); absent, list or object give the fallback.
    static bool asBool(const boost::json::value &value, bool fallback = false);
    static bool asBool(const boost::json::value *value, bool fallback = false);

    // Date-time: the value's text form read by parseDateTime (a blank between date and time
    // reads as "T"); absent, empty or unreadable gives absent.
    static std::optional<QDateTime> asDate(const boost::json::value &value);
    static std::optional<QDateTime> asDate(const boost::json::value *value);

    // The text form of a value: text as is, numbers in decimal notation (a real keeps its
    // fraction: 5.0 reads "5.0"), "true"/"false", a list or object as compact JSON, and
    // the empty text for null.
    static QString textForm(const boost::json::value &value);
    static QString toQString(const boost::json::string &text);
    static QString toQString(std::string_view utf8);

    // The ISO 8601 calendar date-time reader: yyyy-MM-dd, optionally followed by "T" or one
    // blank and HH, HH:mm or HH:mm:ss (seconds may carry a fraction after "." or ","), and
    // after a time optionally a zone ("Z", or +/- hours with optional minutes). Without a
    // zone the result is local time (a date alone is local midnight); with a zone it is
    // that instant in UTC. Anything else, impossible dates included, gives absent.
    static std::optional<QDateTime> parseDateTime(std::string_view text);
    static std::optional<QDateTime> parseDateTime(QStringView text);

    // An integer literal: blanks around, optional sign, decimal digits (and, when allowed,
    // a hexadecimal literal beginning with 0x). Out of range gives absent.
    static std::optional<qint64> parseInt(std::string_view text, bool allowHex = false);
    static std::optional<qint64> parseInt(QStringView text, bool allowHex = false);
    // A decimal real number: blanks around, optional sign, digits with an optional point and
    // an optional exponent.
    static std::optional<double> parseDouble(std::string_view text);

    // A real number truncated toward zero, held within the 64-bit range.
    static qint64 truncate(double value);
    // The integer of a number value (int64, uint64 or real truncated); absent when not a number.
    static std::optional<qint64> numberAsInt(const boost::json::value &value);
};
