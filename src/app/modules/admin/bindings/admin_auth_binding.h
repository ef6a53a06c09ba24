#pragma once
// Binding of `AppRoutes::adminLogin`: the platform administrators' session, registered permanently (an already
// registered one stays).
class AdminAuthBinding {
public:
    static void dependencies();
};
