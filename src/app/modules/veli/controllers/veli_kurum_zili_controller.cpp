/*
 * Loads the history of bell notices and sends a new one for the active child. gonder() checks the
 * child, takes the sending guard, posts the notice and, once it is accepted, starts a fresh load
 * of the history.
 */
#include "app/modules/veli/controllers/veli_kurum_zili_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/kurum_zili_api_service.h"

QList<VeliZilBildirimi> VeliKurumZiliGecmisController::oku(const boost::json::value &data)
{
    const auto *o = &ModelOkuma::dataObject(data);
    return o ? ModelOkuma::lenientRecordList<VeliZilBildirimi>(*o, "kayitlar") : QList<VeliZilBildirimi>{};
}

QCoro::Task<> VeliKurumZiliGecmisController::yukle()
{
    // No cache key is given and the load is forced, so a notice just sent is not hidden behind an
    // older list.
    LoadSource<QList<VeliZilBildirimi>> kaynak{
        .fetch = [] { return KurumZiliApiService::list(30); },
        .decode = &VeliKurumZiliGecmisController::oku,
        .failMessage = QStringLiteral("Bildirimler yüklenemedi"),
    };
    co_await load(kayitlar, std::move(kaynak), true);
}

QCoro::Task<bool> VeliKurumZiliGecmisController::gonder(QString yon, int etaDakika, QString aciklama, std::optional<QString> foto)
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    if (!cocuk) {
        AppToast::warning(QStringLiteral("Bildirim göndermek için önce bir çocuk seçin."));
        co_return false;
    }
    auto running = gonderme.begin();
    if (!running)
        co_return false;
    // A description of spaces alone counts as none and is sent as nullopt rather than as empty
    // text.
    aciklama = aciklama.trimmed();
    KurumZiliApiService::OlusturArgs args{.cocukId = int(*cocuk),
                                          .yon = yon,
                                          .etaDakika = etaDakika,
                                          .aciklama = aciklama.isEmpty() ? std::nullopt : std::optional<QString>(aciklama),
                                          .fotoPath = foto.value_or(QString())};
    ApiResponse r;
    try {
        r = co_await KurumZiliApiService::olustur(std::move(args));
    } catch (...) {
        // An exception is turned into a failed response, so it ends in the same error toast as a
        // refusal.
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Bildirim gönderilemedi")));
        co_return false;
    }
    AppToast::success(QStringLiteral("Kreş yöneticileri bilgilendirildi."), {.title = QStringLiteral("Bildirim gönderildi")});
    // Started without waiting: the caller gets its true at once, and a history that fails to load
    // does not turn an accepted notice into a failure.
    spawn(yukle());
    co_return true;
}
