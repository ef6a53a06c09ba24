/*
 * Lists the teacher's requests, sends new ones and withdraws them. Both actions pass a SaveAction
 * first, then wait for the backend, then stop quietly if the controller has closed, and report the
 * outcome with a toast. A new request is followed by a reload of `talepler`, while a withdrawal
 * edits the held list in place.
 */
#include "app/modules/ogretmen/controllers/ogretmen_talep_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/services/api_services/personel_talep_api_service.h"

QCoro::Task<> OgretmenTalepController::yukle()
{
    LoadSource<QList<OgretmenTalep>> kaynak{
        .fetch = [] { return PersonelTalepApiService::list(); },
        .decode = &OgretmenTalep::listFromData,
        .failMessage = QStringLiteral("Talepler yüklenemedi"),
    };
    co_await load(talepler, std::move(kaynak), true);
}

QCoro::Task<bool> OgretmenTalepController::olustur(Yeni yeni)
{
    auto self = keepAlive();
    auto running = gonderme.begin();
    // Nothing is sent and no toast appears when the action cannot begin.
    if (!running)
        co_return false;
    const ApiResponse r = co_await PersonelTalepApiService::olustur(yeni.tip, yeni.baslik, yeni.mesaj, yeni.baslangic, yeni.bitis);
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Talep gönderilemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    AppToast::success(QStringLiteral("Talebiniz kuruma iletildi"), {.title = QStringLiteral("Gönderildi")});
    // The result is true once the backend has accepted the request, whatever becomes of this
    // reload.
    co_await yukle();
    co_return true;
}

QCoro::Task<bool> OgretmenTalepController::iptal(qint64 id)
{
    auto self = keepAlive();
    auto running = geriCekme.begin();
    if (!running)
        co_return false;
    islemdeId = std::optional<qint64>(id);
    const ApiResponse r = co_await PersonelTalepApiService::iptal(int(id));
    // Cleared before the checks below, so success, refusal and closing all leave no request
    // marked.
    islemdeId = std::nullopt;
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Geri çekilemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    // Takes the request out without asking for the list again: withdrawing 7 from 4, 7, 9 leaves
    // 4, 9. A list that holds no value is left alone.
    if (talepler.hasValue()) {
        QList<OgretmenTalep> kalan;
        for (const OgretmenTalep &t : talepler.value())
            if (t.id() != id) kalan.append(t);
        talepler.setValue(std::move(kalan));
    }
    AppToast::success(QStringLiteral("Talebiniz geri çekildi"), {.title = QStringLiteral("Geri çekildi")});
    co_return true;
}
