#include "app/modules/ogretmen/bindings/ogretmen_home_binding.h"

#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"
#include "platform/reactive/di.h"

void OgretmenHomeBinding::dependencies()
{
    if (!Di::isRegistered<OgretmenAuthController>())
        Di::put(std::make_shared<OgretmenAuthController>(), {.permanent = true});
    if (!Di::isRegistered<OgretmenNavController>())
        Di::put(std::make_shared<OgretmenNavController>(OgretmenPage::home));
    // Built on first use and again after it was released, starting empty.
    OgretmenSinifSecimController::registerLazily();
}
