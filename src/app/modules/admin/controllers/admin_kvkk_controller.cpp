/*
 * Loads the deletion requests for the status in `durumFiltre`, which goes along with the request
 * instead of being applied to the rows here. `durumSec` stores a new status, empties the list and
 * starts a load, which picks the stored status up. A decision made in `isle` is followed by a
 * reload under the filter that stands at that time.
 */
#include "app/modules/admin/controllers/admin_kvkk_controller.h"

#include "app/modules/admin/navigation/admin_page.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/kres_yonetim_log_api_service.h"

void AdminKvkkController::onInit()
{
    joinRefresh(AdminPage::kvkk);
    spawn(yukle());
}

QCoro::Task<> AdminKvkkController::yukle()
{
    // Read once and copied into the fetch, so one load asks for one status. Without a filter the
    // request gets no status.
    const std::optional<KvkkDurum> filtre = durumFiltre.peek();
    const std::optional<QString> durum = filtre ? std::optional<QString>(kod(*filtre)) : std::nullopt;
    LoadSource<QList<admin::KvkkTalep>> source{.fetch = [durum] { return KresYonetimLogApiService::kvkkList(durum); },
                             .decode = [](const boost::json::value &data) {
                                 return ModelOkuma::lenientRecordList<admin::KvkkTalep>(ModelOkuma::dataObject(data), "talepler");
                             },
                             .failMessage = QStringLiteral("KVKK talepleri alınamadı")};
    co_await load(talepler, std::move(source));
}

void AdminKvkkController::durumSec(std::optional<KvkkDurum> durum)
{
    // Has to come before `yukle`, which reads the filter as it starts.
    durumFiltre = durum;
    // The rows of the earlier filter are not this one's.
    talepler.reset();
    spawn(yukle());
}

QCoro::Task<AdminIslemSonucu> AdminKvkkController::isle(admin::KvkkTalep talep, QString islem)
{
    auto self = keepAlive();
    auto running = isleme.begin();
    if (!running) co_return AdminIslemSonucu{};
    const ApiResponse r = co_await KresYonetimLogApiService::kvkkIsle(int(talep.id()), islem);
    // On a closed page the result is the empty one, which `yoksayildi` counts as ignored, and no
    // reload is started.
    if (isClosed()) co_return AdminIslemSonucu{};
    if (!r.success) co_return AdminIslemSonucu{r.messageOr(QStringLiteral("İşlem gerçekleştirilemedi")), false};
    const qint64 id = talep.id();
    co_await yukle();
    if (talepler.hasValue() && !talepler.error().isEmpty()) {
        // The reload failed and left the earlier rows: the decided request must not offer its
        // buttons for a second decision.
        QList<admin::KvkkTalep> kalan = talepler.value();
        kalan.removeIf([id](const admin::KvkkTalep &t) { return t.id() == id; });
        talepler.setValue(std::move(kalan));
    }
    // Any code other than "tamamla" gets the cancel text, so a further kind of decision would need
    // its own message here.
    co_return AdminIslemSonucu{islem == QLatin1String("tamamla")
                                   ? QStringLiteral("Silme talebi tamamlandı.")
                                   : QStringLiteral("Silme talebi iptal edildi, çocuk yeniden aktif."),
                               true};
}
