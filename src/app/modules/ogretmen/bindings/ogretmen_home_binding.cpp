#include "app/modules/ogretmen/bindings/ogretmen_home_binding.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "app/modules/bildirim/views/bildirim_merkezi_view.h"
#include "app/modules/bildirim/widgets/bildirim_bell.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ogretmen/bindings/ogretmen_sayfa_binding.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"
#include "platform/reactive/di.h"
#include "app/routes/app_routes.h"

void OgretmenHomeBinding::dependencies()
{
    if (!Di::isRegistered<OgretmenAuthController>())
        Di::put(std::make_shared<OgretmenAuthController>(), {.permanent = true});
    if (!Di::isRegistered<OgretmenNavController>())
        Di::put(std::make_shared<OgretmenNavController>(OgretmenPage::home));
    // Built on first use and again after it was released, starting empty.
    OgretmenSayfaBinding::sinifSecim();

    // The notification centre: the one controller behind every bell, its page in the content
    // area (a tapped notification opens its route there) and the bell with the unread count.
    BildirimController::instance();
    OgretmenContentRoutes::setPage(AppRoutes::bildirimler, [](const QVariant &) -> QWidget * {
        return new BildirimMerkeziView(RoleColorScheme::ogretmen(), [](QWidget *context, const Bildirim &b) {
            ogretmenBildirimAc(context, b.route().value_or(QString()));
        });
    });
    OgretmenContentRoutes::setActions(AppRoutes::bildirimler, [] { return bildirimMerkeziHeaderActions(); });
    OgretmenPageActions::setBell([](std::function<void()> onTap) { return BildirimBell::headerAction(std::move(onTap)); });
}
