/*
 * Reads the children and media items of the teacher's photo archive. Two small readers accept a
 * key only when it has the expected JSON kind, so a mistyped value counts as a missing one instead
 * of failing. The media reader then settles the type first, since the choice of preview depends on
 * it.
 */
#include "app/records/ogretmen/ogretmen_galeri.h"

#include "app/records/ortak/model_okuma.h"

namespace {

std::optional<int> sayi(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    if (!v)
        return std::nullopt;
    if (v->is_int64())
        return int(v->get_int64());
    if (v->is_uint64())
        return int(v->get_uint64());
    // The cast cuts the fraction: 7.9 becomes 7.
    if (v->is_double())
        return int(v->get_double());
    return std::nullopt;
}

QString yazi(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    if (!v || !v->is_string())
        return {};
    const auto &s = v->get_string();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString tamAdresi(const QString &adres) { return adres.isEmpty() ? QString() : ModelOkuma::absoluteFotoUrl(adres); }

} // namespace

OgretmenGaleriCocuk OgretmenGaleriCocuk::fromJson(const boost::json::object &json)
{
    OgretmenGaleriCocuk m;
    m._id = sayi(json, "id");
    m._sinifId = sayi(json, "sinif_id");
    m._ad = yazi(json, "ad");
    return m;
}

OgretmenMedya OgretmenMedya::fromJson(const boost::json::object &json)
{
    OgretmenMedya m;
    m._id = sayi(json, "id").value_or(0);
    const QString tip = yazi(json, "tip");
    m._tip = tip.isEmpty() ? QStringLiteral("resim") : tip;
    QString kapak = yazi(json, "kapak_url");
    // A photo without a cover previews itself, while a video without one keeps an empty preview,
    // because its own address leads to a video and not to a picture.
    if (kapak.isEmpty() && m._tip != QLatin1String("video"))
        kapak = yazi(json, "url");
    m._onizleme = tamAdresi(kapak);
    m._tamAdres = tamAdresi(yazi(json, "url"));
    return m;
}
