/*
 * Sets up what the driver's home needs: the long-lived controllers come first, then the three page
 * registrations, which only record how to make their controller. Each page's registration stands
 * in its own function, so it can also be run alone.
 */
#include "app/modules/sofor/bindings/sofor_home_binding.h"

#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "app/modules/sofor/controllers/sofor_gecmis_controller.h"
#include "app/modules/sofor/controllers/sofor_profil_controller.h"
#include "app/modules/sofor/controllers/sofor_surus_controller.h"
#include "app/modules/sofor/navigation/sofor_nav_controller.h"
#include "platform/reactive/di.h"

void SoforHomeBinding::dependencies()
{
    Di::put<SoforAuthController>({.permanent = true});
    BildirimController::instance();
    Di::put<SoforNavController>({.permanent = true});
    surus();
    gecmis();
    profil();
}

void SoforHomeBinding::surus()
{
    // Nothing is constructed here; the controller is made when it is first asked for.
    Di::lazyPut<SoforSurusController>({.fenix = true});
}

void SoforHomeBinding::gecmis()
{
    Di::lazyPut<SoforGecmisController>({.fenix = true});
}

void SoforHomeBinding::profil()
{
    Di::lazyPut<SoforProfilController>({.fenix = true});
}
