/*
 * Builds the driver session controller on each call and offers it as a permanent registration.
 */
#include "app/modules/sofor/bindings/sofor_auth_binding.h"

#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "platform/reactive/di.h"

void SoforAuthBinding::dependencies()
{
    Di::put(std::make_shared<SoforAuthController>(), {.permanent = true});
}
