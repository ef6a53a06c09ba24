/*
 * Loads the home page's summary when the page opens and again on reload, and treats an answer that
 * cannot be read like a refused one.
 */
#include "app/modules/admin/controllers/admin_dashboard_controller.h"

#include "app/modules/admin/navigation/admin_page.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/admin_api_service.h"

void AdminDashboardController::onInit()
{
    joinRefresh(AdminPage::home);
    spawn(yukle());
}

QCoro::Task<> AdminDashboardController::yukle()
{
    auto self = keepAlive();
    const LoadTicket ticket = ozet.begin([this] { return !isClosed(); });
    ozet.setLoading();
    AdminOzetSonucu r;
    try {
        r = co_await AdminApiService::ozet();
    } catch (const ModelHatasi &) {
        // A summary that cannot be read is a failed load, not a skeleton left forever.
        r.ok = false;
        r.hata = QStringLiteral("Veriler alınamadı");
    }
    // Tested after the catch, so an outdated load or a closed page gets neither a value nor an
    // error.
    if (!ticket) co_return;
    // Success without a summary also counts as a failure, so `*r.ozet` is read only when it is
    // there.
    if (r.ok && r.ozet)
        ozet.setValue(*r.ozet);
    else
        ozet.setError(r.hata);
}
