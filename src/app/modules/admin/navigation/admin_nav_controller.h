#pragma once
// The current page of the administrators' shell. Every change makes the page the refresh
// registry's active key, asks for its gated refresh and reports "admin:<page>" to usage
// tracking; the starting page is not reported.
#include "app/modules/admin/navigation/admin_page.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

class AdminNavController : public Controller {
public:
    explicit AdminNavController(AdminPage initial = AdminPage::home) : page(initial) {}

    Rx<AdminPage> page;

    // Setting the page that is already current changes nothing and notifies nobody.
    AdminPage goTo(AdminPage p) { page = p; return p; }
    AdminPage goHome() { return goTo(AdminPage::home); }
    AdminPage goUsers() { return goTo(AdminPage::users); }
    AdminPage goBasvurular() { return goTo(AdminPage::basvurular); }
    AdminPage goDuyurular() { return goTo(AdminPage::duyurular); }
    AdminPage goKvkk() { return goTo(AdminPage::kvkk); }
    AdminPage goAktivite() { return goTo(AdminPage::aktivite); }
    AdminPage goBildirimler() { return goTo(AdminPage::bildirimler); }
    AdminPage goIslemler() { return goTo(AdminPage::islemler); }

protected:
    void onInit() override;
};
