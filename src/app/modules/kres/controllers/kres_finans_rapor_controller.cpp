/*
 * Loads one month's finance summary for the current kres. load() takes kres, month and year once,
 * enters them as the scope and fetches with those copies; setDonem() writes both values before it
 * starts a single load().
 */
#include "app/modules/kres/controllers/kres_finans_rapor_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/services/api_services/kres_finans_api_service.h"

qint64 KresFinansRaporController::kresId() { return KayitJson::kresId(); }

QCoro::Task<> KresFinansRaporController::load()
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    const int a = ay.peek(), y = yil.peek();
    m_kapsam.enter({kres, a, y}, ozet);
    if (kres == 0) {
        if (!ozet.hasValue()) ozet.setError(KayitJson::kKurumYok);
        co_return;
    }
    LoadSource<FinansOzet> source{
        .fetch = [kres, a, y] { return KresFinansApiService::finansalOzet(int(kres), a, y); },
        .decode = &FinansOzet::fromJson,
        .failMessage = QStringLiteral("Finansal özet yüklenemedi"),
    };
    // Read after enter() and before the wait: a first load that fails leaves its error in ozet
    // alone, and only figures already shown call for a toast.
    const bool shownBefore = ozet.hasValue();
    const bool ok = co_await load(ozet, std::move(source));
    if (!ok && !isClosed() && shownBefore && m_kapsam.is({kres, a, y}) && ozet.peekPhase() != LoadPhase::loading &&
        !ozet.error().isEmpty())
        AppToast::error(ozet.error());
}

void KresFinansRaporController::setDonem(int yeniAy, int yeniYil)
{
    ay = yeniAy;
    yil = yeniYil;
    spawn(load());
}
