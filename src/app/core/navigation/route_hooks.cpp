/*
 * Finds the navigator that governs a widget by walking up its parents, and answers pop questions
 * through it.
 */
#include "app/core/navigation/route_hooks.h"

#include "platform/router/navigator.h"
#include "platform/router/router.h"

Navigator *RouteHooks::nearestNavigator(const QWidget *context)
{
    // The walk starts at the parent, so a navigator passed as context gets the one around it.
    for (const QWidget *w = context ? context->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *n = qobject_cast<const Navigator *>(w)) return const_cast<Navigator *>(n);
    return Router::root();
}

bool RouteHooks::canPop(const QWidget *context)
{
    Navigator *n = nearestNavigator(context);
    return n && n->canPop();
}

void RouteHooks::maybePop(const QWidget *context)
{
    if (Navigator *n = nearestNavigator(context); n && n->canPop()) n->back();
}
