#pragma once
// What the shell's widgets ask of the navigation framework about the route they are on: the
// nearest navigator above a widget (else the root navigator).
class QWidget;
class Navigator;

class RouteHooks {
public:
    static Navigator *nearestNavigator(const QWidget *context);
    // Whether the nearest navigator of `context` can pop its current route.
    static bool canPop(const QWidget *context);
    // Asks that navigator to pop its top route.
    static void maybePop(const QWidget *context);
};
