#include "app/modules/admin/bindings/admin_home_binding.h"

#include "app/modules/admin/controllers/admin_aktivite_logu_controller.h"
#include "app/modules/admin/controllers/admin_auth_controller.h"
#include "app/modules/admin/controllers/admin_bildirim_controller.h"
#include "app/modules/admin/controllers/admin_dashboard_controller.h"
#include "app/modules/admin/controllers/admin_duyurular_controller.h"
#include "app/modules/admin/controllers/admin_kres_basvurular_controller.h"
#include "app/modules/admin/controllers/admin_kvkk_controller.h"
#include "app/modules/admin/controllers/admin_users_controller.h"
#include "app/modules/admin/navigation/admin_nav_controller.h"
#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "platform/reactive/di.h"

namespace {
template <typename T>
void lazyMissing()
{
    if (!Di::isRegistered<T>()) Di::lazyPut<T>({.fenix = true});
}
} // namespace

void AdminHomeBinding::dependencies()
{
    if (!Di::isRegistered<AdminAuthController>())
        Di::put(std::make_shared<AdminAuthController>(), {.permanent = true});
    // The notification centre: the one controller behind every bell.
    BildirimController::instance();
    navigation();
    lazyMissing<AdminDashboardController>();
    lazyMissing<AdminUsersController>();
    lazyMissing<AdminKresBasvurularController>();
    lazyMissing<AdminDuyurularController>();
    lazyMissing<AdminKvkkController>();
    lazyMissing<AdminAktiviteLoguController>();
    lazyMissing<AdminBildirimController>();
}

void AdminHomeBinding::navigation()
{
    if (!Di::isRegistered<AdminNavController>())
        Di::put(std::make_shared<AdminNavController>(AdminPage::home));
}
