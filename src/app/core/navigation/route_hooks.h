#pragma once
// What the shell's widgets ask of the navigation framework about the route they are on.
// The router installs the answers; without it nothing can be popped.
#include <functional>

class QWidget;

class RouteHooks {
public:
    using Query = std::function<bool(const QWidget *context)>;
    using Action = std::function<void(const QWidget *context)>;
    // Whether the nearest navigator of `context` can pop its current route.
    static bool canPop(const QWidget *context);
    // Asks that navigator to pop if the route allows it.
    static void maybePop(const QWidget *context);
    static void install(Query canPop, Action maybePop);
};
