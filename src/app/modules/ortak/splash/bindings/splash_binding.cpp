/*
 * Gives Di a SplashController built anew on each call, ready before lookup.
 */
#include "app/modules/ortak/splash/bindings/splash_binding.h"

#include "app/modules/ortak/splash/controllers/splash_controller.h"
#include "platform/reactive/di.h"

void SplashBinding::dependencies()
{
    Di::put(std::make_shared<SplashController>());
}
