#pragma once
// Building the query maps and JSON bodies of the endpoint services: keys in the order the
// backend protocol lists them, absent values left out, flags as 1/0, dates as yyyy-MM-dd.
#include "app/records/json_parse.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <string_view>

namespace ApiKeys {

inline boost::json::string str(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), size_t(utf8.size())));
}

// yyyy-MM-dd from the date's own calendar fields, the year padded to four digits.
inline QString ymd(const QDate &d)
{
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

// A yes/no flag as the backend stores it: the integer 1 or 0.
inline boost::json::value flag(bool b) { return boost::json::value(std::int64_t(b ? 1 : 0)); }

inline boost::json::value jv(const QString &s) { return boost::json::value(str(s)); }
inline boost::json::value jv(const char *s) { return boost::json::value(boost::json::string(s)); }
inline boost::json::value jv(int i) { return boost::json::value(std::int64_t(i)); }
inline boost::json::value jv(qint64 i) { return boost::json::value(std::int64_t(i)); }
inline boost::json::value jv(double d) { return boost::json::value(d); }
inline boost::json::value jv(bool b) { return boost::json::value(b); }
inline boost::json::value jv(const QDate &d) { return jv(ymd(d)); }
inline boost::json::value jv(const boost::json::value &v) { return v; }
inline boost::json::value jv(const boost::json::array &a) { return boost::json::value(a); }
inline boost::json::value jv(const boost::json::object &o) { return boost::json::value(o); }
inline boost::json::value jv(const QList<int> &ids)
{
    boost::json::array a;
    a.reserve(size_t(ids.size()));
    for (int id : ids)
        a.emplace_back(std::int64_t(id));
    return boost::json::value(std::move(a));
}
inline boost::json::value jv(const QStringList &texts)
{
    boost::json::array a;
    a.reserve(size_t(texts.size()));
    for (const QString &t : texts)
        a.emplace_back(str(t));
    return boost::json::value(std::move(a));
}

// An ordered object under construction. `put` always writes; `putIf` only when the value is
// given; `putIfNotEmpty` only when the text is given and not empty. A key written twice keeps
// its first place and takes the later value.
class Keys {
public:
    Keys() = default;
    explicit Keys(boost::json::object start) : m_obj(std::move(start)) {}

    template <class T>
    Keys &put(std::string_view key, const T &value)
    {
        m_obj.insert_or_assign(key, jv(value));
        return *this;
    }
    // Literal texts decay here (a template over char arrays trips coroutine frames).
    Keys &put(std::string_view key, const char *value)
    {
        m_obj.insert_or_assign(key, jv(value));
        return *this;
    }
    Keys &putNull(std::string_view key)
    {
        m_obj.insert_or_assign(key, nullptr);
        return *this;
    }
    // Always present: the value when given, JSON null otherwise.
    template <class T>
    Keys &putOrNull(std::string_view key, const std::optional<T> &value)
    {
        return value ? put(key, *value) : putNull(key);
    }
    // A time or date a form may clear: absent is left out, the empty text (cleared on an edit)
    // is sent as null, anything else as given.
    Keys &putIfEmptyNull(std::string_view key, const std::optional<QString> &value)
    {
        if (value && value->isEmpty())
            return putNull(key);
        return putIf(key, value);
    }
    // A class an edit may take away ("the whole nursery"): null when `cleared`, else as putIf.
    Keys &putIfOrNull(std::string_view key, const std::optional<int> &value, bool cleared)
    {
        if (cleared && !value)
            return putNull(key);
        return putIf(key, value);
    }
    template <class T>
    Keys &putIf(std::string_view key, const std::optional<T> &value)
    {
        if (value)
            put(key, *value);
        return *this;
    }
    Keys &putIfNotEmpty(std::string_view key, const QString &value)
    {
        if (!value.isEmpty())
            put(key, value);
        return *this;
    }
    Keys &putIfNotEmpty(std::string_view key, const std::optional<QString> &value)
    {
        if (value && !value->isEmpty())
            put(key, *value);
        return *this;
    }
    // Every key of `map` in its order (rule of "the id, then the caller's map").
    Keys &merge(const boost::json::object &map)
    {
        for (const auto &kv : map)
            m_obj.insert_or_assign(kv.key(), kv.value());
        return *this;
    }

    boost::json::object take() { return std::move(m_obj); }
    operator boost::json::object() const { return m_obj; }

private:
    boost::json::object m_obj;
};

// The caller's map with `key` set afterwards: replaced in its place, or appended at the end.
inline boost::json::object withKey(boost::json::object map, std::string_view key, boost::json::value value)
{
    map.insert_or_assign(key, std::move(value));
    return map;
}

// The text form of an answer value (JsonParse's); none for a missing key or null.
inline std::optional<QString> textOf(const boost::json::value *v)
{
    if (!v || v->is_null())
        return std::nullopt;
    return JsonParse::textForm(*v);
}

} // namespace ApiKeys
