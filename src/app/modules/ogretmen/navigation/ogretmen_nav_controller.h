#pragma once
// The current page of the teacher shell. Every change is reported to usage tracking as
// "ogretmen:<page>" (the starting page is not); the page's content area re-publishes its
// header and asks the refresh registry for the page's gated refresh.
#include "app/modules/ogretmen/navigation/ogretmen_page.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

class OgretmenNavController : public Controller {
public:
    explicit OgretmenNavController(OgretmenPage initial = OgretmenPage::home) : page(initial) {}

    Rx<OgretmenPage> page;

    // Setting the page that is already current changes nothing and notifies nobody.
    OgretmenPage goTo(OgretmenPage p) { page = p; return p; }
    OgretmenPage goHome() { return goTo(OgretmenPage::home); }
    OgretmenPage goMesajlar() { return goTo(OgretmenPage::mesajlar); }
    OgretmenPage goBildirimler() { return goTo(OgretmenPage::bildirimler); }
    OgretmenPage goSinifim() { return goTo(OgretmenPage::sinifim); }

protected:
    void onInit() override;
};
