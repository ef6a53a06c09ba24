#pragma once
// The platform's accounts: narrowed by role, active state and a search (350 ms after the last
// keystroke), and switched on or off one at a time. Another filter or search starts the list
// afresh, so an answer or a failure never shows accounts of a choice no longer made.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/modules/admin/controllers/admin_islem_sonucu.h"
#include "app/records/ortak/user_model.h"

#include <QHash>
#include <QTimer>

#include <optional>

struct AdminKullaniciListesi {
    QList<UserModel> kullanicilar;
    qint64 toplam = 0;
};

class AdminUsersController : public PageController {
public:
    AdminUsersController();

    LoadState<AdminKullaniciListesi> liste{[](const AdminKullaniciListesi &l) { return l.kullanicilar.isEmpty(); }};
    Rx<std::optional<QString>> rolFiltre;
    Rx<std::optional<bool>> aktifFiltre;
    // The search the list was last asked for.
    Rx<QString> arama;
    // The search box's text, owned here so it outlives visits of the tab.
    TextEditingController aramaCtrl;
    // One switch at a time for every row and the detail page.
    SaveAction islemde;
    // The active state the backend accepted for each account switched here.
    Rx<QHash<qint64, bool>> onaylananDurum;

    bool filtreAktif() const;

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    void aramaDegisti(const QString &text);
    void rolSec(std::optional<QString> rol);
    void aktifSec(std::optional<bool> aktif);
    void filtreleriSifirla();
    QCoro::Task<AdminIslemSonucu> aktifPasifYap(UserModel user);

    // The account as the backend last accepted it: the listed copy when there is one, else
    // `acilan` with the state a switch here confirmed.
    UserModel guncel(const UserModel &acilan) const;

protected:
    void onInit() override;
    void onClose() override;

private:
    void yenidenBasla();
    QTimer m_aramaTimer;
};
