/*
 * Keeps one list of children on screen in step with the backend. Loading asks for the list,
 * cache-first unless forced, and searching filters the loaded copy without another request. The
 * writes run one after another: send, stop with a toast when refused, drop the cached lists, wake
 * the dashboard and the registered hooks. Creating, editing and a new photo then force a reload,
 * while a delete takes the row out of the list itself.
 */
#include "app/modules/kres/controllers/cocuklar_controller.h"

#include "app/records/json_parse.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_dashboard_controller.h"
#include "app/modules/kres/navigation/kres_page.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/cocuklar_api_service.h"
#include "app/services/cache_service.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/di.h"
#include "platform/reactive/workers.h"

#include <QMap>

#include <boost/json.hpp>

namespace json = boost::json;

namespace {

const QString kLogAdi = QStringLiteral("CocuklarController");

// A missing or null "cocuklar" means no children, but one of another type is an error. Entries
// that are not objects are skipped.
QList<CocukModel> cozumle(const json::value &data)
{
    QList<CocukModel> out;
    const auto *o = data.if_object();
    // No object at all is a malformed answer, never "no children".
    if (!o) throw ModelHatasi("data", "not an object");
    const json::value *liste = o->if_contains("cocuklar");
    if (!liste || liste->is_null()) return out;
    const auto *a = liste->if_array();
    if (!a) throw ModelHatasi("cocuklar", "not a list");
    out.reserve(qsizetype(a->size()));
    for (const json::value &v : *a) {
        if (const auto *c = v.if_object()) out.append(CocukModel::fromJson(*c));
    }
    return out;
}

// The id a create answer names: data.id, else data.data.id, else data.cocuk.id; a number or
// a numeric text, above 0.
std::optional<qint64> yeniId(const json::value &data)
{
    const auto idOf = [](const json::value *v) -> std::optional<qint64> {
        const auto *o = v ? v->if_object() : nullptr;
        if (!o) return std::nullopt;
        const auto id = JsonParse::asId(o->if_contains("id"));
        if (id && *id > 0) return id;
        return std::nullopt;
    };
    // A zero or unreadable id in one place does not end the search; the next place is tried.
    if (auto id = idOf(&data)) return id;
    const auto *o = data.if_object();
    if (!o) return std::nullopt;
    if (auto id = idOf(o->if_contains("data"))) return id;
    return idOf(o->if_contains("cocuk"));
}

// Built on first use, so a binding can add to it whatever the start-up order, and shared by all
// instances of the controller.
QMap<QString, std::function<void()>> &yazimSonrasi()
{
    static QMap<QString, std::function<void()>> map;
    return map;
}

} // namespace

// The name is the key: adding the same name again replaces the earlier hook, so a binding that
// runs twice does not make a write call it twice.
void CocuklarController::yazimSonrasiEkle(const QString &ad, std::function<void()> fn)
{
    yazimSonrasi().insert(ad, std::move(fn));
}

// Gives "cocuklar:kres", or "cocuklar:kres:sinif=5" for class 5. Both start with kCacheOneki,
// which is what lets one prefix removal clear them all.
QString CocuklarController::cacheKey() const
{
    const auto sinif = seciliSinifId.peek();
    QString key = QString::fromUtf8(kCacheAnahtari);
    if (sinif) key += QStringLiteral(":sinif=") + QString::number(*sinif);
    return key;
}

QList<CocukModel> CocuklarController::filtrele(const QList<CocukModel> &liste, const QString &arama)
{
    // QString::toLower is the locale-neutral mapping: "I" becomes "i", never the dotless one.
    const QString q = arama.toLower().trimmed();
    if (q.isEmpty()) return liste;
    QList<CocukModel> out;
    for (const CocukModel &c : liste) {
        if (c.fullName().toLower().contains(q) || (c.sinifAd() && c.sinifAd()->toLower().contains(q)))
            out.append(c);
    }
    return out;
}

QList<CocukModel> CocuklarController::filtreliListe() const
{
    // The search text is read before the early return, so a watcher depends on it even while no
    // list is loaded.
    const QString q = arama();
    if (!cocuklar.hasValue()) return {};
    return filtrele(cocuklar.value(), q);
}

void CocuklarController::onInit()
{
    joinRefresh(RefreshKey(KresPage::cocuklar));
    spawn(yukle());
    // A class change loads without force, so a class seen shortly before can come from its own
    // cache entry.
    own(ever(seciliSinifId, [this](const std::optional<qint64> &) { spawn(yukle()); }));
}

QCoro::Task<> CocuklarController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    if (isClosed()) co_return;
    // The class is copied once, before any wait, so the request and the cache key speak of the
    // same class even if the choice changes meanwhile.
    const std::optional<qint64> sinif = seciliSinifId.peek();
    LoadSource<QList<CocukModel>> source{
        .fetch = [sinif] {
            CocuklarApiService::ListArgs args;
            if (sinif) args.sinifId = int(*sinif);
            return CocuklarApiService::list(args);
        },
        .decode = &cozumle,
        .cacheKey = cacheKey(),
        .ttl = std::chrono::seconds(kOmurSaniye),
        .failMessage = QStringLiteral("Çocuklar yüklenemedi"),
    };
    // Taken before the load, since afterwards a kept old list and a first failure could not be
    // told apart.
    const bool hadValue = cocuklar.hasValue();
    const bool landed = co_await load(cocuklar, std::move(source), forceRefresh);
    // Still loading here means another load has taken over; its outcome is the one to report.
    if (isClosed() || cocuklar.peekPhase() == LoadPhase::loading) co_return;
    const QString hata = untracked([this] { return cocuklar.error(); });
    if (hata.isEmpty()) co_return;
    if (!landed && !hadValue)
        DevLog::log(QStringLiteral("cocuklar:list yüklenemedi: ") + hata, kLogAdi);
    // Only a load the user asked for reports a failed refresh; the list shown stays.
    if (forceRefresh && hadValue) AppToast::error(hata);
}

QCoro::Task<> CocuklarController::_invalidate()
{
    // The cache goes first: the dashboard and the hooks may load children again and must not be
    // served the old list. The dashboard's reload is started without waiting for it.
    CacheService::removePrefix(QString::fromUtf8(kCacheOneki));
    if (auto dash = Di::findShared<KresDashboardController>()) spawnDetached(dash->yukle(), QStringLiteral("kres.dashboard"));
    for (const auto &fn : yazimSonrasi()) {
        if (fn) fn();
    }
    co_return;
}

QCoro::Task<CocuklarController::EkleSonucu> CocuklarController::ekle(json::object body)
{
    auto self = keepAlive();
    const ApiResponse r = co_await CocuklarApiService::create(std::move(body));
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return EkleSonucu{};
    }
    EkleSonucu out{.basarili = true, .id = yeniId(r.data)};
    co_await _invalidate();
    // A page closed during the request skips its own reload, yet the caches were dropped and the
    // hooks ran, because the child was stored all the same.
    if (!isClosed()) co_await yukle(true);
    co_return out;
}

json::object CocuklarController::govde(const Bilgi &d, const std::optional<CocukModel> &mevcut)
{
    json::object o;
    o["ad"] = d.ad.trimmed().toStdString();
    o["soyad"] = d.soyad.trimmed().toStdString();
    if (d.dogumTarihi) o["dogum_tarihi"] = d.dogumTarihi->toString(Qt::ISODate).toStdString();
    else if (mevcut && mevcut->dogumTarihi()) o["dogum_tarihi"] = nullptr;
    // An empty gender or blood group adds no key, for an edited child as well.
    if (!d.cinsiyet.isEmpty()) o["cinsiyet"] = d.cinsiyet.toStdString();
    if (!d.kanGrubu.isEmpty()) o["kan_grubu"] = d.kanGrubu.toStdString();
    // An allergy text of only spaces is left out for a new child and sent as "" for an edited one.
    const auto metin = [&](const char *key, const QString &value) {
        const QString v = value.trimmed();
        if (!v.isEmpty() || mevcut) o[key] = v.toStdString();
    };
    metin("alerjiler", d.alerjiler);
    metin("acil_kisi", d.acilKisi);
    metin("acil_telefon", d.acilTelefon);
    metin("notlar", d.notlar);
    return o;
}

QCoro::Task<bool> CocuklarController::guncelle(qint64 id, json::object body)
{
    auto self = keepAlive();
    const ApiResponse r = co_await CocuklarApiService::update(int(id), std::move(body));
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    co_await _invalidate();
    if (!isClosed()) co_await yukle(true);
    co_return true;
}

QCoro::Task<bool> CocuklarController::fotoGuncelle(qint64 id, QString path)
{
    auto self = keepAlive();
    const ApiResponse r = co_await CocuklarApiService::uploadFoto(int(id), std::move(path));
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Fotoğraf yüklenemedi")));
        co_return false;
    }
    co_await _invalidate();
    if (!isClosed()) co_await yukle(true);
    co_return true;
}

QCoro::Task<bool> CocuklarController::sil(qint64 id)
{
    auto self = keepAlive();
    const ApiResponse r = co_await CocuklarApiService::delete_(int(id));
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")));
        co_return false;
    }
    // The row leaves the shown list at once, with no forced reload afterwards. The list is read
    // untracked, as this is no view that should follow it.
    if (!isClosed() && cocuklar.hasValue()) {
        QList<CocukModel> kalan = untracked([this] { return cocuklar.value(); });
        kalan.removeIf([id](const CocukModel &c) { return c.id() == id; });
        cocuklar.setValue(std::move(kalan));
    }
    co_await _invalidate();
    co_return true;
}
