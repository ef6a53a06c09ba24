/*
 * Loads the requests for the chosen status and settles one of them. Choosing a status stores it
 * and starts yukle, which reads it once at its start. Settling sends the action and then runs
 * yukle again, so the rows come from the server under the filter chosen at that moment.
 */
#include "app/modules/kres/controllers/kres_kvkk_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/services/api_services/kres_yonetim_log_api_service.h"

const QList<QPair<QString, QString>> &KresKvkkController::durumlar()
{
    // The first code is local only: yukle turns it into a request without a status, while the
    // other codes are sent as they stand.
    static const QList<QPair<QString, QString>> list{
        {kTumu, QStringLiteral("Tümü")},
        {QStringLiteral("beklemede"), QStringLiteral("Beklemede")},
        {QStringLiteral("tamamlandi"), QStringLiteral("Tamamlandı")},
        {QStringLiteral("reddedildi"), QStringLiteral("Reddedildi")},
        {QStringLiteral("iptal"), QStringLiteral("İptal")},
    };
    return list;
}

QList<KvkkTalepModel> KresKvkkController::talepleriOku(const boost::json::value &data)
{
    QList<KvkkTalepModel> out;
    for (const boost::json::object &o : KayitJson::liste(data, {"talepler"})) out.append(KvkkTalepModel::fromJson(o));
    return out;
}

void KresKvkkController::onInit() { spawn(yukle()); }

QCoro::Task<> KresKvkkController::yukle()
{
    const QString kod = durum.peek();
    // The same copy of the status opens the scope and builds the request, so both agree even if
    // the user picks another status during the wait.
    m_kapsam.enter(kod, talepler);
    const std::optional<QString> filtre = kod == kTumu ? std::nullopt : std::optional<QString>(kod);
    LoadSource<QList<KvkkTalepModel>> source{.fetch = [filtre] { return KresYonetimLogApiService::kvkkList(filtre); },
                             .decode = &talepleriOku,
                             .failMessage = QStringLiteral("KVKK talepleri yüklenemedi")};
    co_await load(talepler, std::move(source));
}

void KresKvkkController::durumSec(const QString &kod)
{
    // Pressing the active status again sends nothing; asking for the same rows anew goes through
    // reload.
    if (kod == durum.peek()) return;
    durum = kod;
    spawn(yukle());
}

QCoro::Task<bool> KresKvkkController::isle(qint64 talepId, QString islem)
{
    auto self = keepAlive();
    // Completing is irreversible: a second press while one runs is not sent.
    auto running = isleme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await KresYonetimLogApiService::kvkkIsle(int(talepId), islem);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("İşlem gerçekleştirilemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    co_await yukle();
    // The server has already taken the action here, so closing during the reload still gives true,
    // only without the toast.
    if (isClosed()) co_return true;
    AppToast::success(islem == QLatin1String("tamamla") ? QStringLiteral("Silme talebi tamamlandı.")
                                                        : QStringLiteral("Silme talebi iptal edildi, çocuk yeniden aktif."),
                      {.title = QStringLiteral("KVKK")});
    co_return true;
}
