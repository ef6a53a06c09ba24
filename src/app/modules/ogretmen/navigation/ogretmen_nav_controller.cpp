#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"

#include "app/core/refresh/refresh_registry.h"
#include "app/services/aktivite_takip_service.h"
#include "platform/reactive/async.h"

void OgretmenNavController::onInit()
{
    RefreshRegistry::aktifAnahtar = RefreshKey(page.peek());
    own(page.listen([](const OgretmenPage &p) {
        // The page's refresh may be skipped by its 30 s gate.
        RefreshRegistry::aktifAnahtar = RefreshKey(p);
        spawnDetached(RefreshRegistry::tazele(RefreshKey(p)), QStringLiteral("ogretmen.nav"));
        AktiviteTakip::instance().rotaDegisti(QStringLiteral("ogretmen:") + OgretmenPages::name(p));
    }));
}
