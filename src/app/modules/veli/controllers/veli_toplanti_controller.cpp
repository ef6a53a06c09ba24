/*
 * Each load runs through yenile(), which gives the list's load state a source to fetch from, oku()
 * as the decoder and a cache key; onInit() runs it plain, reload() with a forced refresh. A reply
 * works ahead of the backend: rsvpVer() keeps a copy of the meeting, swaps in the changed one with
 * yerineKoy(), and swaps the copy back if the call fails.
 */
#include "app/modules/veli/controllers/veli_toplanti_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/services/api_services/toplanti_api_service.h"
#include "app/services/cache_service.h"

#include <algorithm>

VeliToplantiBolumleri VeliToplantiBolumleri::ayir(const QList<Toplanti> &toplantilar, const QDateTime &simdi)
{
    VeliToplantiBolumleri b;
    // One `simdi` is used for the whole list, so each meeting lands in exactly one of the two
    // lists.
    for (const Toplanti &t : toplantilar)
        (t.gecmis(simdi) ? b.gecmis : b.yaklasan).append(t);
    // The stable sort keeps meetings with equal date text in the order they came in.
    std::stable_sort(b.yaklasan.begin(), b.yaklasan.end(), [](const Toplanti &x, const Toplanti &y) { return x.tarih() < y.tarih(); });
    std::stable_sort(b.gecmis.begin(), b.gecmis.end(), [](const Toplanti &x, const Toplanti &y) { return x.tarih() > y.tarih(); });
    return b;
}

QList<Toplanti> VeliToplantiController::oku(const boost::json::value &data)
{
    const auto *o = &ModelOkuma::dataObject(data);
    return o ? ModelOkuma::lenientRecordList<Toplanti>(*o, "toplantilar") : QList<Toplanti>{};
}

void VeliToplantiController::onInit()
{
    joinRefresh(VeliPage::toplantilar);
    spawn(yenile());
}

QCoro::Task<> VeliToplantiController::reload()
{
    co_await yenile(true);
}

QCoro::Task<> VeliToplantiController::yenile(bool forceRefresh)
{
    // Holds the controller while the coroutine is suspended; a page closed meanwhile is caught by
    // isClosed() below.
    auto self = keepAlive();
    LoadSource<QList<Toplanti>> kaynak{
        .fetch = [] { return ToplantiApiService::list(); },
        .decode = &VeliToplantiController::oku,
        .cacheKey = QString::fromLatin1(kCacheKey),
        .ttl = std::chrono::seconds(600),
        .failMessage = QStringLiteral("Toplantılar yüklenemedi"),
    };
    const bool yuklendi = co_await load(toplantilar, std::move(kaynak), forceRefresh);
    if (isClosed())
        co_return;
    // A refresh the parent asked for says why it failed; the list shown stays.
    const QString hata = toplantilar.peekPhase() == LoadPhase::error ? QString() : toplantilar.error();
    // When there is no list to show, the phase is error and `hata` stays empty, so the failure is
    // told by the page itself and not a second time as a toast.
    if (!yuklendi && forceRefresh && !hata.isEmpty())
        AppToast::error(hata, {.title = QStringLiteral("Toplantılar yenilenemedi")});
}

void VeliToplantiController::yerineKoy(const Toplanti &kayit)
{
    if (!toplantilar.hasValue())
        return;
    QList<Toplanti> liste = toplantilar.valueOr().value_or(QList<Toplanti>{});
    const auto it = std::find_if(liste.begin(), liste.end(), [&](const Toplanti &t) { return t.id() == kayit.id(); });
    // A refresh may have dropped the meeting while its reply was on its way; then the list is left
    // alone.
    if (it == liste.end())
        return;
    *it = kayit;
    toplantilar.setValue(std::move(liste));
}

QCoro::Task<bool> VeliToplantiController::rsvpVer(qint64 id, QString yanit)
{
    auto self = keepAlive();
    // Empty while a reply for this same id is running. The guard must live to the end of the
    // coroutine, or a second press could start too early.
    auto running = rsvp.begin(id);
    if (!running)
        co_return false;
    std::optional<Toplanti> onceki;
    if (toplantilar.hasValue())
        for (const Toplanti &t : toplantilar.value())
            if (t.id() == id)
                onceki = t;
    // The chosen button shows filled at once.
    if (onceki)
        yerineKoy(onceki->copyWith(yanit));
    ApiResponse r;
    // An exception is turned into a failed response, so it takes the same way back as a refusal.
    try {
        r = co_await ToplantiApiService::rsvp(int(id), yanit);
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        // Back to exactly what was shown before the press, wherever the meeting stands now.
        if (onceki)
            yerineKoy(*onceki);
        AppToast::error(r.messageOr(QStringLiteral("Yanıt kaydedilemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    AppToast::success(yanit == QLatin1String("geliyor") ? QStringLiteral("Katılacağınızı bildirdiniz.")
                                                        : QStringLiteral("Katılmayacağınızı bildirdiniz."));
    // Otherwise a plain load within the 600 seconds could bring back the list with the old reply.
    CacheService::remove(QString::fromLatin1(kCacheKey));
    co_return true;
}
