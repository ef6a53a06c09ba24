#pragma once
// Early warnings: which children the backend rates at risk of leaving, of overdue payments and
// of frequent absence, with the totals. A failed reload keeps the last report and says it is
// not up to date.
#include "app/core/page/page_controller.h"
#include "app/services/api_services/kres_erken_uyari_api_service.h"

class KresErkenUyariController : public PageController {
public:
    LoadState<ErkenUyari> veri{[](const ErkenUyari &) { return false; }};

    // "₺" and the whole lira (halves away from zero) grouped by ".": 1234.5 → ₺1.235, -50 → -₺50.
    static QString tutar(double lira);
    // The risk rows are listed; "Risk sinyali yok" only when none is and every count is 0.
    static bool riskYok(const ErkenUyari &u);
    // The report on screen did not come from the last load, which failed.
    bool eskimis() const { return veri.hasValue() && !veri.error().isEmpty(); }

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }

protected:
    void onInit() override;
};
