/*
 * Reads a child's summary row from JSON, passing 0 as the default for the child's id, the unpaid
 * amount and the count of pending events.
 */
#include "app/records/ortak/veli_cocuk_ozet_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

VeliCocukOzet VeliCocukOzet::fromJson(const json::object &json)
{
    VeliCocukOzet m;
    m._cocukId = typedInt(json, "cocuk_id", 0);
    m._ad = text(json, "ad");
    m._soyad = text(json, "soyad");
    m._bugunDurum = optionalText(json, "bugun_durum");
    m._odenmemisTutar = typedDecimal(json, "odenmemis_tutar", 0.0);
    m._bekleyenOlay = typedInt(json, "bekleyen_olay", 0);
    return m;
}
