/*
 * Registers the onboarding controller with the container, which builds it on first lookup.
 */
#include "app/modules/ortak/onboarding/bindings/onboarding_binding.h"

#include "app/modules/ortak/onboarding/controllers/onboarding_controller.h"
#include "platform/reactive/di.h"

void OnboardingBinding::dependencies()
{
    Di::lazyPut<OnboardingController>();
}
