#pragma once
// The one JSON and number writer of the program. Boost.JSON's own serializer writes a
// decimal such as 7.0 as "7E0"; the backend and the user expect "7.0". Everything that
// turns a value into JSON text (box values, request bodies) or a decimal into display text
// goes through here, so one number looks the same everywhere.
//
// Rules:
// - integers (int64, uint64) are written as integers: 7 -> "7";
// - decimals keep a decimal point and the shortest digits that read back to the same
//   double: 7.0 -> "7.0", 12.5 -> "12.5", 0.1 -> "0.1", -0.0 -> "-0.0"; very large or
//   very small magnitudes (>= 1e21 or < 1e-6) use an exponent: 1e300 -> "1e+300";
// - a NaN or an infinity has no JSON form: serialize writes null and reports it;
// - strings are escaped as JSON requires; other UTF-8 is written as is, and invalid UTF-8
//   is replaced by U+FFFD so the output always parses;
// - object members keep their order.
#include <QByteArray>
#include <QString>
#include <boost/json/value.hpp>

#include <string>

class JsonWriter {
public:
    JsonWriter() = delete;

    // JSON text of `value`. When `ok` is given, it is set to false if a non-finite
    // number had to be written as null (the text then no longer says what the value did).
    static std::string serialize(const boost::json::value &value, bool *ok = nullptr);
    // The same text as a QByteArray (request bodies).
    static QByteArray toBytes(const boost::json::value &value, bool *ok = nullptr);
    // Appends the JSON text of `value` to `out`.
    static void append(std::string &out, const boost::json::value &value, bool *ok = nullptr);

    // A decimal as text for people: the same digits as in JSON ("7.0", "12.5", "1e+300");
    // "NaN", "Infinity" and "-Infinity" for the non-finite values.
    static QString number(double value);
    // The JSON form of one decimal into `out`; false (and "null" written) when not finite.
    static bool appendDouble(std::string &out, double value);
};
