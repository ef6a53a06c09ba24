/*
 * Runs the whole home binding before adding the profile controller, so entering this route
 * directly still finds the session and shell set up.
 */
#include "app/modules/kres/bindings/kres_profil_binding.h"

#include "app/modules/kres/bindings/kres_home_binding.h"
#include "app/modules/kres/controllers/kres_profil_controller.h"
#include "platform/reactive/di.h"

void KresProfilBinding::dependencies()
{
    KresHomeBinding::dependencies();
    Di::put<KresDetayController>();
}
