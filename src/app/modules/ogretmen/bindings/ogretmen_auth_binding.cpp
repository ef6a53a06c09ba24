#include "app/modules/ogretmen/bindings/ogretmen_auth_binding.h"

#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "platform/reactive/di.h"

void OgretmenAuthBinding::dependencies()
{
    Di::put<OgretmenAuthController>({.permanent = true});
}
