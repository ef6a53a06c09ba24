#include "app/modules/sofor/controllers/sofor_auth_controller.h"

#include "app/modules/ortak/auth/role_sessions.h"
#include "app/routes/sofor/sofor_routes.h"

namespace {
// The session is found by its role string from the shared layer, which knows no role's class.
const RoleSessions::Entry<SoforAuthController> kSession{QStringLiteral("sofor")};
} // namespace

QString SoforAuthController::homeRoute() const { return AppRoutes::soforHome; }
