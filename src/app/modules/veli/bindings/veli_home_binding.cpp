#include "app/modules/veli/bindings/veli_home_binding.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "app/modules/bildirim/views/bildirim_merkezi_view.h"
#include "app/modules/mesajlasma/sayfalar/mesaj_sayfalari.h"
#include "app/modules/veli/bindings/veli_cocuk_gunu_binding.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/controllers/veli_dashboard_controller.h"
#include "app/modules/veli/controllers/veli_kvkk_controller.h"
#include "app/modules/veli/controllers/veli_profil_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "platform/reactive/di.h"

void VeliHomeBinding::dependencies()
{
    if (!Di::isRegistered<VeliAuthController>())
        Di::put(std::make_shared<VeliAuthController>(), {.permanent = true});
    if (!Di::isRegistered<VeliCocuklarimController>())
        Di::put(std::make_shared<VeliCocuklarimController>(), {.permanent = true});
    navigation();
    // The account pages' writes (profile and password).
    if (!Di::isRegistered<VeliProfilController>())
        Di::lazyPut<VeliProfilController>({.fenix = true});

    // Root pages of the shell's pages; a feature adds its line here:
    //   VeliPageRegistry::setTabRoot(VeliPage::x, [] { return new XView; });
    VeliPageRegistry::setTabRoot(VeliPage::mesajlar, [] { return new VeliMesajlarHubView; });
    // The notification centre: the one controller behind every bell, and its page; a tapped
    // notification opens its route in the shell.
    BildirimController::instance();
    VeliPageRegistry::setTabRoot(VeliPage::bildirimler, [] {
        return new BildirimMerkeziView(RoleColorScheme::veli(), [](QWidget *context, const Bildirim &b) {
            const QString route = b.route().value_or(QString());
            if (!route.isEmpty())
                VeliNav::open(context, route);
        });
    });
    VeliCocukGunuBinding::kaydet();
}

void VeliHomeBinding::navigation()
{
    if (!Di::isRegistered<VeliNavController>())
        Di::put(std::make_shared<VeliNavController>(VeliPage::home));
}

// Di::put<T>() makes one only when none is registered.
void VeliHomeBinding::dashboard() { Di::put<VeliDashboardController>(); }
void VeliHomeBinding::kvkk() { Di::put<VeliKvkkController>(); }
