#pragma once
// The current page of the nursery shell. Every change makes the page the refresh registry's
// active key, asks for its gated refresh and reports "kres:<page>" to usage tracking.
#include "app/modules/kres/navigation/kres_page.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

class KresNavController : public Controller {
public:
    explicit KresNavController(KresPage initial = KresPage::home) : current(initial) {}

    Rx<KresPage> current;

    // Setting the page that is already current changes nothing and notifies nobody.
    void goTo(KresPage page) { current = page; }
    KresPage goHome() { goTo(KresPage::home); return KresPage::home; }
    KresPage goCocuklar() { goTo(KresPage::cocuklar); return KresPage::cocuklar; }
    KresPage goMesajlar() { goTo(KresPage::mesajlar); return KresPage::mesajlar; }
    KresPage goBildirimler() { goTo(KresPage::bildirimler); return KresPage::bildirimler; }

protected:
    void onInit() override;
};
