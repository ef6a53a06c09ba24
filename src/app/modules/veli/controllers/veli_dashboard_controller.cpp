/*
 * Loads the figures of the parent's dashboard and derives the small event and report summaries its
 * tiles show. A load enters the scope of the active child, starts the month's events and the
 * announcements, and then, if there is a child, the payment, day-end and attendance requests. Each
 * request is a LoadSource whose fetch asks the service and whose decode turns the answer into the
 * value of one LoadState, so a tile fails or succeeds on its own. A change of the active child
 * runs the same path again.
 */
#include "app/modules/veli/controllers/veli_dashboard_controller.h"

#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/duyuru_api_service.h"
#include "app/services/api_services/etkinlik_api_service.h"
#include "app/services/api_services/gun_sonu_api_service.h"
#include "app/services/api_services/odemeler_api_service.h"
#include "app/services/api_services/yoklama_api_service.h"
#include "platform/reactive/di.h"

#include <boost/json.hpp>

#include <algorithm>

namespace {
// Gives the object under `key`, or null when the key is missing or holds something else, such as
// null or an array. The callers decide what that absence means.
const boost::json::object *objectOf(const boost::json::value &data, const char *key)
{
    const auto *o = &ModelOkuma::dataObject(data);
    if (!o) return nullptr;
    const auto it = o->find(key);
    return it != o->end() ? it->value().if_object() : nullptr;
}
} // namespace

// Each state gets a test that answers false for whatever value it is given, so a loaded none or an
// empty list is not singled out by it.
VeliDashboardController::VeliDashboardController()
    : yoklama([](const std::optional<YoklamaKaydi> &) { return false; }),
      odeme([](const std::optional<OdemeOzet> &) { return false; }),
      gunSonu([](const std::optional<GunSonuModel> &) { return false; }),
      etkinlikler([](const QList<Etkinlik> &) { return false; }),
      sonDuyuru([](const std::optional<Duyuru> &) { return false; })
{
}

// The listener is in place before the first load starts, so a child that becomes active during
// that load is noticed.
void VeliDashboardController::onInit()
{
    // Every delivery of the active child (a switch or a reload) loads the figures again.
    own(VeliAktifCocuk::listen([this] { reloadWhenShown(); }));
    spawn(reload());
}

QCoro::Task<> VeliDashboardController::reload() { return yenile(false); }

QCoro::Task<> VeliDashboardController::yenile(bool forceRefresh)
{
    // Held in the coroutine frame until the end, across every suspension below.
    auto self = keepAlive();
    const std::optional<qint64> id = VeliAktifCocuk::id();
    // Another child: nothing of the previous one stays on screen, and its answers are stale.
    _kapsam.enter(id, yoklama, odeme, gunSonu);
    // Read once, so the month, the attendance row and the day-end report of one load agree on the
    // day.
    const QDate gun = bugun;
    const QString ay = gun.toString(QStringLiteral("yyyy-MM"));
    LoadSource<QList<Etkinlik>> etk{
        .fetch = [ay] { return EtkinlikApiService::list(ay); },
        .decode = [](const boost::json::value &data) {
            const auto *o = &ModelOkuma::dataObject(data);
            return o ? ModelOkuma::lenientRecordList<Etkinlik>(*o, "etkinlikler") : QList<Etkinlik>{};
        },
        .failMessage = QStringLiteral("Etkinlikler yüklenemedi"),
    };
    // A coroutine lambda keeps its captures in the lambda object, which is gone after this
    // statement. The controller, source and flag are therefore parameters, which live in the
    // coroutine frame. The same holds for the other spawned loads.
    spawn([](VeliDashboardController *self, LoadSource<QList<Etkinlik>> src, bool force) -> QCoro::Task<> {
        co_await self->load(self->etkinlikler, std::move(src), force);
    }(this, std::move(etk), forceRefresh));
    LoadSource<std::optional<Duyuru>> duy{
        .fetch = [] { return DuyuruApiService::list(); },
        .decode = [](const boost::json::value &data) -> std::optional<Duyuru> {
            const auto *o = &ModelOkuma::dataObject(data);
            // The first record is taken as delivered; nothing is sorted here, so the backend's
            // order decides which announcement is shown.
            const auto list = o ? ModelOkuma::lenientRecordList<Duyuru>(*o, "duyurular") : QList<Duyuru>{};
            if (list.isEmpty()) return std::nullopt;
            return list.first();
        },
        .failMessage = QStringLiteral("Duyurular yüklenemedi"),
    };
    spawn([](VeliDashboardController *self, LoadSource<std::optional<Duyuru>> src, bool force) -> QCoro::Task<> {
        co_await self->load(self->sonDuyuru, std::move(src), force);
    }(this, std::move(duy), forceRefresh));
    // The events and the announcement belong to no child, which is why they were started before
    // this exit and also load without one.
    if (!id) {
        // No child: the tiles have nothing to wait for.
        yoklama.setValue(std::nullopt);
        odeme.setValue(std::nullopt);
        gunSonu.setValue(std::nullopt);
        co_return;
    }
    const int cocuk = int(*id);
    LoadSource<std::optional<YoklamaKaydi>> yok{
        .fetch = [cocuk, gun] { return YoklamaApiService::listYanit({.tarih = gun, .cocukId = cocuk}); },
        .decode = [](const boost::json::value &data) -> std::optional<YoklamaKaydi> {
            const auto *o = &ModelOkuma::dataObject(data);
            const auto list = o ? ModelOkuma::lenientRecordList<YoklamaKaydi>(*o, "yoklamalar") : QList<YoklamaKaydi>{};
            if (list.isEmpty()) return std::nullopt;
            return list.first();
        },
        .failMessage = QStringLiteral("Yoklama alınamadı"),
    };
    LoadSource<std::optional<OdemeOzet>> ode{
        .fetch = [cocuk] { return OdemelerApiService::list({.cocukId = cocuk}); },
        .decode = [](const boost::json::value &data) -> std::optional<OdemeOzet> {
            if (const auto *o = objectOf(data, "ozet")) return OdemeOzet::fromJson(*o);
            // A payment answer without its summary is thrown as an error, whereas a missing
            // day-end report below is a normal none: the report may simply not be written yet.
            throw std::runtime_error("ozet yok");
        },
        .failMessage = QStringLiteral("Ödemeler alınamadı"),
    };
    LoadSource<std::optional<GunSonuModel>> gs{
        .fetch = [cocuk, gun] { return GunSonuApiService::get(cocuk, gun.toString(Qt::ISODate)); },
        .decode = [](const boost::json::value &data) -> std::optional<GunSonuModel> {
            if (const auto *o = objectOf(data, "gun_sonu")) return GunSonuModel::fromJson(*o);
            return std::nullopt;
        },
        .failMessage = QStringLiteral("Gün sonu alınamadı"),
    };
    // The three run side by side; each state keeps only its newest load.
    spawn([](VeliDashboardController *self, LoadSource<std::optional<OdemeOzet>> src, bool force) -> QCoro::Task<> {
        co_await self->load(self->odeme, std::move(src), force);
    }(this, std::move(ode), forceRefresh));
    spawn([](VeliDashboardController *self, LoadSource<std::optional<GunSonuModel>> src, bool force) -> QCoro::Task<> {
        co_await self->load(self->gunSonu, std::move(src), force);
    }(this, std::move(gs), forceRefresh));
    // Only attendance is awaited, so the end of this task does not mean that the spawned figures
    // have arrived.
    co_await load(yoklama, std::move(yok), forceRefresh);
}

void VeliDashboardController::tazele()
{
    // The children load runs in its own controller and is not waited for. The list it delivers
    // notifies the listener from onInit, which may load the figures once more.
    if (auto c = Di::findShared<VeliCocuklarimController>()) c->spawn(c->yukle(true));
    spawn(yenile(true));
}

QList<Etkinlik> VeliDashboardController::yaklasanlar() const
{
    QList<Etkinlik> out;
    if (!etkinlikler.hasValue()) return out;
    // Midnight keeps events from earlier today in the list. An event that began yesterday and ends
    // tomorrow also stays, through its end date.
    const QDateTime start(bugun, QTime(0, 0));
    for (const Etkinlik &e : etkinlikler.value())
        if (e.tarih() >= start || (e.bitisTarihi() && *e.bitisTarihi() >= start)) out.append(e);
    // Events with the same start keep the order the backend gave them.
    std::stable_sort(out.begin(), out.end(), [](const Etkinlik &a, const Etkinlik &b) { return a.tarih() < b.tarih(); });
    return out;
}

std::array<int, 4> VeliDashboardController::haftalikSayim(const QList<Etkinlik> &events, const QDateTime &now)
{
    std::array<int, 4> counts{0, 0, 0, 0};
    // Goes back to Monday but keeps the time of day of `now`: Wednesday 10:00 gives Monday 10:00.
    const QDateTime weekStart = now.addDays(-(now.date().dayOfWeek() - 1));
    for (const Etkinlik &e : events) {
        const qint64 secs = weekStart.secsTo(e.tarih());
        const qint64 d = secs / 86400;   // truncated toward zero
        // The upper limit keeps the index below inside the array, as 27 / 7 is 3. With a start of
        // Monday 10:00, an event on Tuesday of next week at 12:00 has d = 8 and counts in slot 1.
        if (d < 0 || d > 27) continue;
        ++counts[size_t(d / 7)];
    }
    return counts;
}

bool VeliDashboardController::icerikVar(const GunSonuModel &r)
{
    // The two text fields count only when they are not empty, so a blank note does not make a
    // report look filled in.
    const bool mama = r.mamaNot() && !r.mamaNot()->isEmpty();
    const bool uykuBas = r.uykuBaslangic() && !r.uykuBaslangic()->isEmpty();
    return r.kahvalti() || r.ogle() || r.ikindi() || r.uyku() || uykuBas || r.bez() || r.tuvalet() || r.mood() || mama;
}
