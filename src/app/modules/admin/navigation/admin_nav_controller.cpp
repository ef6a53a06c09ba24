#include "app/modules/admin/navigation/admin_nav_controller.h"

#include "app/core/navigation/shell_nav.h"
#include "app/services/aktivite_takip_service.h"

void AdminNavController::onInit()
{
    // The page's refresh may be skipped by its 30 s gate.
    ShellNav::trackPlace<AdminPage>(*this, page, [](AdminPage p) {
        AktiviteTakip::instance().rotaDegisti(QStringLiteral("admin:") + AdminPages::name(p));
    });
}
