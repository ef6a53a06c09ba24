#include "app/modules/kres/controllers/kres_auth_controller.h"

#include "app/modules/kres/navigation/kres_nav.h"
#include "platform/reactive/di.h"

QCoro::Task<> KresAuthController::roleCleanup()
{
    if (auto stacks = Di::findShared<KresNavStackController>()) stacks->clearAll();
    co_return;
}
