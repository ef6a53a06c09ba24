#pragma once
// Binding of `AppRoutes::kresHome` and of the nursery's other page routes: registers what is missing of
// the session, the current-page controller (for the route's lifetime) and the lazily rebuilt
// page controllers.
class KresHomeBinding {
public:
    static void dependencies();
};
