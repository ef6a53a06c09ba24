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
    if (!Di::isRegistered<SoforAuthController>())
        Di::put(std::make_shared<SoforAuthController>(), {.permanent = true});
    BildirimController::instance();
    if (!Di::isRegistered<SoforNavController>())
        Di::put(std::make_shared<SoforNavController>(SoforPage::bugun), {.permanent = true});
    surus();
    gecmis();
    profil();
}

void SoforHomeBinding::surus()
{
    if (!Di::isRegistered<SoforSurusController>()) Di::lazyPut<SoforSurusController>({.fenix = true});
}

void SoforHomeBinding::gecmis()
{
    if (!Di::isRegistered<SoforGecmisController>()) Di::lazyPut<SoforGecmisController>({.fenix = true});
}

void SoforHomeBinding::profil()
{
    if (!Di::isRegistered<SoforProfilController>()) Di::lazyPut<SoforProfilController>({.fenix = true});
}
