#pragma once
// The figures of the management dashboard, read one after the other from four summaries. A
// read that fails keeps the figure it had; a first load that brought no headline figures at
// all is reported as an error (with a retry through yukle), never shown as zeros.
#include "app/core/refresh/gorunurde_tazelenir.h"
#include "app/services/api_services/gelisim_api_service.h"
#include "app/services/api_services/gun_sonu_api_service.h"
#include "app/services/api_services/kres_istatistik_api_service.h"
#include "app/services/api_services/kres_uyumluluk_api_service.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>

#include <optional>

class KresDashboardController : public Controller, public GorunurdeTazelenir {
public:
    Rx<std::optional<KresIstatistikOzet>> ozet;
    Rx<std::optional<GunSonuKresOzet>> gunSonu;
    Rx<std::optional<GelisimTamamlanmaOzet>> gelisim;
    Rx<std::optional<KresUyumluluk>> uyumluluk;
    Rx<bool> yukleniyor{false};
    // Set when a load ended without the institution summary ever having been read.
    Rx<std::optional<QString>> hata;

    static constexpr const char *kHataMesaji = "Gösterge verileri yüklenemedi.";

    QCoro::Task<> yukle();
    QCoro::Task<> tazeleImpl() override;

protected:
    void onInit() override;
    void onClose() override;

private:
    int _yuklemeNo = 0;   // the newest load; an older one's answers are dropped
};
