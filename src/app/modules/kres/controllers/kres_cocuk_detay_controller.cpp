/*
 * Fetches one child's summary and then the observation notes, holding them in separate states so
 * that either can fail while the other stays shown. The route starts at yukle, which stores the
 * child id, awaits the summary and spawns the notes. reload and gozlemYukle take no id and depend
 * on that stored one, so before the first yukle a reload does nothing.
 */
#include "app/modules/kres/controllers/kres_cocuk_detay_controller.h"

#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/gozlem_api_service.h"
#include "app/services/api_services/kres_yonetim_api_service.h"
#include "platform/reactive/di.h"

namespace {

// An answer without its object is a failed load, never "no notes".
QList<GozlemNotu> gozlemCozumle(const boost::json::value &data)
{
    return ModelOkuma::lenientRecordList<GozlemNotu>(ModelOkuma::dataObject(data), "kayitlar");
}

} // namespace

qint64 KresCocukDetayController::kresId()
{
    auto auth = Di::findShared<KresAuthController>();
    if (!auth) return 0;
    const auto user = auth->user.peek();
    return user ? user->kresId().value_or(0) : 0;
}

QCoro::Task<> KresCocukDetayController::reload()
{
    if (_cocukId) co_await yukle(*_cocukId);
}

QCoro::Task<> KresCocukDetayController::yukle(qint64 cocukId)
{
    auto self = keepAlive();
    if (isClosed()) co_return;
    // Stored before the checks below, so a reload after a failed attempt asks for the same child
    // again.
    _cocukId = cocukId;
    const qint64 kurum = kresId();
    // A summary that is already on show stays; the error is set when there is nothing to show
    // instead.
    if (kurum <= 0) {
        if (!ozet.hasValue()) ozet.setError(QStringLiteral("Kurum bilgisi bulunamadı"));
        co_return;
    }
    if (cocukId <= 0) {
        // No child to ask about: a request for id 0 could only fail or answer another record.
        if (!ozet.hasValue()) ozet.setError(QStringLiteral("Çocuk bulunamadı"));
        gozlemler.setValue({});
        co_return;
    }
    LoadSource<CocukOzeti> source{
        .fetch = [kurum, cocukId] { return KresYonetimApiService::cocukOzet(int(kurum), int(cocukId)); },
        .decode = &CocukOzeti::fromJson,
        .failMessage = QStringLiteral("Çocuk bilgileri yüklenemedi"),
    };
    co_await load(ozet, std::move(source));
    if (isClosed()) co_return;
    // Runs even when the summary failed, since its result is not looked at here. The notes use the
    // stored id, so they follow the newest child chosen.
    spawn(gozlemYukle());
}

QCoro::Task<> KresCocukDetayController::gozlemYukle()
{
    auto self = keepAlive();
    if (isClosed()) co_return;
    if (!_cocukId || *_cocukId <= 0) {
        gozlemler.setValue({});
        co_return;
    }
    const qint64 id = *_cocukId;
    LoadSource<QList<GozlemNotu>> source{
        .fetch = [id] { return GozlemApiService::list(int(id)); },
        .decode = &gozlemCozumle,
        .failMessage = QStringLiteral("Gözlemler yüklenemedi"),
    };
    co_await load(gozlemler, std::move(source));
}
