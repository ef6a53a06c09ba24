/*
 * Fills an academic calendar entry from a JSON object and derives its label, colour, icon name and
 * day coverage from the stored fields. `fromJson` keeps the type and colour codes as received,
 * unknown ones included; they are interpreted on each call of the derived getters, which have a
 * default for codes they do not know.
 */
#include "app/records/kres/akademik_takvim_model.h"

#include "app/records/ortak/akademik_takvim_model.h"
#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace kres {

namespace {

// A hexadecimal number of up to 16 digits; none for anything else.
std::optional<quint64> onaltilik(QStringView s)
{
    // Sixteen digits fill 64 bits exactly, so the accumulation below cannot overflow.
    if (s.isEmpty() || s.size() > 16)
        return std::nullopt;
    quint64 v = 0;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        int d = -1;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        if (d < 0)
            return std::nullopt;
        v = v * 16 + quint64(d);
    }
    return v;
}

// Values are 0xAARRGGBB with full alpha. "etkinlik" has no branch and shares the final colour with
// unknown types.
QRgb tipRengi(const QString &tip)
{
    if (tip == u"tatil")
        return 0xFFC56C5B;
    if (tip == u"donem")
        return 0xFF8B7AB8;
    if (tip == u"sinif_yok")
        return 0xFFE3A857;
    if (tip == u"gezi")
        return 0xFF6FA8B8;
    if (tip == u"sinav")
        return 0xFF99C45B;
    if (tip == u"toplanti")
        return 0xFF7AA340;
    if (tip == u"baska")
        return 0xFFB0AB9C;
    return 0xFF6FA8B8;
}

} // namespace

AkademikOlay AkademikOlay::fromJson(const json::object &json)
{
    AkademikOlay m;
    m._id = strictInt(json, "id");
    // The record has no field for this value, so the result is dropped; `sinif_id` below is
    // treated the same way.
    strictInt(json, "kres_id");
    m._baslik = text(json, "baslik");
    m._aciklama = optionalText(json, "aciklama");
    m._baslangic = dateOrNow(json, "baslangic");
    m._bitis = optionalDate(json, "bitis");
    m._tip = text(json, "tip", u"etkinlik");
    m._renkKodu = optionalText(json, "renk");
    // Only the number 1 (absent counting as 1) is all-day; JSON true is not.
    const Field tumGun = field(json, "tum_gun");
    // The kind is tested first because asDouble would also read the text "1" as 1.0.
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

QColor AkademikOlay::renk() const
{
    if (_renkKodu && _renkKodu->startsWith(QLatin1Char('#'))) {
        // The mask keeps the last six digits: "#80FF8800" and "#FF8800" give the same opaque
        // colour. A code that is not hexadecimal falls through to the type's colour.
        if (const auto v = onaltilik(QStringView(*_renkKodu).mid(1)))
            return QColor::fromRgb(QRgb(0xFF000000u | (*v & 0xFFFFFFu)));
    }
    return QColor::fromRgba(tipRengi(_tip));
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
    // Times of day are dropped, so an entry ending on 5 May at 00:00 still covers 5 May. If the
    // end lies before the start, no day matches.
    const QDate bas = _baslangic.date();
    const QDate son = _bitis ? _bitis->date() : bas;
    return gun >= bas && gun <= son;
}

} // namespace kres
