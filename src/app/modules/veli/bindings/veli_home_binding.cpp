#include "app/modules/veli/bindings/veli_home_binding.h"

#include "app/modules/veli/bindings/veli_cocuk_gunu_binding.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "platform/reactive/di.h"

void VeliHomeBinding::dependencies()
{
    if (!Di::isRegistered<VeliAuthController>())
        Di::put(std::make_shared<VeliAuthController>(), {.permanent = true});
    if (!Di::isRegistered<VeliCocuklarimController>())
        Di::put(std::make_shared<VeliCocuklarimController>(), {.permanent = true});
    if (!Di::isRegistered<VeliNavController>())
        Di::put(std::make_shared<VeliNavController>(VeliPage::home));

    // Root pages of the shell's pages; a feature adds its line here:
    //   VeliPageRegistry::setTabRoot(VeliPage::x, [] { return new XView; });
    VeliCocukGunuBinding::kaydet();
}
