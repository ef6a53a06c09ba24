/*
 * Reads the teacher's requests and supplies the labels for their codes. The records keep the
 * backend's raw type and status codes, and the static label functions translate them when they are
 * shown, so comparisons such as bekliyor() work on codes and not on Turkish labels.
 */
#include "app/records/ogretmen/ogretmen_talep.h"

#include "app/records/ortak/model_okuma.h"

using namespace ModelOkuma;

namespace {
std::optional<QString> kirpilmis(Field f)
{
    // A text of blanks alone counts as absent, so an optional that holds a value has something to
    // show: "  " gives none, " ok " gives "ok".
    const QString t = text(f).trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}
} // namespace

OgretmenTalep OgretmenTalep::fromJson(const boost::json::object &json)
{
    OgretmenTalep t;
    t._id = optionalId(field(json, "id")).value_or(0);
    // The fallbacks are codes that the label functions know: a request without type or status
    // shows as "Genel Talep" and "Beklemede".
    t._tip = text(field(json, "tip"), u"genel");
    t._baslik = text(field(json, "baslik"), u"-");
    t._mesaj = kirpilmis(field(json, "mesaj"));
    t._baslangic = kirpilmis(field(json, "baslangic"));
    t._bitis = kirpilmis(field(json, "bitis"));
    t._durum = text(field(json, "durum"), u"beklemede");
    t._yanit = kirpilmis(field(json, "yanit"));
    t._createdAt = optionalDateOfText(field(json, "created_at"));
    return t;
}

QList<OgretmenTalep> OgretmenTalep::listFromData(const boost::json::value &data)
{
    QList<OgretmenTalep> out;
    const auto *o = &ModelOkuma::dataObject(data);
    const auto *liste = o ? o->if_contains("talepler") : nullptr;
    if (!liste || !liste->is_array())
        return out;
    for (const auto &v : liste->get_array()) {
        if (const auto *k = v.if_object())
            out.append(fromJson(*k));
    }
    return out;
}

QString OgretmenTalep::tipEtiket(const QString &tip)
{
    if (tip == QLatin1String("izin")) return QStringLiteral("İzin");
    if (tip == QLatin1String("avans")) return QStringLiteral("Avans");
    if (tip == QLatin1String("genel")) return QStringLiteral("Genel Talep");
    if (tip == QLatin1String("sikayet")) return QStringLiteral("Şikayet");
    if (tip == QLatin1String("oneri")) return QStringLiteral("Öneri");
    // An unknown type shows its own code, so a type added by the backend stays distinguishable
    // before it has a label here.
    return tip;
}

QString OgretmenTalep::durumEtiket(const QString &durum)
{
    if (durum == QLatin1String("onaylandi")) return QStringLiteral("Onaylandı");
    if (durum == QLatin1String("reddedildi")) return QStringLiteral("Reddedildi");
    if (durum == QLatin1String("tamamlandi")) return QStringLiteral("Tamamlandı");
    // Unlike an unknown type, an unknown status does not show its code. The pending code has no
    // line of its own and also ends here.
    return QStringLiteral("Beklemede");
}

const QStringList &OgretmenTalep::tipler()
{
    // These codes must match those in tipEtiket letter for letter; a type added only here would be
    // offered under its bare code.
    static const QStringList t{QStringLiteral("izin"), QStringLiteral("avans"), QStringLiteral("genel"),
                               QStringLiteral("sikayet"), QStringLiteral("oneri")};
    return t;
}
