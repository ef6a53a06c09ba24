/*
 * Loads the early-warning report into `veri` on init and on reload, and offers two helpers that
 * keep no state: one writes an amount as text, the other tells whether a report names no risk.
 */
#include "app/modules/kres/controllers/kres_erken_uyari_controller.h"

#include "app/records/ortak/model_hatasi.h"

#include <cmath>

QString KresErkenUyariController::tutar(double lira)
{
    const qint64 tam = qint64(std::llround(lira));
    QString digits = QString::number(tam < 0 ? -tam : tam);
    // Steps from the right by three and stops before 0, so no dot leads: 1234567 gets one at 4 and
    // then at 1, giving 1.234.567. The sign is already off and is not counted as a digit.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char('.'));
    // The sign comes from the rounded value, so -0.4 shows as ₺0 and not as -₺0.
    return (tam < 0 ? QStringLiteral("-₺") : QStringLiteral("₺")) + digits;
}

bool KresErkenUyariController::riskYok(const ErkenUyari &u)
{
    const ErkenUyariOzet &o = u.ozet();
    return o.churnRiski() == 0 && o.odemeRiski() == 0 && o.devamsizlikRiski() == 0 && u.churn().isEmpty()
           && u.odeme().isEmpty() && u.devamsizlik().isEmpty();
}

void KresErkenUyariController::onInit() { spawn(yukle()); }

QCoro::Task<> KresErkenUyariController::yukle()
{
    auto self = keepAlive();
    LoadSource<ErkenUyari> source{
        .fetch = [] { return KresErkenUyariApiService::yanit(); },
        .decode = [](const boost::json::value &data) {
            const auto *o = data.if_object();
            if (!o) throw ModelHatasi("data", "not an object");
            return ErkenUyari::fromJson(*o);
        },
        .failMessage = QStringLiteral("Erken-uyarı verileri yüklenemedi"),
    };
    co_await load(veri, std::move(source));
}
