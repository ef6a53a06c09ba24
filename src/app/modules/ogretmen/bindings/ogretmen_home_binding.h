#pragma once
// Binding of "/ogretmen/home" and of the teacher's other global routes: the session, the
// navigation state and the shared class selection.
class OgretmenHomeBinding {
public:
    static void dependencies();
};
