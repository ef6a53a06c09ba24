/*
 * Keeps the development reports and the list of children, two loads that run independently of each
 * other. The chosen child lives in seciliCocukId, and yukle() uses it for the scope, the request
 * and the cache key, so a new choice is a write followed by a forced load. kaydet() sends a
 * report, then drops the cached lists, then loads again; that order keeps an old list from coming
 * back.
 */
#include "app/modules/kres/controllers/kres_gelisim_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_kayit_yaz.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/cocuklar_api_service.h"
#include "app/services/api_services/gelisim_api_service.h"
#include "app/services/cache_service.h"

#include <exception>

QString KresGelisimController::cacheKey(std::optional<qint64> cocukId)
{
    // Child 7 gives "gelisim:kres-list:c=7", no child gives "gelisim:kres-list:hepsi". Both must
    // keep the "gelisim:" start, since kaydet() clears the cache by that prefix.
    return cocukId ? QStringLiteral("gelisim:kres-list:c=") + QString::number(*cocukId) : QStringLiteral("gelisim:kres-list:hepsi");
}

QList<GelisimRapor> KresGelisimController::raporlariOku(const boost::json::value &data)
{
    // Throws instead of returning an empty list, so a malformed answer is not mistaken for a child
    // without reports.
    if (!data.is_object()) throw ModelHatasi("data", "not an object");
    QList<GelisimRapor> out;
    for (const auto &o : KayitJson::liste(data, {"raporlar"})) out.append(GelisimRapor::fromJson(o));
    return out;
}

void KresGelisimController::onInit()
{
    spawn(cocuklariYukle());
    spawn(yukle());
}

void KresGelisimController::cocukSec(std::optional<qint64> cocukId)
{
    seciliCocukId = cocukId;
    spawn(yukle(true));
}

QCoro::Task<> KresGelisimController::reload()
{
    auto self = keepAlive();
    // Only the reports are awaited below, so reload() can end while the children are still
    // loading.
    spawn(cocuklariYukle());
    co_await yukle(true);
}

QCoro::Task<> KresGelisimController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    // Copied once so that the scope, the request and the cache key speak of the same child, even
    // if the choice changes during the wait.
    const std::optional<qint64> cocuk = seciliCocukId.peek();
    // Another child's list leaves the page; its answer, should it come late, is dropped.
    m_kapsam.enter(cocuk, raporlar);
    LoadSource<QList<GelisimRapor>> source{
        .fetch = [cocuk] { return GelisimApiService::list(cocuk ? std::optional<int>(int(*cocuk)) : std::nullopt); },
        .decode = &raporlariOku,
        .cacheKey = cacheKey(cocuk),
        .ttl = std::chrono::seconds(1800),
        .failMessage = QStringLiteral("Raporlar yüklenemedi"),
    };
    // Must be read before the load and after enter(), as it tells yenilemeHatasi() whether this
    // child's reports were already on the page.
    const bool shownBefore = raporlar.hasValue();
    const bool loaded = co_await load(raporlar, std::move(source), forceRefresh);
    if (!loaded) KayitYaz::yenilemeHatasi(*this, raporlar, shownBefore);
}

QCoro::Task<> KresGelisimController::cocuklariYukle()
{
    auto self = keepAlive();
    LoadSource<QList<CocukModel>> source{
        .fetch = [] { return CocuklarApiService::list({}); },
        .decode = [](const boost::json::value &data) {
            if (!data.is_object()) throw ModelHatasi("data", "not an object");
            QList<CocukModel> out;
            for (const auto &o : KayitJson::liste(data, {"cocuklar"})) out.append(CocukModel::fromJson(o));
            return out;
        },
        .failMessage = QStringLiteral("Çocuklar yüklenemedi"),
    };
    // The source names no cache key and the load is forced, unlike the reports, which are kept for
    // 1800 seconds (30 minutes).
    co_await load(cocuklar, std::move(source), true);
}

QCoro::Task<bool> KresGelisimController::kaydet(RaporGirdisi g)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    // A second save during the first ends here without a toast; the caller just gets false.
    if (!running) co_return false;
    try {
        GelisimApiService::KaydetArgs args{.id = g.id ? std::optional<int>(int(*g.id)) : std::nullopt,
                                           .cocukId = int(g.cocukId),
                                           .tarih = g.tarih.toString(QStringLiteral("yyyy-MM-dd")),
                                           .baslik = g.baslik,
                                           .donem = g.donem,
                                           .dil = g.dil,
                                           .sosyal = g.sosyal,
                                           .motor = g.motor,
                                           .bilissel = g.bilissel,
                                           .ozbakim = g.ozbakim,
                                           .genelYorum = g.genelYorum,
                                           .oneriler = g.oneriler,
                                           // What the user cleared in a changed report is cleared on the backend too.
                                           .bosOlanlariTemizle = true};
        const ApiResponse r = co_await GelisimApiService::kaydet(std::move(args));
        if (isClosed()) co_return false;
        if (!r.success) {
            AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
            co_return false;
        }
        // One report appears both in its child's list and in the list of every child, so the whole
        // prefix goes rather than one key.
        CacheService::removePrefix(QStringLiteral("gelisim:"));
        // A failed reload does not turn the result into false: yukle() returns nothing, and the
        // report is already saved by then.
        co_await yukle(true);
        if (!isClosed()) AppToast::success(g.id ? QStringLiteral("Rapor güncellendi") : QStringLiteral("Rapor eklendi"));
        co_return true;
    } catch (const std::exception &e) {
        if (!isClosed()) AppToast::error(QStringLiteral("Kaydedilemedi: ") + QString::fromUtf8(e.what()));
        co_return false;
    }
}
