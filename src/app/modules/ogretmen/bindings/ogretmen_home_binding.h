#pragma once
// Binding of `AppRoutes::ogretmenHome` and of the teacher's other global routes: the session, the
// navigation state and the shared class selection.
class OgretmenHomeBinding {
public:
    static void dependencies();
};
