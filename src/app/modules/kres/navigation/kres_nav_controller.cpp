/*
 * Hooks the current page into the shell's place tracking at start-up, naming the page for usage
 * tracking.
 */
#include "app/modules/kres/navigation/kres_nav_controller.h"

#include "app/core/navigation/shell_nav.h"
#include "app/services/aktivite_takip_service.h"

void KresNavController::onInit()
{
    ShellNav::trackPlace<KresPage>(*this, current, [](KresPage page) {
        AktiviteTakip::instance().rotaDegisti(QStringLiteral("kres:") + KresPages::name(page));
    });
}
