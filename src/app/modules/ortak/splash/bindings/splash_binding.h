#pragma once
// Binding of "/splash": a new SplashController, disposed with the splash page.
class SplashBinding {
public:
    static void dependencies();
};
