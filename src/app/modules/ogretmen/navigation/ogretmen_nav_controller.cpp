#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"

#include "app/core/navigation/shell_nav.h"
#include "app/services/aktivite_takip_service.h"

void OgretmenNavController::onInit()
{
    // The page's refresh may be skipped by its 30 s gate.
    ShellNav::trackPlace<OgretmenPage>(*this, page, [](OgretmenPage p) {
        AktiviteTakip::instance().rotaDegisti(QStringLiteral("ogretmen:") + OgretmenPages::name(p));
    });
}
