#include "app/modules/ortak/controllers/akis_yorum_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/akis_api_service.h"

AkisYorumController::AkisYorumController(qint64 akisId, Ayarlar ayarlar)
    : m_akisId(akisId), m_ayarlar(std::move(ayarlar))
{
}

void AkisYorumController::onInit()
{
    spawn(reload());
}

QList<AkisYorumModel> AkisYorumController::yorumlarOf(const boost::json::value &data)
{
    QList<AkisYorumModel> out;
    const auto *o = &ModelOkuma::dataObject(data);
    const auto *liste = o ? o->if_contains("yorumlar") : nullptr;
    if (!liste || !liste->is_array())
        return out;
    for (const auto &v : liste->get_array())
        if (const auto *y = v.if_object())
            out.append(AkisYorumModel::fromJson(*y));
    return out;
}

QCoro::Task<> AkisYorumController::reload()
{
    const int id = int(m_akisId);
    LoadSource<QList<AkisYorumModel>> kaynak{
        .fetch = [id] { return AkisApiService::yorumList(id); },
        .decode = &AkisYorumController::yorumlarOf,
        .failMessage = QStringLiteral("Yorumlar yüklenemedi"),
    };
    co_await load(yorumlar, std::move(kaynak));
}

QCoro::Task<bool> AkisYorumController::gonder(QString metin)
{
    auto self = keepAlive();
    const QString yazi = metin.trimmed();
    if (yazi.isEmpty() || isClosed())
        co_return false;
    auto running = gonderme.begin();
    if (!running)
        co_return false;
    ApiResponse r;
    try {
        r = co_await AkisApiService::yorumEkle(int(m_akisId), yazi);
    } catch (...) {
        r.success = false;
        r.message.clear();
    }
    if (isClosed())
        co_return false;
    running.finish();
    if (!r.success) {
        AppToast::error(r.message.isEmpty() ? m_ayarlar.hataVarsayilan : r.message, {.title = m_ayarlar.hataBasligi});
        co_return false;
    }
    if (m_ayarlar.eklendi)
        m_ayarlar.eklendi();
    if (m_ayarlar.gonderinceYenile) {
        // A load still on its way for the list before this comment loses to this one.
        spawn(reload());
        co_return true;
    }
    const auto *o = r.data.if_object();
    const auto *y = o ? o->if_contains("yorum") : nullptr;
    if (y && y->is_object()) {
        std::optional<AkisYorumModel> yeni;
        try {
            yeni = AkisYorumModel::fromJson(y->get_object());
        } catch (const std::exception &) {
        }
        if (yeni && yorumlar.hasValue()) {
            QList<AkisYorumModel> liste = yorumlar.value();
            liste.append(*yeni);
            // The list shown now with the stored comment added; an older load still on its way
            // would drop it, so it turns stale here.
            (void)yorumlar.begin();
            yorumlar.setValue(std::move(liste));
            co_return true;
        }
    }
    // Nothing to add to (the list never arrived) or nothing readable to add: ask again.
    spawn(reload());
    co_return true;
}
