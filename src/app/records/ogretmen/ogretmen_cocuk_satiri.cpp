/*
 * Turns the teacher's class list into rows that carry both the full record and the values the list
 * draws. Each JSON object is first converted to a Qt map by toVariant, and fromVariant then keeps
 * that map whole and derives the name, initial, age and photo from it. Because the derived values
 * come from the map, comparing two rows by the map is enough.
 */
#include "app/records/ogretmen/ogretmen_cocuk_satiri.h"

#include "app/records/ortak/cocuk_model.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/records/ortak/model_okuma.h"

#include <QLocale>
#include <boost/json.hpp>

namespace json = boost::json;

// Converts recursively, so nested objects and arrays arrive as maps and lists at any depth; null
// becomes an invalid QVariant, which textOf reads as empty.
QVariant OgretmenCocukSatiri::toVariant(const json::value &v)
{
    switch (v.kind()) {
    case json::kind::null: return {};
    case json::kind::bool_: return v.as_bool();
    case json::kind::int64: return qlonglong(v.as_int64());
    // Kept unsigned: the parser picks this kind for whole numbers too large for int64, which a
    // signed conversion would turn negative.
    case json::kind::uint64: return qulonglong(v.as_uint64());
    case json::kind::double_: return v.as_double();
    case json::kind::string: return QString::fromUtf8(v.as_string().data(), qsizetype(v.as_string().size()));
    case json::kind::array: {
        QVariantList l;
        for (const json::value &e : v.as_array()) l.append(toVariant(e));
        return l;
    }
    case json::kind::object: {
        QVariantMap m;
        // QVariantMap sorts by key, so the order in which the backend wrote the keys is not kept.
        for (const auto &kv : v.as_object())
            m.insert(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), toVariant(kv.value()));
        return m;
    }
    }
    return {};
}

namespace {
QString textOf(const QVariantMap &m, const char *key)
{
    const QVariant v = m.value(QString::fromLatin1(key));
    if (!v.isValid() || v.isNull()) return {};
    return v.toString();
}
} // namespace

OgretmenCocukSatiri OgretmenCocukSatiri::fromVariant(const QVariantMap &raw)
{
    OgretmenCocukSatiri s;
    s.raw = raw;
    const QString ad = textOf(raw, "ad");
    s.adSoyad = QString(ad + QLatin1Char(' ') + textOf(raw, "soyad")).trimmed();
    // Turkish capitals: "irem" shows İ (a record cannot reach the format layer above it).
    const QString adTrim = ad.trimmed();
    s.ilkHarf = adTrim.isEmpty() ? QStringLiteral("?") : QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(adTrim.left(1));
    const QString dogum = textOf(raw, "dogum_tarihi");
    // An empty date is passed as no date at all, so a child without one has no age.
    s.yas = CocukModel::yasFromString(dogum.isEmpty() ? std::nullopt : std::optional<QString>(dogum));
    s.kanGrubu = textOf(raw, "kan_grubu").trimmed();
    s.alerjiler = textOf(raw, "alerjiler").trimmed();
    const QString foto = textOf(raw, "foto_url").trimmed();
    // The empty check comes first so that a child without a photo keeps an empty address and
    // nothing is resolved for it.
    s.fotoUrl = foto.isEmpty() ? QString() : ModelOkuma::absoluteFotoUrl(foto);
    return s;
}

QList<OgretmenCocukSatiri> OgretmenCocukSatiri::listFromData(const json::value &data)
{
    QList<OgretmenCocukSatiri> out;
    const json::object *o = &ModelOkuma::dataObject(data);
    const json::value *list = o ? o->if_contains("cocuklar") : nullptr;
    if (!list || list->is_null()) return out;
    // Missing and null were answered above with an empty list; what reaches this point, such as a
    // text or an object, is a malformed answer and fails as a whole.
    if (!list->is_array()) throw ModelHatasi("cocuklar", "liste değil");
    for (const json::value &e : list->as_array())
        if (e.is_object()) out.append(fromVariant(toVariant(e).toMap()));
    return out;
}
