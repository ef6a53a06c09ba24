#pragma once
// The named routes of the application: page, binding and transition of each. Only routes
// whose page exists are listed; a name outside the table opens the router's unknown-route
// page. The features of the role homes add their entries here as their pages arrive.
#include "platform/router/route.h"

#include <QList>

class AppPages {
public:
    AppPages() = delete;
    // Built once, when first read.
    static const QList<RouteDef> &pages();
};
