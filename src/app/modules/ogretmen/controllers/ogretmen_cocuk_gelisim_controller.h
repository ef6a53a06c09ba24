#pragma once
// One child's development reports: listed, saved and deleted through a controller keyed by
// the child and shared by that child's pages, so an edit never goes out under another child.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ogretmen/ogretmen_gelisim_raporu.h"
#include "app/services/api_services/gelisim_api_service.h"

#include <QCoroTask>

#include <optional>

class OgretmenCocukGelisimController : public PageController {
public:
    explicit OgretmenCocukGelisimController(std::optional<int> cocukId) : cocukId(cocukId) {}

    const std::optional<int> cocukId;
    LoadState<QList<OgretmenGelisimRaporu>> raporlar;
    SaveAction kaydetme;
    SaveAction silme;
    SaveAction pdfYukleme;

    QCoro::Task<> yukle();
    // `args.cocukId` is this controller's child.
    QCoro::Task<bool> kaydet(GelisimApiService::KaydetArgs args);
    QCoro::Task<bool> sil(qint64 id);
    // Uploads a picked PDF; its address, or none after the failure was shown.
    QCoro::Task<std::optional<QString>> pdfYukle(QString dosya);
    QCoro::Task<> reload() override { return yukle(); }

    static QString tagOf(std::optional<int> cocukId);

protected:
    void onInit() override { spawn(yukle()); }
};
