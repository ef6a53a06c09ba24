/*
 * Loads the trip list when the controller starts, and two further lists when a trip is opened.
 * `detayAc` clears both detail states, then starts the trace and the boarding marks as separate
 * tasks that do not wait for each other. Both answers cover more than the trip, so each decoder
 * narrows them down: the trace by direction and time, the marks by route and direction. Each load
 * writes to its own `LoadState`, which the pages read.
 */
#include "app/modules/sofor/controllers/sofor_gecmis_controller.h"

#include "app/records/json_parse.h"
#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/servis_api_service.h"

#include <QDate>
#include <QDateTime>

namespace {
// Null when `data` is not an object, the key is absent or its value is not an array, so callers
// need a single check.
const boost::json::array *listeOf(const boost::json::value &data, std::string_view key)
{
    const auto *o = data.if_object();
    const boost::json::value *v = o ? o->if_contains(key) : nullptr;
    return v ? v->if_array() : nullptr;
}

// Keeps the order of the points and skips entries without numeric coordinates. The time limits
// apply only as far as the trip has them: without a readable start no point is dropped for its
// time, and without a duration there is no upper end.
QList<QGeoCoordinate> seferIzi(const boost::json::array &iz, const ServisSefer &sefer)
{
    // The trace is the route's whole day, both runs: a point that names the other direction
    // (each live position carries the run's "hareket"), or was recorded outside the trip's
    // time, is not this trip's.
    const auto baslangic = sefer.baslangicAt() ? JsonParse::parseDateTime(QStringView(*sefer.baslangicAt())) : std::nullopt;
    std::optional<QDateTime> bitis;
    // The duration is in whole minutes: the minute it was rounded from still counts.
    if (baslangic && sefer.sureDk()) bitis = baslangic->addSecs((*sefer.sureDk() + 1) * 60);
    QList<QGeoCoordinate> out;
    for (const boost::json::value &e : iz) {
        const auto *o = e.if_object();
        if (!o) continue;
        const auto *a = o->if_contains("lat");
        const auto *b = o->if_contains("lng");
        if (!a || !b || !a->is_number() || !b->is_number()) continue;
        const auto *hareket = o->if_contains("hareket");
        // A point that names no direction passes and is judged by its time alone.
        if (hareket && hareket->is_string() && JsonParse::textForm(*hareket) != sefer.yon()) continue;
        if (const auto zaman = JsonParse::asDate(o->if_contains("created_at")); zaman && baslangic) {
            if (*zaman < *baslangic || (bitis && *zaman > *bitis)) continue;
        }
        out.append(QGeoCoordinate(a->to_number<double>(), b->to_number<double>()));
    }
    return out;
}
} // namespace

void SoforGecmisController::onInit()
{
    // Today is only the starting value; `detayAc` replaces it with the opened trip's day.
    seciliTarih = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    spawn(yenile());
}

QCoro::Task<> SoforGecmisController::yenile()
{
    // Holds the controller until the coroutine ends, since the load writes to its members after
    // the wait.
    auto self = keepAlive();
    LoadSource<QList<ServisSefer>> kaynak{
        .fetch = [] { return ServisApiService::seferList(50); },
        .decode = [](const boost::json::value &data) {
            return ModelOkuma::recordList<ServisSefer>(ModelOkuma::dataObject(data), "seferler");
        },
        .failMessage = QStringLiteral("Seferler yüklenemedi"),
    };
    co_await load(seferler, std::move(kaynak), true);
}

std::optional<QString> SoforGecmisController::seferGunu(const ServisSefer &sefer)
{
    const auto &b = sefer.baslangicAt();
    if (!b || b->size() < 10) return std::nullopt;
    return b->left(10);
}

QString SoforGecmisController::tarihEtiket(const std::optional<QString> &baslangic)
{
    if (!baslangic || baslangic->size() < 10) return QStringLiteral("-");
    const QString tarih = baslangic->left(10);
    // The time sits at characters 11 to 15, so 16 characters are needed: "2025-03-14T07:45" gives
    // "07:45".
    if (baslangic->size() >= 16) return tarih + QStringLiteral(" · ") + baslangic->mid(11, 5);
    return tarih;
}

void SoforGecmisController::detayAc(const ServisSefer &sefer)
{
    detaySefer = sefer;
    // What an earlier sheet loaded, or is still loading, is not this trip's.
    rotaNoktalari.reset();
    // Both states are cleared before the early return below, so no path keeps the previous trip's
    // data.
    gunKayitlari.reset();
    const auto gun = seferGunu(sefer);
    const auto guzergah = sefer.guzergahId();
    if (!gun || !guzergah) {
        // An empty value marks the load as done with nothing to show; a state that was only reset
        // would hold no result.
        rotaNoktalari.setValue({});
        gunKayitlari.setValue({});
        return;
    }
    seciliTarih = *gun;
    // The tasks take their arguments by value because they outlive this call, and `sefer` is only
    // a reference to the caller's trip.
    spawn(rotaYukle(sefer, *gun));
    spawn(yoklamaYukle(*guzergah, *gun, sefer.yon()));
}

QCoro::Task<> SoforGecmisController::yoklamaYukle(qint64 guzergahId, QString tarih, QString yon)
{
    auto self = keepAlive();
    LoadSource<QList<kres::ServisGunlukLog>> kaynak{
        .fetch = [tarih] { return ServisApiService::logList({.tarih = tarih}); },
        .decode = [guzergahId, yon](const boost::json::value &data) {
            QList<kres::ServisGunlukLog> out;
            ModelOkuma::dataObject(data);
            if (const auto *arr = listeOf(data, "kayitlar"))
                for (const kres::ServisGunlukLog &k : ModelOkuma::listOf<kres::ServisGunlukLog>(*arr))
                    if (k.guzergahId() == guzergahId && k.yon() == yon) out.append(k);
            return out;
        },
        .failMessage = QStringLiteral("Yoklama kayıtları yüklenemedi"),
    };
    co_await load(gunKayitlari, std::move(kaynak), true);
}

QCoro::Task<> SoforGecmisController::rotaYukle(ServisSefer sefer, QString tarih)
{
    auto self = keepAlive();
    // `detayAc` starts this only for a trip with a route, so the 0 is a fallback for other
    // callers.
    const qint64 guzergahId = sefer.guzergahId().value_or(0);
    LoadSource<QList<QGeoCoordinate>> kaynak{
        .fetch = [guzergahId, tarih] { return ServisApiService::konumGecmisi(int(guzergahId), tarih); },
        .decode = [sefer](const boost::json::value &data) {
            ModelOkuma::dataObject(data);
            const auto *arr = listeOf(data, "iz");
            return arr ? seferIzi(*arr, sefer) : QList<QGeoCoordinate>{};
        },
        .failMessage = QStringLiteral("Konum izi yüklenemedi"),
    };
    const bool geldi = co_await load(rotaNoktalari, std::move(kaynak), true);
    // The page may have closed during the wait, and then no toast should appear.
    if (isClosed()) co_return;
    // The test looks at the filtered trace, so the message also shows when the day has points but
    // none belong to this trip.
    if (geldi && rotaNoktalari.value().isEmpty()) AppToast::info(QStringLiteral("Bu gün için konum izi yok"));
}
