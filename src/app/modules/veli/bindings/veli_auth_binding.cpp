/*
 * Constructs a session controller on every call, before the container decides whether to keep it.
 */
#include "app/modules/veli/bindings/veli_auth_binding.h"

#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "platform/reactive/di.h"

void VeliAuthBinding::dependencies()
{
    Di::put(std::make_shared<VeliAuthController>(), {.permanent = true});
}
