/*
 * Loads the active child's feed and keeps it in step with that child, who is read from
 * VeliAktifCocuk at the start of each load. The first page goes through the cache, and older pages
 * are appended by asking for posts after the last id held. Likes and comment counts are written
 * straight into the loaded list, so they show without a reload. Coroutines hold keepAlive() across
 * their waits, and begeniToggle looks its post up again afterwards because the list may have
 * changed.
 */
#include "app/modules/veli/controllers/veli_akis_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/akis_api_service.h"

#include <algorithm>
#include <chrono>

QString VeliAkisController::cacheKey(std::optional<qint64> cocukId)
{
    // Child 7 gives "akis:veli:cocuk=7:p1", and no child gives "akis:veli:cocuk=_:p1". Only the
    // first page is stored under such a key; older pages are loaded without one.
    return QStringLiteral("akis:veli:cocuk=") + (cocukId ? QString::number(*cocukId) : QStringLiteral("_"))
        + QStringLiteral(":p1");
}

void VeliAkisController::onInit()
{
    joinRefresh(VeliPage::gunlukAkis);
    own(VeliAktifCocuk::listen([this] { reloadWhenShown(); }));
    spawn(yukle());
}

QCoro::Task<> VeliAkisController::reload()
{
    co_await yukle();
}

QCoro::Task<> VeliAkisController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    // The flag tells "nothing loaded yet" from "loaded for no child": both leave _cocuk empty, so
    // comparing ids alone would miss the first run without a child.
    if (!_cocukBelli || cocuk != _cocuk) {
        // Another child: nothing of the previous one stays, not even while the new one loads,
        // and every load asked for it is dropped.
        _cocukBelli = true;
        _cocuk = cocuk;
        akis.reset();
    }
    if (!cocuk) {
        akis.reset();
        // A children list that could not be read is its failure, not an empty feed.
        if (VeliAktifCocuk::cocukYok(akis.first))
            akis.first.setValue({});
        co_return;
    }
    LoadSource<PageOf<AkisModel>> kaynak{
        .fetch = [id = int(*cocuk)] { return AkisApiService::list({.cocukId = id, .limit = 20}); },
        .decode = &AkisSayfasi::sayfa,
        .cacheKey = cacheKey(cocuk),
        .ttl = std::chrono::seconds(120),
        .failMessage = QStringLiteral("Akış yüklenemedi"),
    };
    const bool geldi = co_await load(akis.first, std::move(kaynak), forceRefresh);
    // A forced reload that failed over the posts on screen keeps them and says so.
    if (geldi && forceRefresh && !akis.refreshError().isEmpty())
        AppToast::error(akis.refreshError(), {.title = QStringLiteral("Akış yenilenemedi")});
}

QCoro::Task<> VeliAkisController::dahaFazlaYukle()
{
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    // An older page needs a last post to continue from, so an empty list is left to yukle().
    if (!akis.canLoadMore() || akis.peekItems().isEmpty() || !cocuk)
        co_return;
    auto self = keepAlive();
    AkisApiService::ListArgs args{.cocukId = int(*cocuk), .limit = 20, .once = int(akis.peekItems().last().id())};
    LoadSource<PageOf<AkisModel>> kaynak{
        .fetch = [args] { return AkisApiService::list(args); },
        .decode = &AkisSayfasi::sayfa,
        .failMessage = QStringLiteral("Bağlantı kurulamadı"),
    };
    // A page asked for another child's list is dropped: a change of child resets the feed.
    const bool geldi = co_await load(akis.next, std::move(kaynak));
    if (!geldi && !akis.moreError().isEmpty())
        AppToast::error(akis.moreError(), {.title = QStringLiteral("Daha fazla yüklenemedi")});
}

qsizetype VeliAkisController::indexOf(qint64 akisId) const
{
    return akis.indexWhere([akisId](const AkisModel &p) { return p.id() == akisId; });
}

std::optional<AkisModel> VeliAkisController::gonderi(qint64 akisId) const
{
    for (const AkisModel &p : akis.items())
        if (p.id() == akisId)
            return p;
    return std::nullopt;
}

SaveAction &VeliAkisController::begenme(qint64 akisId)
{
    // The entry is created on first request and kept in the map, so a button and the running
    // toggle share one busy state per post.
    std::shared_ptr<SaveAction> &a = _begenmeler[akisId];
    if (!a)
        a = std::make_shared<SaveAction>();
    return *a;
}

QCoro::Task<> VeliAkisController::begeniToggle(qint64 akisId)
{
    auto self = keepAlive();
    const qsizetype i = indexOf(akisId);
    if (i < 0 || isClosed())
        co_return;
    begenme(akisId);
    // A shared pointer of its own keeps the action alive through the wait, whatever happens to the
    // map meanwhile.
    const std::shared_ptr<SaveAction> eylem = _begenmeler.value(akisId);
    auto running = eylem->begin();
    if (!running)
        co_return;
    const AkisModel eski = akis.peekItems()[i];
    const bool simdi = !eski.begendim();
    // Liking a post with 4 likes shows 5 at once. Unliking one whose count is already 0 would give
    // -1, which the clamp holds at 0.
    const qint64 sayi = std::clamp<qint64>(eski.begeniSayisi() + (simdi ? 1 : -1), 0, qint64(1) << 30);
    akis.replace(i, eski.copyWith({.begendim = simdi, .begeniSayisi = sayi}));
    ApiResponse r;
    try {
        r = co_await AkisApiService::begen(int(akisId));
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return;
    // Found again by id, since a reload or another page may have moved or removed the post during
    // the request.
    const qsizetype j = indexOf(akisId);
    if (j < 0)
        co_return;
    // Changes go onto the post as it is now, so a comment counted during the request is not lost
    // by writing the old copy back.
    const AkisModel simdiki = akis.peekItems()[j];
    if (!r.success) {
        akis.replace(j, simdiki.copyWith({.begendim = eski.begendim(), .begeniSayisi = eski.begeniSayisi()}));
        AppToast::error(r.message.isEmpty() ? QStringLiteral("Beğeni kaydedilemedi") : r.message,
                        {.title = QStringLiteral("Beğeni")});
        co_return;
    }
    AkisModel::Changes degisim;
    const auto *o = r.data.if_object();
    const auto *b = o ? o->if_contains("begendim") : nullptr;
    degisim.begendim = b && b->is_bool() && b->get_bool();
    // Without a numeric count in the answer the field stays unset, and the count already shown
    // remains.
    if (const auto *n = o ? o->if_contains("begeni_sayisi") : nullptr; n && n->is_number())
        degisim.begeniSayisi = std::max<qint64>(0, qint64(n->to_number<double>()));
    akis.replace(j, simdiki.copyWith(degisim));
}

void VeliAkisController::yorumSayisiArttir(qint64 akisId)
{
    const qsizetype i = indexOf(akisId);
    if (i < 0)
        return;
    const AkisModel p = akis.peekItems()[i];
    akis.replace(i, p.copyWith({.yorumSayisi = p.yorumSayisi() + 1}));
}
