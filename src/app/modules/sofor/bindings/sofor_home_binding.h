#pragma once
// Binding of `AppRoutes::soforHome`: the driver's session, the notification centre and the shell's page
// controller permanently; the three page controllers lazily, made again after disposal.
class SoforHomeBinding {
public:
    static void dependencies();
    // Each page's own registration (the rows of the shell table call them before the page).
    static void surus();
    static void gecmis();
    static void profil();
};
