/*
 * Sets up the controllers of the administrators' home route. The session, the notification centre
 * and the shell's navigation are made ready at once, while the page controllers are only
 * registered and wait for their first use.
 */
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

void AdminHomeBinding::dependencies()
{
    // The same registration as in the login binding: after a login the existing session is kept,
    // and without one it is created here.
    Di::put<AdminAuthController>({.permanent = true});
    // The notification centre: the one controller behind every bell.
    BildirimController::instance();
    navigation();
    // With `fenix` the registry keeps the recipe after a release, so a page opened again gets a
    // new controller.
    Di::lazyPut<AdminDashboardController>({.fenix = true});
    Di::lazyPut<AdminUsersController>({.fenix = true});
    Di::lazyPut<AdminKresBasvurularController>({.fenix = true});
    Di::lazyPut<AdminDuyurularController>({.fenix = true});
    Di::lazyPut<AdminKvkkController>({.fenix = true});
    Di::lazyPut<AdminAktiviteLoguController>({.fenix = true});
    Di::lazyPut<AdminBildirimController>({.fenix = true});
}

void AdminHomeBinding::navigation()
{
    Di::put<AdminNavController>();
}
