/*
 * Subscribes to the page value once the controller is initialised and turns each tracked page into
 * a route string.
 */
#include "app/modules/sofor/navigation/sofor_nav_controller.h"

#include "app/core/navigation/shell_nav.h"
#include "app/services/aktivite_takip_service.h"

void SoforNavController::onInit()
{
    ShellNav::trackPlace<SoforPage>(*this, page, [](SoforPage p) {
        AktiviteTakip::instance().rotaDegisti(QStringLiteral("sofor:") + SoforPages::name(p));
    });
}
