#pragma once
// The figures of the management dashboard, read one after the other from four summaries. Each
// summary is a LoadState of its own: a read that fails keeps the figure it had (shown on, with
// the message noted), and a first read that fails is that block's error with a retry, never a
// record of zeros.
#include "app/core/page/load_run.h"
#include "app/core/page/page_controller.h"
#include "app/services/api_services/gelisim_api_service.h"
#include "app/services/api_services/gun_sonu_api_service.h"
#include "app/services/api_services/kres_istatistik_api_service.h"
#include "app/services/api_services/kres_uyumluluk_api_service.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>

class KresDashboardController : public PageController {
public:
    // A record that arrived is data even when every figure in it is 0.
    LoadState<KresIstatistikOzet> ozet{[](const KresIstatistikOzet &) { return false; }};
    LoadState<GunSonuKresOzet> gunSonu{[](const GunSonuKresOzet &) { return false; }};
    LoadState<GelisimTamamlanmaOzet> gelisim{[](const GelisimTamamlanmaOzet &) { return false; }};
    LoadState<KresUyumluluk> uyumluluk{[](const KresUyumluluk &) { return false; }};
    // True while one of the four summaries loads (tracked).
    bool yukleniyor() const
    {
        return ozet.isLoading() || gunSonu.isLoading() || gelisim.isLoading() || uyumluluk.isLoading();
    }

    static constexpr const char *kOzetHatasi = "Gösterge verileri yüklenemedi.";

    // One load of the four summaries; the children and pre-registration pages call it after
    // they change what the dashboard counts.
    QCoro::Task<> yukle();
    QCoro::Task<> reload() override;

protected:
    void onInit() override;

private:
    LoadRun _yukleme;   // the newest load; an older one stops at its next step
};
