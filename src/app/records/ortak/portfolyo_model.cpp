/*
 * Reads portfolio entries from JSON and prepares their author name, photo address and category
 * label for display. Category codes stay text and are matched when the label is requested.
 */
#include "app/records/ortak/portfolyo_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

PortfolyoKayit PortfolyoKayit::fromJson(const json::object &json)
{
    PortfolyoKayit m;
    m._id = tolerantInt(json, "id");
    m._tarih = optionalText(json, "tarih");
    m._baslik = text(json, "baslik");
    m._aciklama = optionalText(json, "aciklama");
    // The category may arrive under either key, with "kategori" listed first; without one the
    // entry counts as an observation.
    m._kategori = text(firstOf(json, {"kategori", "tip"}), u"gozlem");
    m._fotoUrl = _absolutePortfolyoFoto(optionalText(json, "foto_url"));
    m._gelisimAlani = optionalText(json, "gelisim_alani");
    m._paylasanAd = optionalText(json, "paylasan_ad");
    m._paylasanSoyad = optionalText(json, "paylasan_soyad");
    return m;
}

std::optional<QString> PortfolyoKayit::_absolutePortfolyoFoto(const std::optional<QString> &address)
{
    // Empty text is turned into none before absoluteFotoUrl sees it, so a blank field does not go
    // through address building.
    if (!address || address->isEmpty())
        return std::nullopt;
    return absoluteFotoUrl(address);
}

std::optional<QString> PortfolyoKayit::paylasanTamAd() const
{
    QString ad = fullName(_paylasanAd, _paylasanSoyad);
    // Callers can test for none alone instead of also checking for an empty name.
    if (ad.isEmpty())
        return std::nullopt;
    return ad;
}

QString PortfolyoKayit::kategoriEtiket() const
{
    if (_kategori == u"gozlem")
        return QStringLiteral("Gözlem");
    if (_kategori == u"basari")
        return QStringLiteral("Başarı");
    if (_kategori == u"sanat")
        return QStringLiteral("Sanat / Etkinlik");
    if (_kategori == u"foto")
        return QStringLiteral("Foto");
    if (_kategori == u"rapor")
        return QStringLiteral("Gelişim Raporu");
    if (_kategori == u"not")
        return QStringLiteral("Öğretmen Notu");
    // An unknown category ends here, while a missing one was already read as "gozlem" and is
    // labelled "Gözlem".
    return QStringLiteral("Kayıt");
}
