/*
 * Fills the dependency container for the parent area. The session and the children list go in
 * first as permanent entries, followed by the shell's navigation state, a profile controller built
 * on demand, the notification centre and the child's-day controllers. Page routes with a shared
 * controller put theirs through the small methods at the end.
 */
#include "app/modules/veli/bindings/veli_home_binding.h"

#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "app/modules/veli/bindings/veli_cocuk_gunu_binding.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/controllers/veli_dashboard_controller.h"
#include "app/modules/veli/controllers/veli_duyuru_controller.h"
#include "app/modules/veli/controllers/veli_kvkk_controller.h"
#include "app/modules/veli/controllers/veli_profil_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "platform/reactive/di.h"

void VeliHomeBinding::dependencies()
{
    // The session goes in before the children controller, whose onInit looks it up to follow
    // sign-ins and skips that subscription when it finds none.
    Di::put<VeliAuthController>({.permanent = true});
    Di::put<VeliCocuklarimController>({.permanent = true});
    navigation();
    // The account pages' writes (profile and password).
    Di::lazyPut<VeliProfilController>({.fenix = true});

    // The notification centre: the one controller behind every bell.
    BildirimController::instance();
    VeliCocukGunuBinding::kaydet();
}

void VeliHomeBinding::navigation()
{
    Di::put<VeliNavController>();
}

// Di::put<T>() makes one only when none is registered.
void VeliHomeBinding::dashboard() { Di::put<VeliDashboardController>(); }
void VeliHomeBinding::kvkk() { Di::put<VeliKvkkController>(); }
void VeliHomeBinding::duyurular() { Di::put<VeliDuyuruController>(); }
