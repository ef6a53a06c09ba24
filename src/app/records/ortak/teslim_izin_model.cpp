/*
 * Fills a pickup permission from one JSON object. Start and end are kept as text, so tekGun
 * compares spellings: one day written in two ways counts as a range.
 */
#include "app/records/ortak/teslim_izin_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

TeslimIzin TeslimIzin::fromJson(const json::object &json)
{
    TeslimIzin m;
    m._id = requiredInt(json, "id");
    // These two ids are read but not stored, so a caller must remember which child the permission
    // belongs to.
    requiredInt(json, "cocuk_id");
    typedInt(json, "veli_id");
    m._adSoyad = text(json, "ad_soyad");
    m._yakinlik = optionalText(json, "yakinlik");
    m._telefon = optionalText(json, "telefon");
    m._baslangic = text(json, "baslangic");
    m._bitis = text(json, "bitis");
    m._aciklama = optionalText(json, "aciklama");
    m._durum = text(json, "durum", u"aktif");
    m._benim = numberFlag(json, "benim");
    m._bugunGecerli = numberFlag(json, "bugun_gecerli");
    m._onayKodu = optionalText(json, "onay_kodu");
    return m;
}
