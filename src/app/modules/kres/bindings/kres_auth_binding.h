#pragma once
// Binding of "/kres/login": the the nursery management' session, registered permanently (an already
// registered one stays).
class KresAuthBinding {
public:
    static void dependencies();
};
