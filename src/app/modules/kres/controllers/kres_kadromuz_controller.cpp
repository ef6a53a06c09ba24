/*
 * Keeps a staff list in showcase order and sends changes to it one at a time. Reordering shows the
 * new order first and saves it afterwards, while a change to one member is applied on screen only
 * after the backend accepts it. Both drop the cached lists on success without reloading, because
 * `kadro` already holds the result. The counts are worked out from that same list on each call.
 */
#include "app/modules/kres/controllers/kres_kadromuz_controller.h"

#include "app/records/ortak/model_okuma.h"
#include "app/core/ui/app_toast.h"
#include "app/services/api_services/kadromuz_api_service.h"
#include "app/services/cache_service.h"

#include <algorithm>

QList<KadroUyesi> KresKadromuzController::oku(const boost::json::value &data)
{
    QList<KadroUyesi> out;
    const auto *liste = ModelOkuma::dataObject(data).if_contains("kadro");
    // A missing or non-array "kadro" reads as an empty staff list, not as an error.
    if (!liste || !liste->is_array()) return out;
    for (const auto &v : liste->get_array())
        if (const auto *uye = v.if_object()) out.append(KadroUyesi::fromJson(*uye));
    return out;
}

QList<KadroUyesi> KresKadromuzController::tasi(QList<KadroUyesi> list, int eski, int yeni)
{
    if (eski < 0 || eski >= list.size()) return list;
    const KadroUyesi uye = list.takeAt(eski);
    // Taking the member out shifts the later rows up by one, so a downward move needs one less.
    // With A B C D, moving 0 to 3 gives target 2 and the order B C A D; moving 2 to 0 stays 0 and
    // gives C A B D.
    const int hedef = yeni > eski ? yeni - 1 : yeni;
    // The size is read after the removal, so the highest target is the end of the list.
    list.insert(std::clamp(hedef, 0, int(list.size())), uye);
    return list;
}

int KresKadromuzController::say(bool (*pred)(const KadroUyesi &)) const
{
    // Before a list has loaded, every count is 0.
    if (!kadro.hasValue()) return 0;
    int n = 0;
    for (const KadroUyesi &u : kadro.value())
        if (pred(u)) ++n;
    return n;
}

int KresKadromuzController::yoneticiSayisi() const
{
    return say([](const KadroUyesi &u) { return u.role() == QLatin1String("kres"); });
}
int KresKadromuzController::ogretmenSayisi() const
{
    return say([](const KadroUyesi &u) { return u.role() == QLatin1String("ogretmen"); });
}
int KresKadromuzController::gorunenSayisi() const
{
    return say([](const KadroUyesi &u) { return !u.kadromuzGizle(); });
}
int KresKadromuzController::gizliSayisi() const
{
    return say([](const KadroUyesi &u) { return u.kadromuzGizle(); });
}

void KresKadromuzController::cacheBust()
{
    CacheService::remove(kCacheKey);
    CacheService::remove(kOkuyanCacheKey);
}

QCoro::Task<> KresKadromuzController::yukle(bool forceRefresh)
{
    LoadSource<QList<KadroUyesi>> kaynak{
        .fetch = [] { return KadromuzApiService::list(); },
        .decode = &KresKadromuzController::oku,
        .cacheKey = kCacheKey,
        .ttl = kOmur,
        .failMessage = QStringLiteral("Kadro yüklenemedi"),
    };
    co_await load(kadro, std::move(kaynak), forceRefresh);
}

QCoro::Task<bool> KresKadromuzController::sirala(int eski, int yeni)
{
    auto self = keepAlive();
    if (!kadro.hasValue()) co_return false;
    auto running = siralama.begin();
    if (!running) co_return false;
    const QList<KadroUyesi> yeniSira = tasi(kadro.value(), eski, yeni);
    // Shown before the request is sent, so the row stays where it was dropped while the save runs.
    kadro.setValue(yeniSira);
    QList<int> order;
    for (const KadroUyesi &u : yeniSira) order.append(int(u.id()));
    const ApiResponse r = co_await KadromuzApiService::reorder(order);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Sıralama kaydedilemedi")));
        // The backend's order comes back.
        spawn(yukle(true));
        co_return false;
    }
    cacheBust();
    co_return true;
}

QCoro::Task<bool> KresKadromuzController::guncelle(qint64 userId, std::optional<bool> gizle, std::optional<QString> unvan)
{
    auto self = keepAlive();
    // Slots are kept per member, so a running update blocks only another one for the same member.
    auto running = guncellemeler.begin(userId);
    if (!running) co_return false;
    const ApiResponse r = co_await KadromuzApiService::update(int(userId), gizle, unvan);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Güncellenemedi")));
        co_return false;
    }
    if (kadro.hasValue()) {
        // The list is read again after the request, so a reorder made meanwhile is kept; only the
        // matching member is replaced.
        QList<KadroUyesi> list = kadro.value();
        for (KadroUyesi &u : list)
            if (u.id() == userId) {
                u = u.vitrinDegisikligi(gizle, unvan);
                kadro.setValue(list);
                break;
            }
    }
    cacheBust();
    co_return true;
}
