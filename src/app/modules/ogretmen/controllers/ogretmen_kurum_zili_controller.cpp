/*
 * Loads the latest bell notices and sends status changes for them, reading the list again after
 * each success instead of editing the notice in place.
 */
#include "app/modules/ogretmen/controllers/ogretmen_kurum_zili_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/navigation/ogretmen_page.h"
#include "app/services/api_services/kurum_zili_api_service.h"

void OgretmenKurumZiliController::onInit()
{
    joinRefresh(OgretmenPage::kurumZili);
    spawn(yukle());
}

QCoro::Task<> OgretmenKurumZiliController::yukle()
{
    LoadSource<QList<KurumZiliBildirimi>> kaynak{
        .fetch = [] { return KurumZiliApiService::list(kLimit); },
        .decode = &KurumZiliBildirimi::listFromData,
        .failMessage = QStringLiteral("Kurum zili bildirimleri yüklenemedi"),
    };
    co_await load(kayitlar, std::move(kaynak), true);
}

QCoro::Task<bool> OgretmenKurumZiliController::durumGuncelle(qint64 id, QString durum)
{
    auto self = keepAlive();
    // The guard is keyed by the notice: a second tap on the same one returns false without a
    // request, while another notice can still be changed.
    auto running = durumlar.begin(id);
    if (!running)
        co_return false;
    const ApiResponse r = co_await KurumZiliApiService::durumGuncelle(int(id), durum);
    // After a close neither toast nor reload follows, and the result is false even if the backend
    // stored the change.
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Durum güncellenemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    co_await yukle();
    co_return true;
}
