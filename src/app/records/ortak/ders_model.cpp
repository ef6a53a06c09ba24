/*
 * Reads one lesson from JSON and formats its time range for display. Times stay stored as received
 * and are shortened only when the range is built.
 */
#include "app/records/ortak/ders_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

QString kisa(const QString &saat)
{
    // Drops the seconds: "09:00:00" gives "09:00", while "9:00" has four characters and stays as
    // it is.
    return saat.size() > 4 ? saat.left(5) : saat;
}

} // namespace

DersModel DersModel::fromJson(const json::object &json)
{
    DersModel m;
    m._id = requiredInt(json, "id");
    // Checked, not kept: the record has no field for it.
    requiredInt(json, "kres_id");
    m._sinifId = optionalInt(json, "sinif_id");
    m._tarih = dateOrNow(json, "tarih");
    m._baslangic = optionalText(json, "baslangic");
    m._bitis = optionalText(json, "bitis");
    m._baslik = text(json, "baslik");
    m._aciklama = optionalText(json, "aciklama");
    m._sira = optionalInt(json, "sira", 0);
    // An id of 0 marks a template lesson even without the flag.
    m._sablon = trueFlag(json, "_sablon") || m._id == 0;
    return m;
}

std::optional<QString> DersModel::saatAraligi() const
{
    // An end time without a start gives no range.
    if (!_baslangic)
        return std::nullopt;
    if (!_bitis)
        return kisa(*_baslangic);
    return kisa(*_baslangic) + QStringLiteral(" – ") + kisa(*_bitis);
}
