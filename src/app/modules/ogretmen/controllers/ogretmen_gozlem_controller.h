#pragma once
// One child's observation notes and one child's incident records: each controller is keyed by
// the child and shared by the pages of that child.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/gozlem_model.h"
#include "app/records/ortak/olay_model.h"
#include "app/services/api_services/olay_api_service.h"

#include <QCoroTask>

#include <optional>

class OgretmenGozlemController : public PageController {
public:
    explicit OgretmenGozlemController(std::optional<int> cocukId) : cocukId(cocukId) {}

    const std::optional<int> cocukId;
    LoadState<QList<GozlemNotu>> notlar;
    SaveAction kaydetme;
    SaveAction silme;

    QCoro::Task<> yukle();
    QCoro::Task<bool> kaydet(std::optional<int> id, QString kategori, QString not_, QString tarih);
    // True when deleted; a failure leaves the list as it was.
    QCoro::Task<bool> sil(qint64 id);
    QCoro::Task<> reload() override { return yukle(); }

    static QString tagOf(std::optional<int> cocukId);

protected:
    void onInit() override { spawn(yukle()); }
};

class OgretmenOlayController : public PageController {
public:
    explicit OgretmenOlayController(std::optional<int> cocukId) : cocukId(cocukId) {}

    const std::optional<int> cocukId;
    LoadState<QList<OlayKaydi>> kayitlar;
    SaveAction kaydetme;
    SaveAction silme;

    QCoro::Task<> yukle();
    // `args.cocukId` is this controller's child.
    QCoro::Task<bool> kaydet(OlayApiService::KaydetArgs args);
    QCoro::Task<bool> sil(qint64 id);
    QCoro::Task<> reload() override { return yukle(); }

    static QString tagOf(std::optional<int> cocukId);

protected:
    void onInit() override { spawn(yukle()); }
};
