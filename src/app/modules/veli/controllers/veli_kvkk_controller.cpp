/*
 * Reads the list of requests and performs the two writes on it, creating and withdrawing. Both
 * writes follow one path: take the shared guard, call the service, show the server's message or a
 * default text, and reload the list after a success.
 */
#include "app/modules/veli/controllers/veli_kvkk_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/kvkk_api_service.h"

#include <boost/json.hpp>

QList<veli::KvkkTalep> VeliKvkkController::decode(const boost::json::value &data)
{
    const auto *obj = &ModelOkuma::dataObject(data);
    // A row that is no request (ModelHatasi) fails the whole load.
    return obj ? ModelOkuma::lenientRecordList<veli::KvkkTalep>(*obj, "talepler") : QList<veli::KvkkTalep>{};
}

// Carries no cache key, as yukle() forces each load and the list has to show the state after a
// write.
LoadSource<QList<veli::KvkkTalep>> VeliKvkkController::source()
{
    return LoadSource<QList<veli::KvkkTalep>>{
        .fetch = [] { return KvkkApiService::list(); },
        .decode = &VeliKvkkController::decode,
        .failMessage = QStringLiteral("Talepler yüklenemedi"),
    };
}

QCoro::Task<bool> VeliKvkkController::talepOlustur(int cocukId, std::optional<QString> gerekce)
{
    auto self = keepAlive();
    auto running = islem.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await KvkkApiService::talepOlustur(cocukId, gerekce);
    // On a closed page no toast is shown and no list is reloaded, but the caller still learns
    // whether the server took the request.
    if (isClosed()) co_return r.success;
    if (!r.success) {
        AppToast::error(r.message.isEmpty() ? QStringLiteral("Talep gönderilemedi") : r.message);
        co_return false;
    }
    AppToast::success(r.message.isEmpty() ? QStringLiteral("Talebiniz kuruma iletildi") : r.message);
    // Awaited while the guard is still held, so the next write can start only after the list was
    // read again.
    co_await yukle();
    co_return true;
}

QCoro::Task<> VeliKvkkController::iptal(qint64 talepId)
{
    auto self = keepAlive();
    auto running = islem.begin();
    if (!running) co_return;
    const ApiResponse r = co_await KvkkApiService::iptal(int(talepId));
    if (isClosed()) co_return;
    if (r.success) {
        AppToast::success(r.message.isEmpty() ? QStringLiteral("Talep geri çekildi") : r.message);
        co_await yukle();
    } else {
        AppToast::error(r.message.isEmpty() ? QStringLiteral("İşlem başarısız") : r.message);
    }
}
