#include "app/modules/kres/bindings/kres_home_binding.h"

#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/kres_dashboard_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/views/kres_ayarlar_view.h"
#include "app/modules/kres/views/kres_dashboard_v2_view.h"
#include "app/modules/kres/views/kres_kullanici_hub_view.h"
#include "app/modules/kres/views/kres_istatistik_view.h"
#include "platform/reactive/di.h"
#include "app/modules/mesajlasma/mesajlasma_girisleri.h"

void KresHomeBinding::dependencies()
{
    if (!Di::isRegistered<KresAuthController>())
        Di::put(std::make_shared<KresAuthController>(), {.permanent = true});
    if (!Di::isRegistered<KresNavController>())
        Di::put(std::make_shared<KresNavController>(KresPage::home));
    // Built on first use and again after its page released it, starting empty.
    if (!Di::isRegistered<KresDashboardController>()) Di::lazyPut<KresDashboardController>({.fenix = true});
    // The dashboard is the home tab's root page.
    KresPageRegistry::setTabRoot(KresPage::home, [] { return new KresDashboardV2View; });

    // Settings tab and the user hub.
    KresPageRegistry::setTabRoot(KresPage::ayarlar, [] { return new KresAyarlarView; });
    KresPageRegistry::setInlinePage(QString::fromUtf8(KresKullaniciHubView::kRouteName),
                                    [] { return new KresKullaniciHubView; });
    KresPageRegistry::setInlinePage(QStringLiteral("inline:kres-istatistikler"), [] { return new KresIstatistiklerView; });

    // The messages tab shows the shared chat list.
    MesajlasmaGirisleri::kresSayfasiniBagla();
}
