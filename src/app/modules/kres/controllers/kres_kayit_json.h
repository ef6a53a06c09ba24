#pragma once
// Readers the enrolment controllers share for answers kept as plain JSON objects: the list
// under the first of several keys, a member's text, an id, and the institution of the
// signed-in management user.
#include "app/records/json_parse.h"
#include "app/records/kres/satir_okuma.h"
#include "app/core/page/load_state.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/records/ortak/model_hatasi.h"
#include "platform/reactive/di.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <initializer_list>
#include <string_view>

namespace KayitJson {

// The list under the first key of `keys` that holds a list; none when no key does. Data that is
// no object at all (null, a list, a text) is a malformed answer and throws ModelHatasi, never
// "no records".
inline const boost::json::array *dizi(const boost::json::value &data, std::initializer_list<std::string_view> keys)
{
    const auto *o = data.if_object();
    if (!o) throw ModelHatasi("data", "not an object");
    for (std::string_view key : keys) {
        const auto *v = o->if_contains(key);
        if (v && v->is_array()) return &v->get_array();
    }
    return nullptr;
}

// The object members of that list; other entries are skipped, empty when there is no list.
inline QList<boost::json::object> liste(const boost::json::value &data, std::initializer_list<std::string_view> keys)
{
    QList<boost::json::object> out;
    if (const boost::json::array *a = dizi(data, keys))
        for (const auto &e : *a)
            if (const auto *eo = e.if_object()) out.append(*eo);
    return out;
}

// The same list, each object made a record by T::fromJson in the backend's order: read where it
// lies, into room made once (a copy of every object and a list grown by doubling cost a long
// list a third again of its records' memory).
template <typename T>
QList<T> kayitlar(const boost::json::value &data, std::initializer_list<std::string_view> keys)
{
    QList<T> out;
    const boost::json::array *a = dizi(data, keys);
    if (!a) return out;
    out.reserve(qsizetype(a->size()));
    for (const auto &e : *a)
        if (const auto *eo = e.if_object()) out.append(T::fromJson(*eo));
    return out;
}

// The member's text form (empty when missing or null), and whether it holds a value: the
// records' own row readers.
using SatirOkuma::metin;
using SatirOkuma::var;

// An id as a number: an integer, or a text of digits ("5"); 0 otherwise.
inline qint64 id(const boost::json::object &o, std::string_view key = "id")
{
    return JsonParse::asId(o.if_contains(key)).value_or(0);
}

// What a page of the institution says when the signed-in user carries no institution.
inline const QString kKurumYok = QStringLiteral("Kurum bilgisi bulunamadı");

// The institution of the signed-in management user; 0 without one.
inline qint64 kresId()
{
    auto auth = Di::findShared<KresAuthController>();
    if (!auth) return 0;
    const auto user = auth->user.peek();
    return user ? user->kresId().value_or(0) : 0;
}

// The institution for a load of `state`, as kresId(); without one, a `state` that shows
// nothing yet says so (what it shows stays).
template<class T>
qint64 kurumIcin(LoadState<T> &state)
{
    const qint64 kres = kresId();
    if (kres <= 0 && !state.hasValue()) state.setError(kKurumYok);
    return kres;
}

// The label of `code` among (code, label) pairs; the code itself when none matches.
inline QString etiket(const QList<QPair<QString, QString>> &secenekler, const QString &code)
{
    for (const auto &s : secenekler)
        if (s.first == code) return s.second;
    return code;
}

// Lower case by the language-neutral rules (a capital I becomes i, never the dotless ı).
inline QString kucuk(const QString &s) { return s.toLower(); }

// The records one of whose `keys` holds `arama` (trimmed, in either case); all of them when it
// is empty.
inline QList<boost::json::object> ara(const QList<boost::json::object> &kayitlar, const QString &arama,
                                      std::initializer_list<std::string_view> keys)
{
    const QString q = kucuk(arama.trimmed());
    if (q.isEmpty()) return kayitlar;
    QList<boost::json::object> out;
    for (const auto &k : kayitlar) {
        for (std::string_view key : keys) {
            if (var(k, key) && kucuk(metin(k, key)).contains(q)) {
                out.append(k);
                break;
            }
        }
    }
    return out;
}

} // namespace KayitJson
