/*
 * Builds the staff, institution and support contact records from JSON objects and derives the
 * texts shown for a staff member. Each fromJson fills a default object key by key through the
 * ModelOkuma readers and returns it by value.
 */
#include "app/records/ortak/kadro_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

KadroUyesi KadroUyesi::fromJson(const json::object &json)
{
    KadroUyesi m;
    m._id = requiredInt(json, "id");
    m._role = text(json, "role");
    m._ad = text(json, "ad");
    m._soyad = text(json, "soyad");
    m._fotoUrl = photoAddress(json, "foto_url");
    m._email = optionalText(json, "email");
    m._phone = optionalText(json, "phone");
    m._kadromuzGizle = numberFlag(json, "kadromuz_gizle");
    m._kadromuzUnvan = optionalText(json, "kadromuz_unvan");
    m._kadromuzSira = typedInt(json, "kadromuz_sira", 0);
    return m;
}

QString KadroUyesi::fullName() const
{
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments, and hides the two-argument helper.
    return ModelOkuma::fullName(_ad, _soyad);
}

KadroUyesi KadroUyesi::vitrinDegisikligi(std::optional<bool> gizle, std::optional<QString> unvan) const
{
    KadroUyesi m = *this;
    // Tests whether a flag was given, not its value, so a given false does unhide the member.
    if (gizle) m._kadromuzGizle = *gizle;
    // A given empty title replaces the old one, and rolEtiket then falls back to the role.
    if (unvan) m._kadromuzUnvan = *unvan;
    return m;
}

QString KadroUyesi::rolEtiket() const
{
    if (_kadromuzUnvan) {
        const QString unvan = _kadromuzUnvan->trimmed();
        if (!unvan.isEmpty())
            return unvan;
    }
    if (_role == QLatin1String("kres"))
        return QStringLiteral("Yönetici");
    if (_role == QLatin1String("ogretmen"))
        return QStringLiteral("Öğretmen");
    // An unlisted role is shown as its raw code; the comparisons above are case-sensitive.
    return _role;
}

KresIletisim KresIletisim::fromJson(const json::object &json)
{
    KresIletisim m;
    m._id = requiredInt(json, "id");
    m._ad = text(json, "ad");
    m._telefon = optionalText(json, "telefon");
    m._email = optionalText(json, "email");
    m._adres = optionalText(json, "adres");
    m._il = optionalText(json, "il");
    m._ilce = optionalText(json, "ilce");
    m._latitude = typedDecimal(json, "latitude");
    m._longitude = typedDecimal(json, "longitude");
    m._logoUrl = photoAddress(json, "logo_url");
    m._kapakUrl = photoAddress(json, "kapak_url");
    m._hakkinda = optionalText(json, "hakkinda");
    return m;
}

DestekBilgisi DestekBilgisi::fromJson(const json::object &json)
{
    DestekBilgisi m;
    m._ad = text(json, "ad");
    m._telefon = optionalText(json, "telefon");
    m._email = optionalText(json, "email");
    m._web = optionalText(json, "web");
    return m;
}
