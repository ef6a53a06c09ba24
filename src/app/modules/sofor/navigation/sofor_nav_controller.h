#pragma once
// The current page of the driver shell. Every change is reported to usage tracking as
// "sofor:<page>" (the starting page is not).
#include "app/modules/sofor/navigation/sofor_page.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

class SoforNavController : public Controller {
public:
    explicit SoforNavController(SoforPage initial = SoforPage::bugun) : page(initial) {}

    Rx<SoforPage> page;

    SoforPage goTo(SoforPage p)
    {
        page = p;
        return p;
    }
    SoforPage goBugun() { return goTo(SoforPage::bugun); }
    SoforPage goMesajlar() { return goTo(SoforPage::mesajlar); }
    SoforPage goBildirimler() { return goTo(SoforPage::bildirimler); }

protected:
    void onInit() override;
};
