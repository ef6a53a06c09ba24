#pragma once
// Binding of `AppRoutes::veliLogin`: the parents' session, registered permanently (an already
// registered one stays).
class VeliAuthBinding {
public:
    static void dependencies();
};
