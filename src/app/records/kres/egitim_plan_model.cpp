/*
 * Fills the management's plan and activity records from JSON objects, field by field. Numbers go
 * through the strict readers and texts through the lenient ones, some with a default code. The
 * label and colour of an activity are not stored but looked up from its development area on each
 * call.
 */
#include "app/records/kres/egitim_plan_model.h"

#include "app/records/ortak/egitim_plan_model.h"
#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace kres {

EgitimPlan EgitimPlan::fromJson(const json::object &json)
{
    EgitimPlan m;
    m._id = strictInt(json, "id");
    // Called for its check alone: the value is dropped, but removing the call would loosen what a
    // plan must carry.
    strictInt(json, "kres_id");
    m._sinifId = strictOptionalInt(json, "sinif_id");
    m._sinifAd = optionalText(json, "sinif_ad");
    m._baslik = text(json, "baslik");
    m._aciklama = optionalText(json, "aciklama");
    m._haftaBaslangic = text(json, "hafta_baslangic");
    m._haftaBitis = optionalText(json, "hafta_bitis");
    m._tema = optionalText(json, "tema");
    m._kazanimlar = optionalText(json, "kazanimlar");
    m._materyaller = optionalText(json, "materyaller");
    m._durum = text(json, "durum", u"taslak");
    m._aktiviteSayisi = strictInt(json, "aktivite_sayisi");
    return m;
}

EgitimPlanAktivite EgitimPlanAktivite::fromJson(const json::object &json)
{
    EgitimPlanAktivite m;
    m._id = strictInt(json, "id");
    // Checked and dropped in the same way as "kres_id" of a plan.
    strictInt(json, "plan_id");
    m._gun = text(json, "gun", u"pzt");
    m._saatBaslangic = optionalText(json, "saat_baslangic");
    m._saatBitis = optionalText(json, "saat_bitis");
    m._etkinlikAdi = text(json, "etkinlik_adi");
    m._aciklama = optionalText(json, "aciklama");
    m._gelisimAlani = text(json, "gelisim_alani", u"baska");
    m._materyal = optionalText(json, "materyal");
    m._notAlani = optionalText(json, "not_alani");
    m._sira = strictInt(json, "sira");
    return m;
}

QString EgitimPlanAktivite::gelisimEtiket() const
{
    // Uses the shared lookup, so the wording of a code is kept in one place.
    return ortak::gelisimAlaniEtiketi(_gelisimAlani);
}

QColor EgitimPlanAktivite::gelisimRenk() const
{
    return ortak::gelisimAlaniRengi(_gelisimAlani);
}

} // namespace kres
