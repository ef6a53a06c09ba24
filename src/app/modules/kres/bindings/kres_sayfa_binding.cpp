/*
 * Makes sure that the controllers of a nursery page are registered before the page looks them up.
 * Most functions put one controller under its type and leave a registered one alone, so calling
 * them again is harmless to loaded state. Pages that also work with the children register the
 * shared children controller as a second step. The staff group is permanent, and the child detail
 * is the exception to reuse: it is registered under a tag per child and replaced on each call.
 */
#include "app/modules/kres/bindings/kres_sayfa_binding.h"

#include "app/modules/kres/controllers/cocuklar_controller.h"
#include "app/modules/kres/controllers/finans/kres_odeme_takip_controller.h"
#include "app/modules/kres/controllers/kres_akis_controller.h"
#include "app/modules/kres/controllers/kres_aday_controller.h"
#include "app/modules/kres/controllers/kres_cocuk_detay_controller.h"
#include "app/modules/kres/controllers/kres_devamsizlik_controller.h"
#include "app/modules/kres/controllers/kres_olay_defteri_controller.h"
#include "app/modules/kres/controllers/kres_erken_uyari_controller.h"
#include "app/modules/kres/controllers/kres_portfolyo_controller.h"
#include "app/modules/kres/controllers/kres_rehberlik_controller.h"
#include "app/modules/kres/controllers/kres_gelisim_controller.h"
#include "app/modules/kres/controllers/kres_aktivite_izin_controller.h"
#include "app/modules/kres/controllers/kres_saglik_controller.h"
#include "app/modules/kres/controllers/kres_ders_controller.h"
#include "app/modules/kres/controllers/kres_yemek_controller.h"
#include "app/modules/kres/controllers/kres_akademik_takvim_controller.h"
#include "app/modules/kres/controllers/kres_egitim_plan_controller.h"
#include "app/modules/kres/controllers/kres_etkinlik_controller.h"
#include "app/modules/kres/controllers/kres_toplanti_controller.h"
#include "app/modules/kres/controllers/kres_istatistik_controller.h"
#include "app/modules/kres/controllers/kres_kullanici_hub_controller.h"
#include "app/modules/kres/controllers/kres_ogretmen_controller.h"
#include "app/modules/kres/controllers/kres_ogretmen_talep_controller.h"
#include "app/modules/kres/controllers/kres_on_kayit_controller.h"
#include "app/modules/kres/controllers/kres_duyuru_bulten_anket_controller.h"
#include "app/modules/kres/controllers/kres_kvkk_controller.h"
#include "app/modules/kres/controllers/kres_iletisim_controller.h"
#include "app/modules/kres/controllers/kres_kadromuz_controller.h"
#include "app/modules/kres/controllers/kres_audit_log_controller.h"
#include "app/modules/kres/controllers/kres_uyumluluk_controller.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/modules/kres/controllers/kres_personel_izin_controller.h"
#include "app/modules/kres/controllers/kres_register_controller.h"
#include "app/modules/kres/controllers/kres_sinif_controller.h"
#include "app/modules/kres/controllers/kres_veli_controller.h"
#include "app/modules/kres/controllers/kres_veli_gorusme_controller.h"
#include "platform/reactive/di.h"

// Di::put<T>() makes one only when none is registered.
void KresSayfaBinding::cocuklar() { Di::put<CocuklarController>(); }
void KresSayfaBinding::ogretmenler() { Di::put<KresOgretmenController>(); }
void KresSayfaBinding::istatistikler() { Di::put<KresIstatistiklerController>(); }
void KresSayfaBinding::kullaniciHub() { Di::put<KresKullaniciHubController>(); }
void KresSayfaBinding::veliler() { Di::put<KresVeliController>(); }
// The hook that the home binding adds for saved or removed children looks this controller up to
// reload the head counts; until it is registered, that hook does nothing.
void KresSayfaBinding::siniflar() { Di::put<KresSinifController>(); }
void KresSayfaBinding::onKayit() { Di::put<KresOnKayitController>(); }
void KresSayfaBinding::gorusmeler() { Di::put<KresVeliGorusmeController>(); }
void KresSayfaBinding::aday() { Di::put<KresAdayController>(); }
void KresSayfaBinding::kayit() { Di::put<KresRegisterController>(); }
void KresSayfaBinding::akis() { Di::put<KresAkisController>(); }
void KresSayfaBinding::devamsizlik() { Di::put<KresDevamsizlikController>(); }
void KresSayfaBinding::olayDefteri() { Di::put<KresOlayDefteriController>(); }
void KresSayfaBinding::duyuruBultenAnket()
{
    Di::put<KresDuyuruBultenAnketController>();
}
void KresSayfaBinding::kvkk() { Di::put<KresKvkkController>(); }
void KresSayfaBinding::iletisim() { Di::put<KresIletisimController>(); }
void KresSayfaBinding::kadromuz() { Di::put<KresKadromuzController>(); }
void KresSayfaBinding::auditLog() { Di::put<KresAuditLogController>(); }
void KresSayfaBinding::uyumluluk() { Di::put<KresUyumlulukController>(); }
void KresSayfaBinding::erkenUyari() { Di::put<KresErkenUyariController>(); }
// The children controller is the same instance that `cocuklar()` registers, so rows already loaded
// there are shared. On a first visit the portfolio controller is made before it, so its
// constructor cannot count on finding the children.
void KresSayfaBinding::portfolyo()
{
    Di::put<KresPortfolyoController>();
    Di::put<CocuklarController>();
}
void KresSayfaBinding::gelisimRaporlari() { Di::put<KresGelisimController>(); }
void KresSayfaBinding::aktiviteIzin() { Di::put<KresAktiviteIzinController>(); }
// Registers the children controller too, so the health page can be opened without passing through
// the children page first.
void KresSayfaBinding::saglik()
{
    Di::put<KresSaglikController>();
    Di::put<CocuklarController>();
}
void KresSayfaBinding::dersProgrami() { Di::put<KresDersController>(); }
void KresSayfaBinding::yemekProgrami() { Di::put<KresYemekController>(); }
void KresSayfaBinding::egitimPlani() { Di::put<KresEgitimPlanController>(); }
void KresSayfaBinding::etkinlikler() { Di::put<KresEtkinlikController>(); }
void KresSayfaBinding::akademikTakvim() { Di::put<KresAkademikTakvimController>(); }
void KresSayfaBinding::toplantilar() { Di::put<KresToplantiController>(); }
// Needs the children controller for the same reason as the portfolio and health pages; whichever
// of them runs first creates it and the others reuse it.
void KresSayfaBinding::rehberlik()
{
    Di::put<KresRehberlikController>();
    Di::put<CocuklarController>();
}
void KresSayfaBinding::odemeTakip() { Di::put<KresOdemeTakipController>(); }
// The staff module's HR binding calls this before it makes its own controllers, so the order here
// is also the start of that longer chain.
void KresSayfaBinding::personel()
{
    // Kept for the run, so the module opens again on its last tab with its rows; each drops
    // its rows when another account or institution signs in. The leave rows first: the staff
    // list asks them who is on leave today.
    Di::put<KresPersonelIzinController>({.permanent = true});
    Di::put<KresPersonelController>({.permanent = true});
    Di::put<KresOgretmenTalepController>({.permanent = true});
}

// Builds the registry key of one child's detail controller, for example 42 gives "cocuk-42".
// Lookups have to use this same function, since a controller registered under a tag is found by
// that exact text.
QString KresSayfaBinding::cocukDetayEtiketi(qint64 cocukId) { return QStringLiteral("cocuk-") + QString::number(cocukId); }

// Gives a newly built detail controller for the child and leaves those of other children
// registered under their own tags. The id goes into the tag alone; the controller is constructed
// without it, so the caller still has to tell it which child to load.
std::shared_ptr<KresCocukDetayController> KresSayfaBinding::cocukDetay(qint64 cocukId)
{
    const QString tag = cocukDetayEtiketi(cocukId);
    // Has to come before the put, which would otherwise keep the controller already registered
    // under this tag and bring back the state of the previous visit. A holder of the earlier
    // shared pointer keeps that old object alive, but the tag no longer leads to it.
    Di::remove<KresCocukDetayController>(tag);
    Di::put(std::make_shared<KresCocukDetayController>(), {.tag = tag});
    // Returns the registry's own entry, so the caller and later lookups by tag share one object.
    return Di::findShared<KresCocukDetayController>(tag);
}
