#pragma once
// Readers of the staff module's rows (staff, leave, positions, departments, requests): JSON
// objects as the backend sends them. Ids are whole numbers however they arrive (5, "5", 5.0).
#include "app/records/json_parse.h"
#include "app/records/kres/personel_kayitlari.h"
#include "app/modules/kres/services/personel_cache_service.h"

#include <QString>
#include <boost/json/object.hpp>

namespace PersonelSatir {

using Row = boost::json::object;
using Rows = QList<Row>;

// The row's id as a whole number; 0 when it has none that reads as one.
inline qint64 id(const Row &row)
{
    return JsonParse::asId(row.if_contains("id")).value_or(0);
}
inline bool hasId(const Row &row, qint64 wanted)
{
    return wanted > 0 && id(row) == wanted;
}
// The text form of a member; empty when missing or null.
inline QString text(const Row &row, const char *key)
{
    const auto *v = row.if_contains(key);
    return v ? JsonParse::textForm(*v) : QString();
}
// true, 1 or "1".
inline bool flag(const Row &row, const char *key)
{
    return Personel::bayrakOf(row.if_contains(key));
}
// The text before the first blank (a date without its time).
inline QString datePart(const QString &s)
{
    const int sp = s.indexOf(QLatin1Char(' '));
    return sp < 0 ? s : s.left(sp);
}

} // namespace PersonelSatir
