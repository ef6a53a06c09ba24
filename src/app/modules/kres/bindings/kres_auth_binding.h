#pragma once
// Binding of `AppRoutes::kresLogin`: the nursery management' session, registered permanently (an already
// registered one stays).
class KresAuthBinding {
public:
    static void dependencies();
};
