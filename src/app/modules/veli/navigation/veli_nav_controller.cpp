#include "app/modules/veli/navigation/veli_nav_controller.h"

#include "app/core/refresh/refresh_registry.h"
#include "app/services/aktivite_takip_service.h"
#include "platform/reactive/async.h"

void VeliNavController::onInit()
{
    RefreshRegistry::aktifAnahtar = RefreshKey(page.peek());
    own(page.listen([](const VeliPage &p) {
        RefreshRegistry::aktifAnahtar = RefreshKey(p);
        spawnDetached(RefreshRegistry::tazele(RefreshKey(p)), QStringLiteral("veli.nav"));
        AktiviteTakip::instance().rotaDegisti(QStringLiteral("veli:") + VeliPages::name(p));
    }));
}
