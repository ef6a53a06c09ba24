/*
 * Builds a session controller and offers it as a permanent registration; the object is constructed
 * before the registry is asked, so its constructor runs even when an earlier one stays.
 */
#include "app/modules/kres/bindings/kres_auth_binding.h"

#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "platform/reactive/di.h"

void KresAuthBinding::dependencies()
{
    Di::put(std::make_shared<KresAuthController>(), {.permanent = true});
}
