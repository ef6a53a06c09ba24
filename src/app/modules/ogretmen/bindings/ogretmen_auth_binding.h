#pragma once
// Binding of "/ogretmen/login": the teachers' session, registered permanently (an already
// registered one stays).
class OgretmenAuthBinding {
public:
    static void dependencies();
};
