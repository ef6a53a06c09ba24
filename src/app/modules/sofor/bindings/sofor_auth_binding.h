#pragma once
// Binding of `AppRoutes::soforLogin`: the bus drivers' session, registered permanently (an already
// registered one stays).
class SoforAuthBinding {
public:
    static void dependencies();
};
