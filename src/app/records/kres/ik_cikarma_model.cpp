/*
 * Reads the dismissal figures and the severance estimate key by key, without computing anything; a
 * figure that was not sent stays distinct from a sent 0.
 */
#include "app/records/kres/ik_cikarma_model.h"

#include "app/records/ortak/model_okuma.h"

using namespace ModelOkuma;

CikarmaIstatistik CikarmaIstatistik::fromJson(const boost::json::object &json)
{
    CikarmaIstatistik m;
    m._toplam = optionalText(json, "toplam");
    m._bekleyen = optionalText(json, "bekleyen");
    m._suresiDolan = optionalText(json, "suresi_dolan");
    m._suresiYaklasan = optionalText(json, "suresi_yaklasan");
    // The same key as the text above, read again as a number with 0 as the fallback.
    m._toplamSayi = JsonParse::asInt(field(json, "toplam").value, 0);
    const Field dagilim = field(json, "tip_dagilim");
    // Presence is checked before the value is dereferenced; elements that are not objects are
    // skipped.
    if (const auto *a = dagilim.present() ? dagilim.value->if_array() : nullptr)
        for (const auto &e : *a)
            if (const auto *o = e.if_object()) m._tipDagilim.append({text(*o, "cikis_tipi"), JsonParse::asInt(field(*o, "sayi").value, 0)});
    return m;
}

TazminatHesabi TazminatHesabi::fromJson(const boost::json::object &json)
{
    TazminatHesabi m;
    m._brutMaas = text(json, "brut_maas");
    m._calismaYil = text(json, "calisma_yil");
    m._tazminatBrutEsas = text(json, "tazminat_brut_esas");
    m._toplamTazminat = text(json, "toplam_tazminat");
    return m;
}
