/*
 * Reads an academic-calendar entry and gives its type code a Turkish label. Parsing keeps the
 * code, times and colour as sent, and the label and the short times are worked out from them on
 * each call. Optional keys stay empty when missing, while the type and the all-day mark have
 * defaults.
 */
#include "app/records/ortak/akademik_takvim_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace ortak {

QString akademikTipEtiketi(QStringView tip)
{
    // The comparison is exact, so "Tatil" with a capital falls through to "Diğer".
    if (tip == u"tatil")
        return QStringLiteral("Tatil");
    if (tip == u"donem")
        return QStringLiteral("Dönem");
    if (tip == u"sinif_yok")
        return QStringLiteral("Sınıf Yok");
    if (tip == u"gezi")
        return QStringLiteral("Gezi");
    if (tip == u"sinav")
        return QStringLiteral("Sınav");
    if (tip == u"toplanti")
        return QStringLiteral("Toplantı");
    if (tip == u"etkinlik")
        return QStringLiteral("Etkinlik");
    return QStringLiteral("Diğer");
}

AkademikOlay AkademikOlay::fromJson(const json::object &json)
{
    AkademikOlay m;
    m._id = tolerantInt(json, "id");
    m._baslik = text(json, "baslik");
    m._aciklama = optionalText(json, "aciklama");
    m._baslangic = dateOrNow(json, "baslangic");
    m._bitis = optionalDate(json, "bitis");
    // A missing type and an unknown one differ: without the key the entry is labelled "Etkinlik",
    // while a code not listed above, such as "baska", gives "Diğer".
    m._tip = text(json, "tip", u"etkinlik");
    m._renkKodu = optionalText(json, "renk");
    // Only a number other than 1 makes the entry timed; anything else is all-day.
    m._tumGun = optionalInt(json, "tum_gun", 1) == 1;
    m._baslangicSaati = optionalText(json, "baslangic_saati");
    m._bitisSaati = optionalText(json, "bitis_saati");
    m._sinifId = optionalInt(json, "sinif_id");
    m._sinifAd = optionalText(json, "sinif_ad");
    return m;
}

std::optional<QString> AkademikOlay::baslangicSaatiKisa() const
{
    // Works on the stored text on each call; baslangicSaati() still returns the time as it was
    // sent.
    return firstFive(_baslangicSaati);
}

std::optional<QString> AkademikOlay::bitisSaatiKisa() const
{
    return firstFive(_bitisSaati);
}

} // namespace ortak
