/*
 * Supplies the home route of the nursery role and, on cleanup, empties its navigation stacks,
 * provided their controller exists at that time.
 */
#include "app/modules/kres/controllers/kres_auth_controller.h"

#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/ortak/auth/role_sessions.h"
#include "platform/reactive/di.h"
#include "app/routes/kres/kres_routes.h"

namespace {
const RoleSessions::Entry<KresAuthController> kSession{QStringLiteral("kres")};
} // namespace

QCoro::Task<> KresAuthController::roleCleanup()
{
    if (auto stacks = Di::findShared<KresNavStackController>()) stacks->clearAll();
    co_return;
}

QString KresAuthController::homeRoute() const { return AppRoutes::kresHome; }
