#pragma once
// Readers of a backend row for the records built from it, as the nursery's pages read rows:
// a member's text form, an id however it arrives (5, "5", 5.0), an amount, a person's name.
#include "app/records/json_parse.h"

#include <QString>
#include <boost/json/object.hpp>

#include <string_view>

namespace SatirOkuma {

// The member's text form; empty when missing or null.
inline QString metin(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    return v ? JsonParse::textForm(*v) : QString();
}
inline bool var(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    return v && !v->is_null();
}
// The id under `key`; 0 when it has none that reads as one.
inline qint64 kimlik(const boost::json::object &o, std::string_view key = "id") { return JsonParse::asId(o.if_contains(key)).value_or(0); }
// A number, or a text holding one; 0 when missing or unreadable.
inline double tutar(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    return v ? JsonParse::asDoubleOrNull(*v).value_or(0) : 0;
}
// "ad_soyad", else "ad" and "soyad" together.
inline QString adSoyad(const boost::json::object &o)
{
    const QString tam = metin(o, "ad_soyad").trimmed();
    if (!tam.isEmpty()) return tam;
    return QString(metin(o, "ad").trimmed() + QLatin1Char(' ') + metin(o, "soyad").trimmed()).trimmed();
}

} // namespace SatirOkuma
