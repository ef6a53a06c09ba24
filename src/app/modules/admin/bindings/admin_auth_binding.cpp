/*
 * Puts the administrators' session controller into the registry, to outlive the login route.
 */
#include "app/modules/admin/bindings/admin_auth_binding.h"

#include "app/modules/admin/controllers/admin_auth_controller.h"
#include "platform/reactive/di.h"

void AdminAuthBinding::dependencies()
{
    Di::put<AdminAuthController>({.permanent = true});
}
