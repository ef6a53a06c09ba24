/*
 * Loads the events of the month held in `ay` and writes changes back. Reads go through yukle,
 * which names both the request and the cache entry by the "yyyy-MM" text of that month; stepping a
 * month clears the list before it starts a new read. kaydet and sil share one SaveAction, and
 * after a successful write both drop the cached months, reload by force and only then show the
 * success toast. The class data comes from the shared class-choice controller.
 */
#include "app/modules/ogretmen/controllers/ogretmen_etkinlik_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/cache_service.h"


#include <boost/json.hpp>

namespace {
// A save and a delete of the page rewrite the same list: one runs at a time, a second press is told so.
const QString kMesgul = QStringLiteral("Önceki etkinlik işlemi sürüyor; bitince tekrar deneyin");
} // namespace

OgretmenEtkinlikController::OgretmenEtkinlikController() : m_secim(OgretmenSinifSecimController::shared()) {}

// The chosen class wins; with none chosen the first class of the list stands in, and nullopt means
// there is neither.
std::optional<qint64> OgretmenEtkinlikController::aktifSinifId() const
{
    if (const auto s = m_secim.secili.peek()) return s;
    const auto siniflar = m_secim.siniflarListesi();
    if (!siniflar.isEmpty()) return siniflar.first().id;
    return std::nullopt;
}

bool OgretmenEtkinlikController::duzenlenebilir(const Etkinlik &e) const
{
    // An event without a class has no id to match against the teacher's classes, so it cannot be
    // edited here.
    if (!e.sinifId()) return false;
    return m_secim.sinifIdleri().contains(*e.sinifId());
}

QCoro::Task<> OgretmenEtkinlikController::yukle(bool forceRefresh)
{
    // Read once, so the request and the cache key name the same month even if `ay` moves on while
    // the load runs.
    const QString a = ayStr();
    LoadSource<QList<Etkinlik>> source{
                      .fetch = [a] { return EtkinlikApiService::list(a); },
                      .decode = [](const boost::json::value &data) -> QList<Etkinlik> {
                          return ModelOkuma::lenientRecordList<Etkinlik>(ModelOkuma::dataObject(data), "etkinlikler");
                      },
                      .cacheKey = QStringLiteral("etkinlik:ay=") + a,
                      .ttl = std::chrono::seconds(1800),
                      .failMessage = QStringLiteral("Etkinlikler yüklenemedi"),
                  };
    co_await load(etkinlikler, std::move(source),
                  forceRefresh);
}

void OgretmenEtkinlikController::aySec(QDate ilkGun)
{
    ay = ilkGun;
    etkinlikler.reset();
    spawn(yukle());
}

QDate OgretmenEtkinlikController::oncekiAy()
{
    // `ay` starts on the first of a month, so the step keeps that day: 2025-01-01 becomes
    // 2024-12-01.
    aySec(ay.peek().addMonths(-1));
    return ay.peek();
}

QDate OgretmenEtkinlikController::sonrakiAy()
{
    aySec(ay.peek().addMonths(1));
    return ay.peek();
}

QCoro::Task<bool> OgretmenEtkinlikController::kaydet(EtkinlikApiService::KaydetArgs args)
{
    auto self = keepAlive();
    auto running = kaydetme.begin(kMesgul);
    if (!running) co_return false;
    // Noted before `args` is moved into the call; the toast needs it afterwards.
    const bool yeni = !args.id;
    const ApiResponse r = co_await EtkinlikApiService::kaydet(std::move(args));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    // The prefix covers the key of every month, not only the shown one.
    CacheService::removePrefix(QStringLiteral("etkinlik:"));
    co_await yukle(true);
    if (isClosed()) co_return false;
    AppToast::success(yeni ? QStringLiteral("Etkinlik eklendi") : QStringLiteral("Etkinlik güncellendi"));
    co_return true;
}

QCoro::Task<bool> OgretmenEtkinlikController::sil(qint64 id)
{
    auto self = keepAlive();
    auto running = kaydetme.begin(kMesgul);
    if (!running) co_return false;
    const ApiResponse r = co_await EtkinlikApiService::sil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")));
        co_return false;
    }
    CacheService::removePrefix(QStringLiteral("etkinlik:"));
    co_await yukle(true);
    if (isClosed()) co_return false;
    AppToast::success(QStringLiteral("Etkinlik silindi"));
    co_return true;
}
