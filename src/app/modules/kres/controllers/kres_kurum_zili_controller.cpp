/*
 * Keeps the bell's notices in one load state and sends status changes for single notices. A change
 * the backend accepts is followed by a full reload, so the list shows the backend's rows and not a
 * local edit.
 */
#include "app/modules/kres/controllers/kres_kurum_zili_controller.h"
#include "app/records/ortak/model_okuma.h"

#include "app/core/ui/app_toast.h"
#include "app/services/api_services/kurum_zili_api_service.h"

namespace json = boost::json;

QCoro::Task<> KresKurumZiliController::reload()
{
    auto self = keepAlive();
    LoadSource<QList<KurumZiliBildirim>> src{
        .fetch = [] { return KurumZiliApiService::list(50); },
        .decode = [](const json::value &d) {
            // Entries that are not objects are skipped, and an object without an array under
            // "kayitlar" reads as an empty list.
            QList<KurumZiliBildirim> out;
            const json::value *v = ModelOkuma::dataObject(d).if_contains("kayitlar");
            if (v && v->is_array())
                for (const json::value &e : v->get_array())
                    if (const json::object *row = e.if_object()) out.append(KurumZiliBildirim::fromJson(*row));
            return out;
        },
        .failMessage = QStringLiteral("Bildirimler yüklenemedi"),
    };
    // Taken before the wait: it separates a failed first load, which the page shows as an error,
    // from a failed refresh, which needs the toast.
    const bool hadValue = kayitlar.hasValue();
    const bool ok = co_await load(kayitlar, std::move(src), true);
    // With notices on screen a failed reload keeps them and says so.
    if (!ok && hadValue && !isClosed() && kayitlar.peekPhase() != LoadPhase::loading && !kayitlar.error().isEmpty())
        AppToast::error(kayitlar.error(), {.title = QStringLiteral("Hata")});
}

QCoro::Task<bool> KresKurumZiliController::durumGuncelle(qint64 id, QString durum)
{
    auto self = keepAlive();
    if (id <= 0) co_return false;
    auto running = durumlar.begin(id);
    if (!running) co_return false;
    const ApiResponse r = co_await KurumZiliApiService::durumGuncelle(int(id), durum);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Durum güncellenemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    AppToast::success(durum == QLatin1String("goruldu") ? QStringLiteral("Görüldü olarak işaretlendi") : QStringLiteral("Tamamlandı"));
    // Ended here, not at the end of the method, so the notice's write is over before the list is
    // fetched again.
    running.finish();
    co_await reload();
    co_return true;
}
