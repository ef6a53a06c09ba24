#include "app/modules/kres/bindings/kres_ik_binding.h"

#include "app/modules/kres/controllers/ik/kurum_personel_analitik_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_bildirim_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_cikarma_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_egitim_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_maas_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_mesai_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_onboarding_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_performans_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_sigorta_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/modules/kres/bindings/kres_sayfa_binding.h"
#include "platform/reactive/di.h"

// Di::put<T>() makes one only when none is registered; the order is the order of the first loads.
// Every route into the staff module runs this, so each HR tab finds its controller.
void KresIkBinding::dependencies()
{
    // The staff and leave rows the HR tabs read.
    KresSayfaBinding::personel();
    Di::put<PersonelModuleController>({.permanent = true});
    Di::put<KurumPersonelMesaiController>({.permanent = true});
    Di::put<KurumPersonelMaasController>({.permanent = true});
    Di::put<KurumPersonelSigortaController>({.permanent = true});
    Di::put<KurumPersonelCikarmaController>({.permanent = true});
    Di::put<KurumPersonelPerformansController>({.permanent = true});
    Di::put<KurumPersonelEgitimController>({.permanent = true});
    Di::put<KurumPersonelOnboardingController>({.permanent = true});
    Di::put<KurumPersonelBildirimController>({.permanent = true});
    Di::put<KurumPersonelAnalitikController>({.permanent = true});
    Di::put<KurumPersonelNotController>({.permanent = true});
}
