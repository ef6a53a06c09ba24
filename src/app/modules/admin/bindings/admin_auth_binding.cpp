#include "app/modules/admin/bindings/admin_auth_binding.h"

#include "app/modules/admin/controllers/admin_auth_controller.h"
#include "platform/reactive/di.h"

void AdminAuthBinding::dependencies()
{
    if (!Di::isRegistered<AdminAuthController>())
        Di::put(std::make_shared<AdminAuthController>(), {.permanent = true});
}
