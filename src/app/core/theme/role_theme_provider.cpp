/*
 * Finds or registers the provider in the Di container and changes its role. setRole() and
 * clearRole() log first and write afterwards, because the old role in the log line is read from
 * the observable that the write replaces.
 */
#include "app/core/theme/role_theme_provider.h"

#include "platform/log/dev_log.h"
#include "platform/reactive/di.h"

RoleThemeProvider *RoleThemeProvider::registered()
{
    return Di::isRegistered<RoleThemeProvider>() ? &Di::find<RoleThemeProvider>() : nullptr;
}

RoleThemeProvider &RoleThemeProvider::registerPermanent()
{
    return Di::findOrPut<RoleThemeProvider>(Di::PutOptions{.permanent = true});
}

void RoleThemeProvider::setRole(AppRole r)
{
    DevLog::log(QStringLiteral("setRole: ") + AppRoles::memberName(role.peek())
                    + QStringLiteral(" → ") + AppRoles::memberName(r),
                QStringLiteral("theme.role"));
    // update() instead of an assignment, so that observers are notified even when r equals the
    // current role.
    role.update([r](AppRole &v) { v = r; });
}

void RoleThemeProvider::clearRole()
{
    DevLog::log(QStringLiteral("clearRole: ") + AppRoles::memberName(role.peek())
                    + QStringLiteral(" → misafir"),
                QStringLiteral("theme.role"));
    role.update([](AppRole &v) { v = AppRole::misafir; });
}
