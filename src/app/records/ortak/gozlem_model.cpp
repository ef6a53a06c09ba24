/*
 * Reads an observation note from JSON, keeping its date and category as plain text, and supplies
 * the display label of a category code and the writer's joined name.
 */
#include "app/records/ortak/gozlem_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

GozlemNotu GozlemNotu::fromJson(const json::object &json)
{
    GozlemNotu m;
    // The result is not stored, since the note has no field for the child.
    typedInt(json, "cocuk_id");
    m._id = typedInt(json, "id", 0);
    m._tarih = text(json, "tarih");
    m._kategori = text(json, "kategori", u"genel");
    m._not = text(json, "not");
    m._yazanAd = optionalText(json, "yazan_ad");
    m._yazanSoyad = optionalText(json, "yazan_soyad");
    return m;
}

QString GozlemNotu::yazan() const
{
    return fullName(_yazanAd, _yazanSoyad);
}

QString GozlemNotu::kategoriEtiketi(QStringView kod)
{
    if (kod == u"dil")
        return QStringLiteral("Dil");
    if (kod == u"sosyal")
        return QStringLiteral("Sosyal-Duygusal");
    if (kod == u"motor")
        return QStringLiteral("Motor");
    if (kod == u"bilissel")
        return QStringLiteral("Bilişsel");
    if (kod == u"ozbakim")
        return QStringLiteral("Öz Bakım");
    // "genel" has no branch of its own; it gets this label the same way as an unknown code.
    return QStringLiteral("Genel");
}
