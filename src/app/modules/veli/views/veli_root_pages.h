#pragma once
// The root page of each parent shell page: what a feature registered (VeliPageRegistry), else
// the parent area's own page, else a placeholder naming the page.
#include "app/modules/veli/navigation/veli_page.h"
#include "platform/router/route.h"

namespace VeliRootPages {
PageBuilder builderFor(VeliPage page);
// The page of a parent route opened on its own (outside the shell); null builder for others.
PageBuilder builderForRoute(const QString &route);
// The route table's entry of a parent page route: its page, the parent's home binding.
RouteDef route(const QString &name);
} // namespace VeliRootPages
