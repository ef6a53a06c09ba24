#pragma once
// The platform summary of the administrators' home page, in one request. A summary once shown
// stays until a later load succeeds; a failed first load is an error with a retry.
#include "app/core/page/page_controller.h"
#include "app/records/admin/dashboard_ozet.h"

class AdminDashboardController : public PageController {
public:
    LoadState<DashboardOzet> ozet{[](const DashboardOzet &) { return false; }};

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }

protected:
    void onInit() override;
};
