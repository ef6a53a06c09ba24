/*
 * Turns the backend's compliance codes and ratios into Turkish labels and loads the report they
 * belong to. The label functions are static, work from their arguments alone and end in a fallback
 * text for codes they don't list. yukle() treats an exception from the service as an absent
 * result, and writes the outcome to rapor only while its ticket still holds.
 */
#include "app/modules/kres/controllers/kres_uyumluluk_controller.h"

#include <cmath>

QString KresUyumlulukController::oranYazisi(std::optional<double> oran)
{
    // Infinity has to be stopped here: it equals its own floor and would reach the qint64 cast
    // below.
    if (!oran || !std::isfinite(*oran)) return QStringLiteral("—");
    const double v = *oran;
    // Only an exactly whole value loses its decimal: 7.0 gives "1:7", while 6.96 is rounded to
    // "1:7.0".
    if (v == std::floor(v)) return QStringLiteral("1:") + QString::number(qint64(v));
    return QStringLiteral("1:") + QString::number(v, 'f', 1);
}

QString KresUyumlulukController::belgeEtiketi(const DenetimBelge &belge)
{
    const QString &d = belge.durum();
    if (d == QLatin1String("dolmus")) return QStringLiteral("Süresi doldu");
    if (d == QLatin1String("yaklasan_30") || d == QLatin1String("yaklasan_90")) {
        if (belge.kalanGun()) return QString::number(*belge.kalanGun()) + QStringLiteral(" gün kaldı");
        // Without the count the window is all that is known; "0 gün" would read as today.
        return d == QLatin1String("yaklasan_30") ? QStringLiteral("30 gün içinde doluyor") : QStringLiteral("90 gün içinde doluyor");
    }
    if (d == QLatin1String("gecerli")) return QStringLiteral("Geçerli");
    return QStringLiteral("Tarih girilmemiş");
}

QString KresUyumlulukController::sinifEtiketi(const QString &durum)
{
    if (durum == QLatin1String("ihlal")) return QStringLiteral("İhlal");
    if (durum == QLatin1String("uyari")) return QStringLiteral("Uyarı");
    return QStringLiteral("Uyumlu");
}

QCoro::Task<> KresUyumlulukController::yukle()
{
    auto self = keepAlive();
    // The newest load wins; one that lost, or whose controller closed, changes nothing.
    const LoadTicket ticket = rapor.begin([this] { return !isClosed(); });
    rapor.setLoading();
    std::optional<KresUyumluluk> sonuc;
    try {
        sonuc = co_await KresUyumlulukApiService::getir();
    } catch (const std::exception &) {
        sonuc.reset();
    }
    if (!ticket) co_return;
    if (!sonuc)
        rapor.setError(kHata);
    else
        rapor.setValue(std::move(*sonuc));
}
