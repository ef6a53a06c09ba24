#include "app/modules/admin/controllers/admin_dashboard_controller.h"

#include "app/modules/admin/navigation/admin_page.h"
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
    const AdminOzetSonucu r = co_await AdminApiService::ozet();
    if (!ticket) co_return;
    if (r.ok && r.ozet)
        ozet.setValue(*r.ozet);
    else
        ozet.setError(r.hata);
}
