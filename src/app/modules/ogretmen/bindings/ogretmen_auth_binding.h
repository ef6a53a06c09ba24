#pragma once
// Binding of `AppRoutes::ogretmenLogin`: the teachers' session, registered permanently (an already
// registered one stays).
class OgretmenAuthBinding {
public:
    static void dependencies();
};
