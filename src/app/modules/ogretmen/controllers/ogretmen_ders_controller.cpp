/*
 * Loads, saves and deletes the lessons of one class on one day, and reloads whenever either choice
 * changes. The class comes from the shared selection controller and the day from `tarih`; both
 * meet in `yukle`, which waits for the teacher's classes before it asks for lessons. `kaydet` and
 * `sil` share one running guard, drop the cached lessons after a success and then go through
 * `yukle` again, so the list shown comes from a new read and not from a local edit.
 */
#include "app/modules/ogretmen/controllers/ogretmen_ders_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/ders_api_service.h"
#include "app/services/cache_service.h"

#include <boost/json.hpp>

OgretmenDersController::OgretmenDersController() : m_secim(OgretmenSinifSecimController::shared()) {}

void OgretmenDersController::onInit()
{
    std::weak_ptr<OgretmenDersController> weak = keepAlive<OgretmenDersController>();
    // The listener holds only a weak pointer, so a class change after the controller is gone does
    // nothing.
    own(m_secim.secili.listen([weak](const std::optional<qint64> &) {
        if (auto self = weak.lock()) {
            // The previous class's lessons are not this class's.
            self->dersler.reset();
            self->spawn(self->yukle());
        }
    }));
    spawn(yukle());
}

std::optional<qint64> OgretmenDersController::sinifId() const { return m_secim.secili.peek(); }

void OgretmenDersController::gunSec(QDate gun)
{
    // An unchanged day keeps its lessons and sends no request. `tarih` must be set before the
    // spawn, because `yukle` reads the day from it.
    if (!gun.isValid() || gun == tarih.peek()) return;
    tarih = gun;
    dersler.reset();
    spawn(yukle());
}

QCoro::Task<> OgretmenDersController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    // The teacher's classes first: without them the lessons would be the whole nursery's.
    const std::optional<qint64> once = sinifId();
    const bool hazir = co_await OgretmenSinifSecimController::sinifHazir(*this, dersler);
    // None before the wait and class 4 after it also counts as a change, so a first selection is
    // not loaded twice.
    if (!hazir || sinifId() != once)
        co_return;   // a class chosen meanwhile: its watcher loads it
    const std::optional<qint64> sinif = sinifId();
    if (!sinif) {
        // No class of the teacher's: no lessons, never the nursery's.
        dersler.setValue({});
        co_return;
    }
    // Read after the wait, so a day picked meanwhile is used. The request and the cache key share
    // this one copy and cannot name different days.
    const QString gun = tarihStr();
    LoadSource<QList<DersModel>> source{
                      .fetch = [gun, sinif = int(*sinif)] { return DersApiService::list(gun, {.sinifId = sinif}); },
                      .decode = [](const boost::json::value &data) -> QList<DersModel> {
                          return ModelOkuma::lenientRecordList<DersModel>(ModelOkuma::dataObject(data), "dersler");
                      },
                      .cacheKey = QStringLiteral("ders:ogretmen:sinif=") + QString::number(*sinif) + QStringLiteral(":tarih=") + gun,
                      .ttl = std::chrono::seconds(3600),
                      .failMessage = QStringLiteral("Ders programı yüklenemedi"),
                  };
    co_await load(dersler, std::move(source),
                  forceRefresh);
}

QCoro::Task<bool> OgretmenDersController::kaydet(Ders d)
{
    auto self = keepAlive();
    // `sil` takes the same guard: while either runs, a second save or delete returns false without
    // a request.
    auto running = kaydetme.begin();
    if (!running) co_return false;
    // A lesson of the weekly template has no record of its own yet: it is added for that day.
    if (d.id && *d.id == 0) d.id.reset();
    // Decided after the id 0 was cleared, so a template lesson is reported as added.
    const bool yeni = !d.id;
    if (!d.sinifId && sinifId()) d.sinifId = int(*sinifId());
    const DersApiService::KaydetArgs args{.id = d.id, .tarih = d.tarih.toString(QStringLiteral("yyyy-MM-dd")),
                                                           .baslik = d.baslik, .aciklama = d.aciklama, .baslangic = d.baslangic,
                                                           .bitis = d.bitis, .sinifId = d.sinifId, .sira = d.sira};
    const ApiResponse r = co_await DersApiService::kaydet(args);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    // The prefix covers every class and day, since `d.tarih` may differ from the day shown.
    CacheService::removePrefix(QStringLiteral("ders:"));
    co_await yukle(true);
    if (isClosed()) co_return false;
    AppToast::success(yeni ? QStringLiteral("Ders eklendi") : QStringLiteral("Ders güncellendi"));
    co_return true;
}

QCoro::Task<bool> OgretmenDersController::sil(qint64 id)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await DersApiService::sil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")));
        co_return false;
    }
    CacheService::removePrefix(QStringLiteral("ders:"));
    co_await yukle(true);
    // False here means the page closed during the reload; the lesson is already deleted.
    if (isClosed()) co_return false;
    AppToast::success(QStringLiteral("Ders silindi"));
    co_return true;
}
