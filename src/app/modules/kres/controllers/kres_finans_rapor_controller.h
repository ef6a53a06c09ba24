#pragma once
// The month's finance summary with the year's monthly trend and the month's categories.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/records/kres/finans_ozet_model.h"
#include "platform/reactive/rx.h"

#include <QDate>

#include <tuple>

class KresFinansRaporController : public PageController {
public:
    // The summary of the chosen month; back to a first load when the month changes, so another
    // month's figures never stand under this one.
    LoadState<FinansOzet> ozet{[](const FinansOzet &) { return false; }};
    Rx<int> yil{QDate::currentDate().year()};
    Rx<int> ay{QDate::currentDate().month()};

    static qint64 kresId();

    using PageController::load;
    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }
    void setDonem(int ay, int yil);

protected:
    void onInit() override { spawn(load()); }

private:
    LoadScope<std::tuple<qint64, int, int>> m_kapsam;
};
