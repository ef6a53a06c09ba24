#pragma once
#include "app/core/page/page_controller.h"
#include "app/records/ortak/duyuru_models.h"

#include <QCoroTask>

// The participation of one poll, loaded once when the dialog opens and again on retry.
class AnketKatilimController : public PageController {
public:
    explicit AnketKatilimController(int anketId) : _anketId(anketId) {}

    // Never "empty": two empty lists are still an answer, shown on the tabs.
    LoadState<AnketKatilim> katilim{[](const AnketKatilim &) { return false; }};

    QCoro::Task<> reload() override;

protected:
    void onInit() override { spawn(reload()); }

private:
    int _anketId;
};
