/*
 * Holds the parent's children and decides which one is active. A load fills the list state, its
 * listener passes each new value to listeGeldi(), and that picks the active child and, for two or
 * more children, loads the day summaries. The choice is mirrored to the parent's session and
 * stored in the preferences, so a reload finds it again. Health and photo changes are sent first
 * and followed by a forced reload, which brings the new data back along the same path. Logout
 * empties everything but leaves the listeners in place for the next sign-in.
 */
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/network_image.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/services/api_services/cocuklar_api_service.h"
#include "app/services/cache_service.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/di.h"
#include "platform/storage/preferences.h"

#include <QUrl>

#include <boost/json.hpp>

namespace {
const QString kLogName = QStringLiteral("VeliCocuklarimController");
const QString kFail = QStringLiteral("Çocuk listesi yüklenemedi");
} // namespace

QList<CocukRef> VeliCocuklarimController::decodeList(const boost::json::value &data)
{
    QList<CocukRef> out;
    const auto *obj = &ModelOkuma::dataObject(data);
    if (!obj) return out;
    const auto it = obj->find("cocuklar");
    // A missing or differently typed "cocuklar" gives an empty list, and elements that are not
    // objects are skipped, so one bad entry does not cost the others.
    if (it == obj->end() || !it->value().is_array()) return out;
    for (const auto &v : it->value().get_array())
        if (const auto *o = v.if_object()) out.append(std::make_shared<const CocukModel>(CocukModel::fromJson(*o)));
    return out;
}

std::optional<qint64> VeliCocuklarimController::aktifCocukId() const
{
    if (const CocukRef &c = aktifCocuk.peek()) return c->id();
    return std::nullopt;
}

void VeliCocuklarimController::onInit()
{
    joinRefresh(VeliPage::cocuklarim);
    // Every new value of the load state (the cached list, then the fresh one) is one delivery.
    own(liste.listen([this] {
        // The listener also hears changes that bring no new value, such as loading or an error.
        // Comparing versions keeps those from choosing the child and loading the summaries again.
        if (liste.valueVersion() == m_seenVersion || !liste.hasValue()) return;
        m_seenVersion = liste.valueVersion();
        listeGeldi(liste.value());
    }));
    // The active child's id also lives on the parent's session.
    own(aktifCocuk.listen([](const CocukRef &c) {
        if (auto auth = Di::findShared<VeliAuthController>())
            auth->aktifCocukId = c ? std::optional<qint64>(c->id()) : std::nullopt;
    }));
    spawn(yukle(false));
    if (auto auth = Di::findShared<VeliAuthController>()) {
        // The controller outlives logouts: the next user's sign-in loads that parent's children.
        own(auth->user.listen([this](const std::shared_ptr<const UserModel> &u) {
            if (u) spawn(yukle(true));
        }));
    }
}

QCoro::Task<> VeliCocuklarimController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    LoadSource<QList<CocukRef>> source{
        .fetch = [] { return CocuklarApiService::list({}); },
        .decode = &VeliCocuklarimController::decodeList,
        .cacheKey = QString::fromLatin1(kCacheKey),
        .ttl = std::chrono::seconds(600),
        .failMessage = kFail,
    };
    const bool hadValue = liste.hasValue();
    co_await load(liste, std::move(source), forceRefresh);
    if (isClosed()) co_return;
    const QString error = liste.error();
    if (error.isEmpty()) co_return;
    // Logged only when there was no list before and there is none now; with an older list still on
    // screen the failure goes unlogged.
    if (!hadValue && !liste.hasValue())
        DevLog::log(QStringLiteral("cocuklar:list yüklenemedi: ") + error, kLogName);
    if (forceRefresh) AppToast::error(error, {.title = kFail});
}

void VeliCocuklarimController::listeGeldi(const QList<CocukRef> &list)
{
    cocuklar.assign(list);
    _aktifSec();
    // A single child needs no summary request.
    if (list.size() >= 2) spawn(ozetYukle());
}

void VeliCocuklarimController::_aktifSec()
{
    const QList<CocukRef> &list = cocuklar.peek();
    if (list.isEmpty()) {
        aktifCocuk = nullptr;
        return;
    }
    CocukRef chosen;
    // With children 9 and 12 and a stored 12, child 12 is chosen. If 12 is no longer in the list,
    // the first child, 9, becomes active, and the stored id is left as it is.
    if (const auto stored = Preferences::getInt(QString::fromLatin1(kPrefKey))) {
        for (const CocukRef &c : list)
            if (c->id() == *stored) { chosen = c; break; }
    }
    if (!chosen) chosen = list.first();
    // Assigned even when the id is unchanged, so the active child carries the data of the list
    // that has just arrived.
    aktifCocuk = chosen;
}

QCoro::Task<> VeliCocuklarimController::aktifSec(CocukRef cocuk)
{
    if (!cocuk) co_return;
    aktifCocuk = cocuk;
    // Stored so that the next _aktifSec(), run on every delivered list, picks this child again
    // instead of the first.
    Preferences::setInt(QString::fromLatin1(kPrefKey), int(cocuk->id()));
    co_return;
}

bool VeliCocuklarimController::aktifSecId(qint64 id)
{
    // An id outside the loaded list changes nothing and returns false, so the caller can tell that
    // no switch was started.
    for (const CocukRef &c : cocuklar.peek()) {
        if (c->id() == id) {
            spawn(aktifSec(c));
            return true;
        }
    }
    return false;
}

QList<VeliCocukOzet> VeliCocuklarimController::decodeOzet(const boost::json::value &data)
{
    const auto *map = &ModelOkuma::dataObject(data);
    return map ? ModelOkuma::lenientRecordList<VeliCocukOzet>(*map, "ozet") : QList<VeliCocukOzet>{};
}

QCoro::Task<> VeliCocuklarimController::ozetYukle()
{
    auto self = keepAlive();
    LoadSource<QList<VeliCocukOzet>> source{
        .fetch = [] { return CocuklarApiService::veliOzet(); },
        .decode = &VeliCocuklarimController::decodeOzet,
        .failMessage = QStringLiteral("Çocukların günü yüklenemedi"),
    };
    co_await load(ozetler, std::move(source));
}

QCoro::Task<bool> VeliCocuklarimController::saglikGuncelle(Saglik s)
{
    auto self = keepAlive();
    auto running = saglikKaydetme.begin();
    // Returns false while an earlier save is running, without sending this one.
    if (!running) co_return false;
    CocuklarApiService::VeliSaglik body{s.cocukId, s.kanGrubu, s.alerjiler, s.kronik, s.ilaclar, s.acilKisi, s.acilTelefon};
    const ApiResponse r = co_await CocuklarApiService::veliSaglikGuncelle(body);
    if (isClosed()) co_return r.success;
    if (!r.success) {
        AppToast::error(r.message.isEmpty() ? QStringLiteral("Güncellenemedi") : r.message,
                        {.title = QStringLiteral("Sağlık bilgileri")});
        co_return false;
    }
    // Cached child data from before the change is dropped before the reload, so it cannot be read
    // back later.
    CacheService::removePrefix(QStringLiteral("cocuklar:"));
    co_await yukle(true);
    AppToast::success(QStringLiteral("Sağlık ve acil bilgileri güncellendi."));
    co_return true;
}

std::optional<QString> VeliCocuklarimController::fotoOf(qint64 id) const
{
    for (const CocukRef &c : cocuklar.peek())
        if (c->id() == id) return c->fotoUrl();
    return std::nullopt;
}

QCoro::Task<bool> VeliCocuklarimController::fotoGuncelle(int cocukId, QString path)
{
    auto self = keepAlive();
    auto running = fotoYukleme.begin();
    if (!running) co_return false;
    // Taken before the upload, because the reload below replaces the list and the earlier address
    // with it.
    const std::optional<QString> eski = fotoOf(cocukId);
    const ApiResponse r = co_await CocuklarApiService::uploadFoto(cocukId, path);
    if (isClosed()) co_return r.success;
    if (!r.success) {
        AppToast::error(r.message.isEmpty() ? QStringLiteral("Yüklenemedi") : r.message,
                        {.title = QStringLiteral("Fotoğraf güncellenemedi")});
        co_return false;
    }
    CacheService::removePrefix(QStringLiteral("cocuklar:"));
    co_await yukle(true);
    // Both addresses are evicted: the old picture is no longer needed, and if the address stayed
    // the same the image cache would go on showing the earlier photo.
    _imageCacheEvict(eski);
    _imageCacheEvict(fotoOf(cocukId));
    co_return true;
}

void VeliCocuklarimController::_imageCacheEvict(const std::optional<QString> &address)
{
    if (!address || address->isEmpty()) return;
    NetworkImageCache::instance().evict(QUrl(*address));
}

QCoro::Task<> VeliCocuklarimController::resetForLogout()
{
    liste.reset();
    // The version after the reset counts as seen, so the listener waits for the next real list.
    m_seenVersion = liste.valueVersion();
    cocuklar.clear();
    // The listener set up in onInit clears the id on the session as well.
    aktifCocuk = nullptr;
    ozetler.reset();
    // The stored id belongs to the parent signing out; the next one starts with the first child of
    // their own list.
    Preferences::remove(QString::fromLatin1(kPrefKey));
    co_return;
}
