#pragma once
// Binding of `AppRoutes::adminHome`: the session, the notification centre's controller, the shell's
// page controller and, created on first use and again after they were released, the page
// controllers of the shell.
class AdminHomeBinding {
public:
    static void dependencies();
    // The shell's current page (not permanent: it goes with the home route).
    static void navigation();
};
