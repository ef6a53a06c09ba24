#pragma once
// The observable holder of the current theming role. Registered permanently at start-up as
// guest; session code sets and clears it.
#include "app/core/theme/app_role.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

class RoleThemeProvider : public Controller {
public:
    Rx<AppRole> role{AppRole::misafir};

    // The registered provider, or null ("only if the provider is registered").
    static RoleThemeProvider *registered();
    // Registers a provider permanently when none is; returns the registered one.
    static RoleThemeProvider &registerPermanent();

    // Logs the change under "theme.role", sets the role and always notifies, even when the
    // role did not change.
    void setRole(AppRole role);
    void clearRole();
};
