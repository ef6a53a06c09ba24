#pragma once
// The current page of the parent shell. Every change makes the page the refresh registry's
// active key, asks for its gated refresh and reports "veli:<page>" to usage tracking.
#include "app/modules/veli/navigation/veli_page.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

class VeliNavController : public Controller {
public:
    explicit VeliNavController(VeliPage initial = VeliPage::home) : page(initial) {}

    Rx<VeliPage> page;

    // Setting the page that is already current changes nothing and notifies nobody.
    VeliPage goTo(VeliPage p) { page = p; return p; }
    VeliPage goHome() { return goTo(VeliPage::home); }
    VeliPage goMesajlar() { return goTo(VeliPage::mesajlar); }
    VeliPage goBildirimler() { return goTo(VeliPage::bildirimler); }

protected:
    void onInit() override;
};
