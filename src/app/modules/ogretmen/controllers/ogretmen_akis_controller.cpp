#include "app/modules/ogretmen/controllers/ogretmen_akis_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/services/api_services/akis_api_service.h"

#include <chrono>

void OgretmenAkisController::onInit()
{
    auto &secim = OgretmenSinifSecimController::shared();
    if (const auto s = secim.secili.peek())
        seciliSinifId = int(*s);
    own(secim.secili.listen([this](const std::optional<qint64> &s) {
        const std::optional<int> yeni = s ? std::optional<int>(int(*s)) : std::nullopt;
        if (yeni != seciliSinifId.peek())
            seciliSinifId = yeni;
    }));
    spawn(yukle());
    own(seciliSinifId.listen([this](const std::optional<int> &) {
        // The posts of the class left behind go at once, with every load asked for them; the
        // new class's page follows.
        akis.reset();
        spawn(yukle());
    }));
}

QString OgretmenAkisController::_cacheKey() const
{
    const auto s = seciliSinifId.peek();
    return QStringLiteral("akis:ogretmen:sinif=") + (s ? QString::number(*s) : QStringLiteral("tum")) + QStringLiteral(":p1");
}

QCoro::Task<> OgretmenAkisController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    if (!seciliSinifId.peek()) {
        // No class yet: the teacher's classes first. A list that cannot be read is the feed's
        // error, never a feed of the whole nursery.
        auto &secim = OgretmenSinifSecimController::shared();
        auto secimSelf = secim.keepAlive();
        const std::optional<QList<qint64>> hazir = co_await secim.sinifIdleriniHazirla();
        if (isClosed() || seciliSinifId.peek())
            co_return;   // the choice arrived and its listener loads it
        if (!hazir) {
            akis.first.setError(secim.hata());
            co_return;
        }
        // No class of the teacher's: an empty feed, never the nursery's.
        akis.first.setValue({});
        co_return;
    }
    const std::optional<int> sinif = seciliSinifId.peek();
    LoadSource<PageOf<AkisModel>> kaynak{
        .fetch = [sinif] { return AkisApiService::list({.sinifId = sinif}); },
        .decode = &AkisSayfasi::sayfa,
        .cacheKey = _cacheKey(),
        .ttl = std::chrono::seconds(120),
        .failMessage = QStringLiteral("Akış yüklenemedi"),
    };
    // The newest load of the state wins: a page of a class left behind never lands.
    const bool geldi = co_await load(akis.first, std::move(kaynak), forceRefresh);
    if (!geldi && akis.first.peekPhase() == LoadPhase::error)
        AppToast::error(akis.first.error(), {.title = QStringLiteral("Hata")});
}

QCoro::Task<> OgretmenAkisController::dahaFazlaYukle()
{
    if (!akis.canLoadMore() || akis.peekItems().isEmpty())
        co_return;
    auto self = keepAlive();
    AkisApiService::ListArgs args;
    args.sinifId = seciliSinifId.peek();
    args.once = int(akis.peekItems().last().id());
    LoadSource<PageOf<AkisModel>> kaynak{
        .fetch = [args] { return AkisApiService::list(args); },
        .decode = &AkisSayfasi::sayfa,
        .failMessage = QStringLiteral("Daha fazla paylaşım yüklenemedi"),
    };
    co_await load(akis.next, std::move(kaynak));
}
