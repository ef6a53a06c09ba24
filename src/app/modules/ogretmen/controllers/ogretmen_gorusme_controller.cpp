/*
 * Serves two lists on separate paths: the meetings, loaded when the page opens and again after a
 * successful write, and the children for the proposal form, loaded on demand. yanitla and
 * ogretmenTalep keep the same order: take their own SaveAction, tidy the text, send, stop if the
 * page closed, report the outcome, then reload the meetings. The children need the teacher's class
 * ids first, and a failure there becomes the error of the children list.
 */
#include "app/modules/ogretmen/controllers/ogretmen_gorusme_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/navigation/ogretmen_page.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/gorusmeler_api_service.h"

void OgretmenGorusmeController::onInit()
{
    joinRefresh(OgretmenPage::gorusmelerim);
    spawn(yukle());
}

QList<GorusmeModel> OgretmenGorusmeController::oku(const boost::json::value &data)
{
    QList<GorusmeModel> out;
    const auto *o = &ModelOkuma::dataObject(data);
    const auto *liste = o ? o->if_contains("gorusmeler") : nullptr;
    // A missing or non-array "gorusmeler" reads as no meetings.
    if (!liste || !liste->is_array())
        return out;
    for (const auto &v : liste->get_array()) {
        if (const auto *g = v.if_object())
            out.append(GorusmeModel::fromJson(*g));
    }
    return out;
}

QCoro::Task<> OgretmenGorusmeController::yukle()
{
    LoadSource<QList<GorusmeModel>> kaynak{
        .fetch = [] { return GorusmelerApiService::list(); },
        .decode = &OgretmenGorusmeController::oku,
        .failMessage = QStringLiteral("Görüşmeler yüklenemedi"),
    };
    co_await load(gorusmeler, std::move(kaynak), true);
}

void OgretmenGorusmeController::cocuklariYukle(bool zorla)
{
    // The flag covers a load that is still running or already done; the phase lets a failed one
    // start again even without `zorla`.
    if (!zorla && m_cocukIstendi && cocuklar.peekPhase() != LoadPhase::error)
        return;
    m_cocukIstendi = true;
    // The lambda captures nothing and takes the controller as a parameter: parameters are copied
    // into the coroutine's frame, while captures would live in the lambda object, which is gone
    // once this statement ends. keepAlive then holds the controller over the waits.
    spawn([](OgretmenGorusmeController *self) -> QCoro::Task<> {
        auto keep = self->keepAlive();
        // Only the children of the teacher's own classes, never the whole nursery.
        self->cocuklar.setLoading();
        auto &secim = OgretmenSinifSecimController::shared();
        const std::optional<QList<qint64>> hazir = co_await secim.sinifIdleriniHazirla();
        if (self->isClosed()) co_return;
        if (!hazir) {
            // The class controller's own message is preferred; the general text stands in when it
            // has none.
            self->cocuklar.setError(secim.hata().isEmpty() ? QStringLiteral("Çocuklar yüklenemedi") : secim.hata());
            co_return;
        }
        const QList<qint64> siniflar = *hazir;
        LoadSource<QList<OgretmenCocukSatiri>> kaynak{
            .fetch = [siniflar] { return OgretmenSinifSecimController::siniflarinCocuklari(siniflar); },
            .decode = &OgretmenCocukSatiri::listFromData,
            .failMessage = QStringLiteral("Çocuklar yüklenemedi"),
        };
        co_await self->load(self->cocuklar, std::move(kaynak), true);
    }(this));
}

QCoro::Task<bool> OgretmenGorusmeController::yanitla(qint64 id, QString durum, std::optional<QString> redNedeni)
{
    auto self = keepAlive();
    auto running = yanit.begin();
    if (!running)
        co_return false;
    // A reason of "   " goes out as no reason, while a filled one is sent untrimmed.
    if (redNedeni && redNedeni->trimmed().isEmpty())
        redNedeni.reset();
    const ApiResponse r = co_await GorusmelerApiService::yanitla(int(id), durum, redNedeni);
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Görüşme yanıtlanamadı")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    AppToast::success(QStringLiteral("Görüşme durumu kaydedildi"), {.title = QStringLiteral("Güncellendi")});
    // `running` is still in scope here, so the action stays taken until the list has been read
    // again.
    co_await yukle();
    co_return true;
}

QCoro::Task<bool> OgretmenGorusmeController::ogretmenTalep(Oneri o)
{
    auto self = keepAlive();
    auto running = oneri.begin();
    if (!running)
        co_return false;
    // Trims, and turns blank text into nullopt: " Uyum " is sent as "Uyum", "   " not at all.
    const auto bosDegil = [](const QString &s) -> std::optional<QString> {
        const QString t = s.trimmed();
        return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
    };
    GorusmelerApiService::OgretmenTalepArgs args{
        .cocukId = int(o.cocukId),
        .tarih = o.tarih.toString(QStringLiteral("yyyy-MM-dd")),
        .saat = o.saat,
        .konu = bosDegil(o.konu),
        .mesaj = bosDegil(o.mesaj),
    };
    const ApiResponse r = co_await GorusmelerApiService::ogretmenTalep(std::move(args));
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Gönderilemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    AppToast::success(QStringLiteral("Görüşme daveti gönderildi"), {.title = QStringLiteral("Gönderildi")});
    co_await yukle();
    co_return true;
}
