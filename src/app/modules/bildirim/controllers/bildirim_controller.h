#pragma once
// The one notification-centre state of the run: the signed-in user's notifications of the
// selected category, page after page, the unread counts (polled every 60 s so every role's
// bell stays current) and the delivery preferences. Registered permanently by its first user
// (instance()); a logout empties it and the poll goes on, sending nothing without a token.
#include "app/modules/ortak/models/bildirim_model.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class BildirimController : public Controller {
public:
    RxList<Bildirim> bildirimler;
    Rx<bool> yukleniyor{false};
    Rx<bool> dahaYukleniyor{false};
    Rx<bool> hasMore{true};
    Rx<qint64> okunmamis{0};
    RxMap<QString, qint64> kategoriSayilari;
    RxMap<QString, BildirimTercih> tercihler;
    Rx<std::optional<BildirimKategori>> seciliKategori;
    // Why the first page of the selected category could not be loaded; empty once one arrived.
    // A failed first page is shown as this error with a retry, never as "no notifications".
    Rx<QString> hata;

    // The registered controller, or a new one registered permanently.
    static BildirimController &instance();
    static std::shared_ptr<BildirimController> instanceShared();

    QCoro::Task<> sayimYenile();
    QCoro::Task<> ilkYukle();
    QCoro::Task<> dahaCokYukle();
    QCoro::Task<> kategoriDegistir(std::optional<BildirimKategori> kategori);
    // Each change is shown at once; false when the backend refused it, and then the change is
    // taken back (a failure is never left looking like a success).
    QCoro::Task<bool> oku(qint64 id);
    QCoro::Task<bool> sil(qint64 id);
    QCoro::Task<bool> hepsiniOku();
    QCoro::Task<bool> hepsiniSil();
    QCoro::Task<> tercihleriYukle();
    QCoro::Task<bool> tercihGuncelle(BildirimKategori kategori, std::optional<bool> push = {},
                                     std::optional<bool> inApp = {});
    void resetForLogout();

    static constexpr int kPollMs = 60000;

protected:
    void onInit() override;

private:
    // Grows with every first-page load, category change and reset: a page that was asked for
    // under an older number belongs to another list and is dropped.
    int _liste = 0;
};
