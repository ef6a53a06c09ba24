#pragma once
// Binding of "/onboarding": the controller is made when the page first asks for it.
class OnboardingBinding {
public:
    static void dependencies();
};
