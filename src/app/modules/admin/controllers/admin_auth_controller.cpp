#include "app/modules/admin/controllers/admin_auth_controller.h"

#include "app/modules/admin/navigation/admin_nav.h"
#include "app/modules/ortak/auth/role_sessions.h"
#include "app/routes/admin/admin_routes.h"

namespace {
// The session is found by its role string from the shared layer, which knows no role's class.
const RoleSessions::Entry<AdminAuthController> kSession{QStringLiteral("admin")};
} // namespace

QCoro::Task<> AdminAuthController::roleCleanup()
{
    AdminTabNav::instance().clearAll();
    co_return;
}

QString AdminAuthController::homeRoute() const { return AppRoutes::adminHome; }
