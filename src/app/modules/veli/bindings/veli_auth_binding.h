#pragma once
// Binding of "/veli/login": the parents' session, registered permanently (an already
// registered one stays).
class VeliAuthBinding {
public:
    static void dependencies();
};
