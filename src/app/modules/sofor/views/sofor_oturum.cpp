#include "app/modules/sofor/views/sofor_oturum.h"

#include "app/core/network/sync_queue_controller.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "app/modules/sofor/controllers/sofor_surus_controller.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"

namespace {
QCoro::Task<> cikisYap()
{
    {
        // A running trip ends first, and what the queue holds is tried once more.
        const auto surus = SoforSurusController::canli();
        if (surus) co_await surus->oturumKapanirken();
    }
    // Writes the backend has not got yet go with the session: the driver decides, knowing it.
    if (const qsizetype bekleyen = SyncQueueController::pending(); bekleyen > 0) {
        const bool cik = co_await showConfirmDialog(
            AppToast::currentContext(), QStringLiteral("Gönderilmemiş işlemler var"),
            QString::number(bekleyen) + QStringLiteral(" işlem henüz sunucuya ulaşmadı. Çıkış yaparsanız gönderilmeyecek."),
            QStringLiteral("Yine de Çıkış Yap"), true);
        if (!cik) co_return;
    }
    {
        const auto auth = Di::findShared<SoforAuthController>();
        if (auth) co_await auth->logout();
    }
}
} // namespace

void SoforOturum::cikis() { spawnDetached(cikisYap(), QStringLiteral("auth.sofor")); }
