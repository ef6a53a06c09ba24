/*
 * Hooks the current page up to the shell's place tracking at start; home is reported as
 * "veli:home".
 */
#include "app/modules/veli/navigation/veli_nav_controller.h"

#include "app/core/navigation/shell_nav.h"
#include "app/services/aktivite_takip_service.h"

void VeliNavController::onInit()
{
    ShellNav::trackPlace<VeliPage>(*this, page, [](VeliPage p) {
        AktiviteTakip::instance().rotaDegisti(QStringLiteral("veli:") + VeliPages::name(p));
    });
}
