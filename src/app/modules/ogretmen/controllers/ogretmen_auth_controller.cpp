#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"

#include "app/modules/ortak/auth/role_sessions.h"
#include "app/routes/ogretmen/ogretmen_routes.h"

namespace {
// The session is found by its role string from the shared layer, which knows no role's class.
const RoleSessions::Entry<OgretmenAuthController> kSession{QStringLiteral("ogretmen")};
} // namespace

QString OgretmenAuthController::homeRoute() const { return AppRoutes::ogretmenHome; }
