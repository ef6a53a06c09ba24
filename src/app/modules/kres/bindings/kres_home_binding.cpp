#include "app/modules/kres/bindings/kres_home_binding.h"

#include "app/modules/kres/bindings/kres_finans_sayfa_binding.h"

#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/cocuklar_controller.h"
#include "app/modules/kres/controllers/kres_dashboard_controller.h"
#include "app/modules/kres/controllers/kres_sinif_controller.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "platform/reactive/di.h"
#include "app/modules/kres/kres_mesajlasma.h"
#include "app/modules/bildirim/controllers/bildirim_controller.h"

void KresHomeBinding::dependencies()
{
    Di::put<KresAuthController>({.permanent = true});
    Di::put<KresNavController>();
    // Built on first use and again after its page released it, starting empty.
    Di::lazyPut<KresDashboardController>({.fenix = true});
    // The header actions of the finance pages (income, expenses, purchases).
    KresFinansSayfaBinding::sayfalar();

    // A child saved or removed changes the classes' head counts.
    CocuklarController::yazimSonrasiEkle(QStringLiteral("siniflar"), [] {
        if (auto s = Di::findShared<KresSinifController>())
            s->spawn(s->load());
    });
    // The messages tab shows the shared chat list; the child page's "Veliye Mesaj" opens a chat.
    KresMesajlasma::bagla();
    // The one controller behind every bell.
    BildirimController::instance();
}
