/*
 * Each call hands Di a newly built shared PermissionController, not a factory for later.
 */
#include "app/modules/ortak/permission/bindings/permission_binding.h"

#include "app/modules/ortak/permission/controllers/permission_controller.h"
#include "platform/reactive/di.h"

void PermissionBinding::dependencies()
{
    Di::put(std::make_shared<PermissionController>());
}
