#include "app/core/navigation/route_hooks.h"

namespace {
RouteHooks::Query &canPopFn() { static RouteHooks::Query f; return f; }
RouteHooks::Action &popFn() { static RouteHooks::Action f; return f; }
} // namespace

bool RouteHooks::canPop(const QWidget *context) { return canPopFn() && canPopFn()(context); }
void RouteHooks::maybePop(const QWidget *context) { if (popFn()) popFn()(context); }
void RouteHooks::install(Query canPop, Action maybePop)
{
    canPopFn() = std::move(canPop);
    popFn() = std::move(maybePop);
}
