/*
 * Flattens a register record into a text map with an optional numeric id. One converter turns each
 * JSON value into text, and lookups then work on the map alone.
 */
#include "app/records/kres/kres_genel_kayit_model.h"

#include <boost/json/serialize.hpp>

namespace json = boost::json;

namespace {

std::optional<QString> metinOf(const json::value &v)
{
    if (v.is_null()) return std::nullopt;
    if (v.is_string()) return QString::fromUtf8(v.get_string().data(), qsizetype(v.get_string().size()));
    if (v.is_int64()) return QString::number(v.get_int64());
    if (v.is_uint64()) return QString::number(v.get_uint64());
    if (v.is_double()) return QString::number(v.get_double());
    if (v.is_bool()) return v.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    // What remains is an array or object, kept as its JSON text.
    return QString::fromStdString(json::serialize(v));
}

} // namespace

KresGenelKayit KresGenelKayit::fromJson(const json::object &j)
{
    KresGenelKayit k;
    if (const json::value *id = j.if_contains("id")) {
        if (id->is_int64()) k._id = id->get_int64();
        else if (id->is_uint64()) k._id = qint64(id->get_uint64());
        else if (id->is_string()) {
            // The flag tells a real 0 from a failed conversion: " 42 " gives 42, while "4a" leaves
            // the id unset.
            bool ok = false;
            const qint64 n = metinOf(*id)->trimmed().toLongLong(&ok);
            if (ok) k._id = n;
        }
    }
    // Null values are not inserted, so a later lookup cannot tell them from missing keys.
    if (const json::value *veri = j.if_contains("veri"); veri && veri->is_object())
        for (const auto &kv : veri->get_object())
            if (const auto t = metinOf(kv.value())) k._veri.insert(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), *t);
    return k;
}

std::optional<QString> KresGenelKayit::deger(const QString &anahtar) const
{
    // A stored empty text is returned as a value, so `metin` uses its fallback only when the key
    // is absent from the map.
    const auto it = _veri.constFind(anahtar);
    if (it == _veri.constEnd()) return std::nullopt;
    return *it;
}
