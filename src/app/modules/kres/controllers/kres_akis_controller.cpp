/*
 * Fetches the feed one page at a time, using the id of the last post held as the cursor for the
 * next page. yukle fills the first half of the shared paged state and dahaFazlaYukle the second,
 * so a first page with at least one post must be there before more can be requested.
 */
#include "app/modules/kres/controllers/kres_akis_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/services/api_services/akis_api_service.h"

#include <chrono>

void KresAkisController::onInit()
{
    spawn(yukle());
}

QCoro::Task<> KresAkisController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    LoadSource<PageOf<AkisModel>> kaynak{
        .fetch = [] { return AkisApiService::list(); },
        .decode = &AkisSayfasi::sayfa,
        .cacheKey = QString::fromLatin1(kCacheKey),
        .ttl = std::chrono::seconds(120),
        .failMessage = QStringLiteral("Akış yüklenemedi"),
    };
    const bool geldi = co_await load(akis.first, std::move(kaynak), forceRefresh);
    // Only a failure with nothing to show is reported; a failed refresh over cached posts is silent.
    if (!geldi && akis.first.peekPhase() == LoadPhase::error)
        AppToast::error(akis.first.error(), {.title = QStringLiteral("Hata")});
}

QCoro::Task<> KresAkisController::reload()
{
    co_await yukle();
}

QCoro::Task<> KresAkisController::dahaFazlaYukle()
{
    // An empty list has no last post to ask after, and last() must not be called on one.
    if (!akis.canLoadMore() || akis.peekItems().isEmpty())
        co_return;
    auto self = keepAlive();
    const int once = int(akis.peekItems().last().id());
    LoadSource<PageOf<AkisModel>> kaynak{
        .fetch = [once] { return AkisApiService::list({.once = once}); },
        .decode = &AkisSayfasi::sayfa,
        .failMessage = QStringLiteral("Daha fazla paylaşım yüklenemedi"),
    };
    co_await load(akis.next, std::move(kaynak));
}
