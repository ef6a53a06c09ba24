#include "app/modules/sofor/views/sofor_oturum.h"

#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "app/modules/sofor/controllers/sofor_surus_controller.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"

namespace {
QCoro::Task<> cikisYap()
{
    {
        const auto surus = SoforSurusController::canli();
        if (surus) co_await surus->oturumKapanirken();
    }
    {
        const auto auth = Di::findShared<SoforAuthController>();
        if (auth) co_await auth->logout();
    }
}
} // namespace

void SoforOturum::cikis() { spawnDetached(cikisYap(), QStringLiteral("auth.sofor")); }
