#pragma once
// One child's page for the teacher: the parents, the people allowed to pick the child up and
// today's temporary pick-up permissions, each a read of its own with its own retry. Pages of
// the same child share one controller.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ogretmen/ogretmen_veli_satiri.h"
#include "app/records/ortak/teslim_izin_model.h"
#include "app/records/ortak/teslim_yetkili_model.h"

#include <QCoroTask>

#include <optional>

class OgretmenCocukDetayController : public PageController {
public:
    explicit OgretmenCocukDetayController(std::optional<int> cocukId) : cocukId(cocukId) {}

    const std::optional<int> cocukId;
    LoadState<QList<OgretmenVeliSatiri>> veliler;
    LoadState<QList<TeslimYetkili>> yetkililer;
    // Only the permissions valid today and not withdrawn.
    LoadState<QList<TeslimIzin>> izinler;
    // "Veliye Mesaj" while the chat is being opened.
    SaveAction mesaj;

    QCoro::Task<> velileriYukle();
    QCoro::Task<> yetkilileriYukle();
    QCoro::Task<> izinleriYukle();
    QCoro::Task<> reload() override;

protected:
    void onInit() override;
};
