#include "app/modules/kres/navigation/kres_nav_controller.h"

#include "app/core/refresh/refresh_registry.h"
#include "app/services/aktivite_takip_service.h"
#include "platform/reactive/async.h"

void KresNavController::onInit()
{
    RefreshRegistry::aktifAnahtar = RefreshKey(current.peek());
    own(current.listen([](const KresPage &page) {
        RefreshRegistry::aktifAnahtar = RefreshKey(page);
        spawnDetached(RefreshRegistry::tazele(RefreshKey(page)), QStringLiteral("kres.nav"));
        AktiviteTakip::instance().rotaDegisti(QStringLiteral("kres:") + KresPages::name(page));
    }));
}
