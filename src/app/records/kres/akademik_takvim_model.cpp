#include "app/records/kres/akademik_takvim_model.h"

#include "app/records/ortak/akademik_takvim_model.h"
#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace kres {

AkademikOlay AkademikOlay::fromJson(const json::object &json)
{
    AkademikOlay m;
    m._id = strictInt(json, "id");
    strictInt(json, "kres_id");
    m._baslik = text(json, "baslik");
    m._aciklama = optionalText(json, "aciklama");
    m._baslangic = dateOrNow(json, "baslangic");
    m._bitis = optionalDate(json, "bitis");
    m._tip = text(json, "tip", u"etkinlik");
    m._renkKodu = optionalText(json, "renk");
    // Only the number 1 (absent counting as 1) is all-day; JSON true is not.
    const Field tumGun = field(json, "tum_gun");
    m._tumGun = !tumGun.present() || (tumGun.value->is_number() && JsonParse::asDouble(*tumGun.value) == 1.0);
    m._baslangicSaati = optionalText(json, "baslangic_saati");
    m._bitisSaati = optionalText(json, "bitis_saati");
    strictOptionalInt(json, "sinif_id");
    return m;
}

QString AkademikOlay::tipEtiket() const
{
    return ortak::akademikTipEtiketi(_tip);
}

QString AkademikOlay::tipIkon() const
{
    if (_tip == u"tatil")
        return QStringLiteral("umbrella");
    if (_tip == u"donem")
        return QStringLiteral("calendar-days");
    if (_tip == u"sinif_yok")
        return QStringLiteral("graduation-cap");
    if (_tip == u"gezi")
        return QStringLiteral("bus");
    if (_tip == u"sinav")
        return QStringLiteral("clipboard-list");
    if (_tip == u"toplanti")
        return QStringLiteral("users");
    if (_tip == u"etkinlik")
        return QStringLiteral("party-popper");
    return QStringLiteral("calendar");
}

bool AkademikOlay::gunIcerir(QDate gun) const
{
    const QDate bas = _baslangic.date();
    const QDate son = _bitis ? _bitis->date() : bas;
    return gun >= bas && gun <= son;
}

} // namespace kres
