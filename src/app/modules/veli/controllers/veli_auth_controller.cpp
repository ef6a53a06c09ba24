#include "app/modules/veli/controllers/veli_auth_controller.h"

#include "app/modules/ortak/auth/role_sessions.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "app/routes/veli/veli_routes.h"

namespace {
const RoleSessions::Entry<VeliAuthController> kSession{QStringLiteral("veli")};
} // namespace

QCoro::Task<> VeliAuthController::roleCleanup()
{
    aktifCocukId = std::nullopt;
    VeliTabNav::instance().clearAll();
    // The children controller stays registered and empty until the next sign-in; logout does
    // not wait for its stored choice to be removed.
    if (auto cocuklar = Di::findShared<VeliCocuklarimController>())
        spawnDetached(cocuklar->resetForLogout(), QStringLiteral("veli.logout"));
    co_return;
}

QString VeliAuthController::homeRoute() const { return AppRoutes::veliHome; }
