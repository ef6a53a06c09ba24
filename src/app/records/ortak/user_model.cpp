/*
 * Moves an account between JSON and memory in both directions and makes changed copies of it.
 * fromJson and toJson use the same twelve keys, so a field added to one has to be added to the
 * other or it is lost on the way back. copyWith works on a copy and leaves the source record
 * untouched.
 */
#include "app/records/ortak/user_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// Turns a missing text into JSON null, so that the key is still written; an empty text stays an
// empty string.
json::value optionalJson(const std::optional<QString> &text)
{
    return text ? json::value(text->toStdString()) : json::value(nullptr);
}

// The same for dates, which go out as the text isoText makes of them.
json::value optionalJson(const std::optional<QDateTime> &date)
{
    return date ? json::value(isoText(*date).toStdString()) : json::value(nullptr);
}

} // namespace

UserModel UserModel::fromJson(const json::object &json)
{
    UserModel m;
    m._id = requiredInt(json, "id");
    m._role = text(json, "role");
    m._email = text(json, "email");
    m._phone = optionalText(json, "phone");
    m._ad = text(json, "ad");
    m._soyad = text(json, "soyad");
    m._fotoUrl = photoAddress(json, "foto_url");
    m._kresId = optionalInt(json, "kres_id");
    // Only numbers count here: the text "0" or the literal false leave the account active.
    m._aktif = optionalInt(json, "aktif", 1) == 1;
    m._sonGiris = optionalDate(json, "son_giris");
    m._kresAd = optionalText(json, "kres_ad");
    m._createdAt = optionalDate(json, "created_at");
    return m;
}

json::object UserModel::toJson() const
{
    json::object o;
    // Matches the twelve emplace calls below; boost::json keeps keys in the order they are
    // inserted, so the order of these calls is the order on the wire.
    o.reserve(12);
    o.emplace("id", _id);
    o.emplace("role", _role.toStdString());
    o.emplace("email", _email.toStdString());
    o.emplace("phone", optionalJson(_phone));
    o.emplace("ad", _ad.toStdString());
    o.emplace("soyad", _soyad.toStdString());
    o.emplace("foto_url", optionalJson(_fotoUrl));
    o.emplace("kres_id", _kresId ? json::value(*_kresId) : json::value(nullptr));
    // Written as a number because fromJson compares a number with 1; a JSON boolean false would be
    // read back as active.
    o.emplace("aktif", _aktif ? 1 : 0);
    o.emplace("son_giris", optionalJson(_sonGiris));
    o.emplace("kres_ad", optionalJson(_kresAd));
    o.emplace("created_at", optionalJson(_createdAt));
    return o;
}

UserModel UserModel::copyWith(const Changes &changes) const
{
    UserModel m = *this;
    if (changes.ad)
        m._ad = *changes.ad;
    if (changes.aktif)
        m._aktif = *changes.aktif;
    if (changes.email)
        m._email = *changes.email;
    // The optional is copied whole, but only when it holds a value, so none means "keep". An empty
    // text is a value and does replace the old address.
    if (changes.fotoUrl)
        m._fotoUrl = changes.fotoUrl;
    if (changes.phone)
        m._phone = changes.phone;
    if (changes.soyad)
        m._soyad = *changes.soyad;
    return m;
}

QString UserModel::fullName() const
{
    // The namespace is needed: inside this class the plain name fullName finds the member, which
    // takes no arguments.
    return ModelOkuma::fullName(_ad, _soyad);
}

std::optional<QString> UserModel::_absoluteFotoUrl(const std::optional<QString> &address)
{
    return absoluteFotoUrl(address);
}
