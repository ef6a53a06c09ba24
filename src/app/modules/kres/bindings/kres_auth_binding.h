#pragma once
// Binding of "/kres/login": the nursery management' session, registered permanently (an already
// registered one stays).
class KresAuthBinding {
public:
    static void dependencies();
};
