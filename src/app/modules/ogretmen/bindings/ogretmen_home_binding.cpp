#include "app/modules/ogretmen/bindings/ogretmen_home_binding.h"

#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "app/modules/bildirim/widgets/bildirim_bell.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ogretmen/bindings/ogretmen_sayfa_binding.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"
#include "platform/reactive/di.h"

void OgretmenHomeBinding::dependencies()
{
    Di::put<OgretmenAuthController>({.permanent = true});
    Di::put<OgretmenNavController>();
    // Built on first use and again after it was released, starting empty.
    OgretmenSayfaBinding::sinifSecim();

    // The notification centre: the one controller behind every bell, and the bell with the
    // unread count.
    BildirimController::instance();
    OgretmenPageActions::setBell([](std::function<void()> onTap) { return BildirimBell::headerAction(std::move(onTap)); });
}
