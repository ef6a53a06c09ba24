/*
 * Gives each parent page route its binding: opening the route puts the page's controller into the
 * dependency container, where the page can then find it. The attendance, academic calendar and
 * education plan routes also register the child's-day controllers first. The methods keep no state
 * and do not depend on one another, so routes may open in any order.
 */
#include "app/modules/veli/bindings/veli_sayfa_binding.h"

#include "app/modules/veli/bindings/veli_cocuk_gunu_binding.h"
#include "app/modules/veli/controllers/veli_devam_controller.h"
#include "app/modules/veli/controllers/veli_egitim_plan_controller.h"
#include "app/modules/veli/controllers/veli_gorusmeler_controller.h"
#include "app/modules/veli/controllers/veli_iletisim_controller.h"
#include "app/modules/veli/controllers/veli_kadro_controller.h"
#include "app/modules/veli/controllers/veli_kurum_zili_controller.h"
#include "app/modules/veli/controllers/veli_odemeler_controller.h"
#include "app/modules/veli/controllers/veli_olay_controller.h"
#include "app/modules/veli/controllers/veli_saglik_controller.h"
#include "app/modules/veli/controllers/veli_servis_controller.h"
#include "app/modules/veli/controllers/veli_takvim_controller.h"
#include "app/modules/veli/controllers/veli_teslim_controller.h"
#include "app/modules/veli/controllers/veli_toplanti_controller.h"
#include "platform/reactive/di.h"

// Di::put<T>() makes one only when none is registered: a page pushed over another of the same
// controller (the meeting request over the meetings) shares it.
void VeliSayfaBinding::devam()
{
    // Registered before the page's own controller, so the child's-day controllers can be found
    // from then on, whichever route led here.
    VeliCocukGunuBinding::kaydet();
    Di::put<VeliDevamController>();
}
void VeliSayfaBinding::akademikTakvim()
{
    VeliCocukGunuBinding::kaydet();
    Di::put<VeliAkademikTakvimController>();
}
void VeliSayfaBinding::egitimPlani()
{
    VeliCocukGunuBinding::kaydet();
    Di::put<VeliEgitimPlanController>();
}
// From here on a route registers its own controller and nothing else; a page that comes to use a
// child's-day controller needs the kaydet() call as well.
void VeliSayfaBinding::olay() { Di::put<VeliOlayController>(); }
void VeliSayfaBinding::servis() { Di::put<VeliServisController>(); }
void VeliSayfaBinding::teslim() { Di::put<VeliTeslimController>(); }
void VeliSayfaBinding::kurumZili() { Di::put<VeliKurumZiliGecmisController>(); }
void VeliSayfaBinding::saglik() { Di::put<VeliSaglikController>(); }
void VeliSayfaBinding::odemeler() { Di::put<VeliOdemelerController>(); }
void VeliSayfaBinding::gorusmeler() { Di::put<VeliGorusmelerController>(); }
void VeliSayfaBinding::kadromuz() { Di::put<VeliKadroController>(); }
void VeliSayfaBinding::iletisim() { Di::put<VeliIletisimController>(); }
void VeliSayfaBinding::toplantilar() { Di::put<VeliToplantiController>(); }
