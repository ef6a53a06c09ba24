#pragma once
// The one notification-centre state of the run: the signed-in user's notifications of the
// selected category, page after page, the unread counts (polled every 60 s so every role's
// bell stays current) and the delivery preferences. Registered permanently by its first user
// (instance()); a logout empties it and the poll goes on, sending nothing without a token.
#include "app/core/page/page_controller.h"
#include "app/core/page/paged_state.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/bildirim_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class BildirimController : public PageController {
public:
    // The notifications of the selected category, page after page. A failed first page is an
    // error with a retry, never "no notifications"; a failed refresh keeps the list shown; a
    // failed further page is an error at the list end, asked again by its retry.
    PagedState<Bildirim> bildirimler{true};
    Rx<qint64> okunmamis{0};
    RxMap<QString, qint64> kategoriSayilari;
    RxMap<QString, BildirimTercih> tercihler;
    Rx<std::optional<BildirimKategori>> seciliKategori;
    SaveAction hepsiniOkuma;
    SaveAction hepsiniSilme;

    // The registered controller, or a new one registered permanently.
    static BildirimController &instance();
    static std::shared_ptr<BildirimController> instanceShared();

    QCoro::Task<> sayimYenile();
    QCoro::Task<> ilkYukle();
    QCoro::Task<> reload() override { co_await ilkYukle(); }
    QCoro::Task<> dahaCokYukle();
    QCoro::Task<> kategoriDegistir(std::optional<BildirimKategori> kategori);
    // Each change is shown at once; false when the backend refused it, and then the change is
    // taken back (a failure is never left looking like a success): the rows only on the list
    // they left, the counts only in the session they belong to.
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
};
