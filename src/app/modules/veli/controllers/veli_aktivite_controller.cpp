/*
 * Loads the activities awaiting consent for the active child and sends the parent's decision on
 * each. The load scope remembers which child the list belongs to, and both loading and deciding
 * check against it. A decision changes the list before the request goes out; a refusal restores
 * the saved record, and a success drops the child's cached list. Decisions on different activities
 * can run side by side, as each has its own write state.
 */
#include "app/modules/veli/controllers/veli_aktivite_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/aktiviteler_api_service.h"
#include "app/services/cache_service.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

QList<AktiviteModel> oku(const boost::json::value &data)
{
    const auto *o = &ModelOkuma::dataObject(data);
    return o ? ModelOkuma::lenientRecordList<AktiviteModel>(*o, "aktiviteler") : QList<AktiviteModel>{};
}

} // namespace

AktiviteIzinDurum VeliAktivitelerController::durumOf(const QString &kod)
{
    if (kod == QLatin1String("onaylandi"))
        return AktiviteIzinDurum::onaylandi;
    if (kod == QLatin1String("reddedildi"))
        return AktiviteIzinDurum::reddedildi;
    // Any other code, an empty or unknown one included, counts as pending.
    return AktiviteIzinDurum::beklemede;
}

QList<AktiviteModel> VeliAktivitelerController::sirali(QList<AktiviteModel> l)
{
    // A pending activity on 20 May comes before an approved one on 3 May, because dates are
    // compared only within the same group. The stable sort keeps the incoming order of activities
    // that share a date.
    std::stable_sort(l.begin(), l.end(), [](const AktiviteModel &a, const AktiviteModel &b) {
        const bool ab = a.izinDurum() == AktiviteIzinDurum::beklemede, bb = b.izinDurum() == AktiviteIzinDurum::beklemede;
        if (ab != bb)
            return ab;
        return a.tarih() < b.tarih();
    });
    return l;
}

QString VeliAktivitelerController::ucretMetni(double ucret)
{
    // Whole amounts lose their decimals: 150.0 gives "150", while 149.5 gives "149.50".
    if (std::floor(ucret) == ucret)
        return QString::number(qint64(ucret));
    return QString::number(ucret, 'f', 2);
}

void VeliAktivitelerController::onInit()
{
    joinRefresh(VeliPage::aktiviteIzinleri);
    own(VeliAktifCocuk::listen([this] { reloadWhenShown(); }));
    spawn(yukle());
}

QCoro::Task<> VeliAktivitelerController::reload()
{
    co_await yukle(true);
}

QCoro::Task<> VeliAktivitelerController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    // Another child: the previous child's activities leave the screen at once.
    _kapsam.enter(cocuk, aktiviteler);
    if (!cocuk) {
        // Without a child the list is set to empty only if cocukYok() says so; otherwise the state
        // stays as that call left it.
        if (!VeliAktifCocuk::cocukYok(aktiviteler))
            co_return;
        aktiviteler.setValue({});
        co_return;
    }
    LoadSource<QList<AktiviteModel>> kaynak{
        .fetch = [id = int(*cocuk)] { return AktivitelerApiService::list(id); },
        .decode = &oku,
        .cacheKey = cacheKey(*cocuk),
        .ttl = std::chrono::seconds(600),
        .failMessage = QStringLiteral("Aktiviteler yüklenemedi"),
    };
    const bool geldi = co_await load(aktiviteler, std::move(kaynak), forceRefresh);
    if (isClosed())
        co_return;
    // The child is compared again after the wait, so a failure for a child no longer active raises
    // no message over another child's list.
    if (geldi && forceRefresh && !aktiviteler.error().isEmpty() && VeliAktifCocuk::id() == cocuk)
        AppToast::error(aktiviteler.error(), {.title = QStringLiteral("Aktiviteler yenilenemedi")});
}

QCoro::Task<bool> VeliAktivitelerController::kararVer(qint64 cocukId, qint64 aktiviteId, QString kod)
{
    auto self = keepAlive();
    if (cocukId <= 0) {
        AppToast::error(QStringLiteral("Önce bir çocuk seçin"), {.title = QStringLiteral("Karar verilemedi")});
        co_return false;
    }
    // A second decision on the same activity while the first is being sent ends here and returns
    // false.
    auto running = kararlar.begin(aktiviteId);
    if (!running)
        co_return false;
    // The list on screen may belong to another child by now (the active child changed while
    // the decision was being confirmed): the decision still goes for the card's child, and only
    // that child's list is changed at once.
    const auto listeninMi = [this, cocukId] { return _kapsam.is(cocukId) && aktiviteler.hasValue(); };
    const auto bul = [this, aktiviteId]() -> qsizetype {
        if (!aktiviteler.hasValue())
            return -1;
        const QList<AktiviteModel> &l = aktiviteler.value();
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l[i].id() == aktiviteId)
                return i;
        return -1;
    };
    // Stays empty when the list on screen is another child's. The request is still sent, but there
    // is then nothing to restore after a refusal.
    std::optional<AktiviteModel> eski;
    if (listeninMi()) {
        const qsizetype i = bul();
        // A decision for the child on screen is for one of its activities.
        if (i < 0)
            co_return false;
        eski = aktiviteler.value()[i];
        QList<AktiviteModel> l = aktiviteler.value();
        // The local time stands in as the decision time until the list is loaded again.
        l[i] = eski->copyWith(durumOf(kod), QDateTime::currentDateTime());
        aktiviteler.setValue(l);
    } else if (_kapsam.is(cocukId)) {
        // This child's list is not on screen (still loading, or failed): nothing to decide on.
        co_return false;
    }
    ApiResponse r;
    try {
        r = co_await AktivitelerApiService::kararVer(int(aktiviteId), int(cocukId), kod);
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    running.finish();
    if (!r.success) {
        // Back to what it was, unless the list now belongs to another child.
        if (eski && listeninMi()) {
            // Searched again by id, because a reload during the request may have changed the order
            // or dropped the activity.
            if (const qsizetype j = bul(); j >= 0) {
                QList<AktiviteModel> l = aktiviteler.value();
                l[j] = *eski;
                aktiviteler.setValue(l);
            }
        }
        AppToast::error(r.message.isEmpty() ? QStringLiteral("İşlem tamamlanamadı") : r.message,
                        {.title = QStringLiteral("Karar kaydedilemedi")});
        co_return false;
    }
    // The cached copy still holds the state before the decision. Removing it makes the next load
    // fetch the list instead of bringing that state back for up to ten minutes.
    CacheService::remove(cacheKey(cocukId));
    co_return true;
}
