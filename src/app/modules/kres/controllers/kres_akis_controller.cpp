#include "app/modules/kres/controllers/kres_akis_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ortak/models/model_okuma.h"
#include "app/services/api_services/akis_api_service.h"
#include "app/services/api_services/api_base.h"
#include "platform/log/dev_log.h"

#include <chrono>

void KresAkisController::onInit()
{
    // Every value of the first page, cached or fresh, replaces the list.
    own(ilkSayfa.listen([this] { uygula(); }));
    spawn(yukle());
}

void KresAkisController::uygula()
{
    if (!ilkSayfa.hasValue() || ilkSayfa.valueVersion() == _uygulanan)
        return;
    _uygulanan = ilkSayfa.valueVersion();
    ++_listeNo;
    const AkisSayfasi &s = ilkSayfa.value();
    posts.assign(s.posts);
    hasMore = s.hasMore;
}

QCoro::Task<> KresAkisController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    const int no = ++_yukleNo;
    const int nesil = ApiBase::logoutGeneration;
    loading = true;
    LoadSource<AkisSayfasi> kaynak{
        .fetch = [] { return AkisApiService::list(); },
        .decode = &AkisSayfasi::oku,
        .cacheKey = QString::fromLatin1(kCacheKey),
        .ttl = std::chrono::seconds(120),
        .failMessage = QStringLiteral("Akış yüklenemedi"),
    };
    const bool geldi = co_await load(ilkSayfa, std::move(kaynak), forceRefresh);
    if (isClosed() || no != _yukleNo || nesil != ApiBase::logoutGeneration)
        co_return;
    // Only a failure with nothing to show is reported; a failed refresh over cached posts is silent.
    if (!geldi && !ilkSayfa.hasValue() && ilkSayfa.peekPhase() == LoadPhase::error)
        AppToast::error(ilkSayfa.error(), {.title = QStringLiteral("Hata")});
    loading = false;
}

QCoro::Task<> KresAkisController::reload()
{
    co_await yukle();
}

QCoro::Task<> KresAkisController::dahaFazlaYukle()
{
    if (loadingMore.peek() || !hasMore.peek() || posts.peek().isEmpty())
        co_return;
    auto self = keepAlive();
    const int liste = _listeNo;
    const int nesil = ApiBase::logoutGeneration;
    loadingMore = true;
    ApiResponse r;
    try {
        r = co_await AkisApiService::list({.once = int(posts.peek().last().id())});
    } catch (const std::exception &e) {
        r.success = false;
        DevLog::log(QStringLiteral("next page: ") + QString::fromUtf8(e.what()), logName(), 900);
    }
    if (isClosed())
        co_return;
    // A page asked for a list that a new first page has replaced would not follow it.
    if (r.success && liste == _listeNo && nesil == ApiBase::logoutGeneration) {
        try {
            AkisSayfasi s = AkisSayfasi::oku(r.data);
            posts.appendAll(s.posts);
            hasMore = s.hasMore;
        } catch (const std::exception &e) {
            DevLog::log(QStringLiteral("next page: ") + QString::fromUtf8(e.what()), logName(), 900);
        }
    }
    loadingMore = false;
}
