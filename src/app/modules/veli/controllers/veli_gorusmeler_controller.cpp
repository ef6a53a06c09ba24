/*
 * Loads a month's meeting requests and the staff list, and sends, withdraws and answers requests.
 * The two lists load on their own, and _talepIstendi and _personelIstendi record which were asked
 * for, so that reload fetches only those. The three actions share one pattern: send, stop if the
 * page closed or the call failed, then drop the cached lists and load again. Month changes go
 * through ayaGit, which also starts the load.
 */
#include "app/modules/veli/controllers/veli_gorusmeler_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/gorusmeler_api_service.h"
#include "app/services/cache_service.h"

#include <utility>

namespace {

template<class T>
QList<T> nesneler(const boost::json::value &data, std::string_view key)
{
    const auto *o = &ModelOkuma::dataObject(data);
    return o ? ModelOkuma::lenientRecordList<T>(*o, key) : QList<T>{};
}

// Both cache keys begin with this, so removing the prefix after a change drops every cached month
// of every child, and the staff list with them.
const QString kOnEk = QStringLiteral("gorusmeler:");

} // namespace

VeliGorusmeListesi VeliGorusmeListesi::oku(const boost::json::value &data)
{
    VeliGorusmeListesi l;
    for (const GorusmeModel &g : nesneler<GorusmeModel>(data, "gorusmeler")) {
        // Each request lands in exactly one list, in the order of the answer. A state other than
        // waiting or approved, including one added later, counts as closed.
        switch (g.durum()) {
        case GorusmeDurum::beklemede: l.talepler.append(g); break;
        case GorusmeDurum::onaylandi: l.planlananlar.append(g); break;
        default: l.sonuclananlar.append(g); break;
        }
    }
    return l;
}

QString VeliGorusmelerController::rolEtiketi(const QString &rol)
{
    if (rol == QLatin1String("kres"))
        return QStringLiteral("Yönetici");
    if (rol == QLatin1String("ogretmen"))
        return QStringLiteral("Öğretmen");
    // A role without a label is shown as it came.
    return rol;
}

// No load starts here; the first call of yukle or personeliYukle does that and sets its flag.
void VeliGorusmelerController::onInit()
{
    joinRefresh(VeliPage::gorusmelerim);
    // A page not shown loads for the new child once it is shown again.
    own(VeliAktifCocuk::listen([this] {
        // Set before reloadWhenShown, as reload reads it, whether that runs now or when the page
        // is shown again.
        _cocukDegisti = true;
        reloadWhenShown();
    }));
}

QCoro::Task<> VeliGorusmelerController::reload()
{
    auto self = keepAlive();
    // Another child: its requests only, the staff list stays.
    if (std::exchange(_cocukDegisti, false)) {
        if (_talepIstendi) co_await yukle();
        co_return;
    }
    // The staff list is started but not awaited: this reload ends with the requests and does not
    // wait for the staff.
    if (_personelIstendi) spawn(personeliYukle(true));
    if (_talepIstendi) co_await yukle(true);
}

QCoro::Task<> VeliGorusmelerController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    // Set before the early return below, so a child chosen later still gets its requests loaded.
    _talepIstendi = true;
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    const QString ay = ayStr();
    // Another child or month: nothing of the earlier choice stays under the new one.
    _kapsam.enter({cocuk, ay}, gorusmeler);
    // When cocukYok returns true the load goes on without a child: the request then carries no
    // child id and the key has "_" in its place.
    if (!cocuk && !VeliAktifCocuk::cocukYok(gorusmeler))
        co_return;
    // The key names child and month: child 12 in May 2024 gives
    // "gorusmeler:veli:cocuk=12:ay=2024-05".
    LoadSource<VeliGorusmeListesi> kaynak{
        .fetch = [cocuk, ay] {
            return GorusmelerApiService::list({.ay = ay, .cocukId = cocuk ? std::optional<int>(int(*cocuk)) : std::nullopt});
        },
        .decode = &VeliGorusmeListesi::oku,
        .cacheKey = kOnEk + QStringLiteral("veli:cocuk=") + (cocuk ? QString::number(*cocuk) : QStringLiteral("_"))
                  + QStringLiteral(":ay=") + ay,
        .ttl = std::chrono::seconds(300),
        .failMessage = QStringLiteral("Görüşmeler yüklenemedi"),
    };
    co_await load(gorusmeler, std::move(kaynak), forceRefresh);
}

QCoro::Task<> VeliGorusmelerController::personeliYukle(bool forceRefresh)
{
    auto self = keepAlive();
    _personelIstendi = true;
    // The request and key name neither child nor month, so one cached list serves them all for six
    // hours.
    LoadSource<QList<PersonelOzet>> kaynak{
        .fetch = [] { return GorusmelerApiService::personel(); },
        .decode = [](const boost::json::value &d) { return nesneler<PersonelOzet>(d, "personel"); },
        .cacheKey = kOnEk + QStringLiteral("personel"),
        .ttl = std::chrono::hours(6),
        .failMessage = QStringLiteral("Personel listesi yüklenemedi"),
    };
    co_await load(personel, std::move(kaynak), forceRefresh);
}

void VeliGorusmelerController::ayaGit(QDate ay)
{
    // Day one keeps month steps exact: addMonths shortens 31 March to the end of February, and
    // stepping on would then not return to the 31st. Nothing here listens to seciliAy, so the load
    // has to be started by hand.
    seciliAy.set(QDate(ay.year(), ay.month(), 1));
    spawn(yukle());
}

void VeliGorusmelerController::oncekiAy()
{
    ayaGit(seciliAy.peek().addMonths(-1));
}

void VeliGorusmelerController::sonrakiAy()
{
    ayaGit(seciliAy.peek().addMonths(1));
}

QCoro::Task<bool> VeliGorusmelerController::talepOlustur(qint64 hedefId, std::optional<QString> konu, std::optional<QString> mesaj,
                                                         std::optional<QString> saat, QDate tarih)
{
    auto self = keepAlive();
    auto running = gonderme.begin();
    if (!running)
        co_return false;
    // Read before the request, so the meeting is asked for the child active when the form was
    // sent, even if another is chosen during the wait.
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    ApiResponse r;
    try {
        GorusmelerApiService::TalepArgs args{.hedefId = int(hedefId),
                                             .tarih = tarih.toString(QStringLiteral("yyyy-MM-dd")),
                                             .saat = saat,
                                             .konu = konu,
                                             .mesaj = mesaj,
                                             .cocukId = cocuk ? std::optional<int>(int(*cocuk)) : std::nullopt};
        r = co_await GorusmelerApiService::talepOlustur(std::move(args));
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.message.isEmpty() ? QStringLiteral("Talep oluşturulamadı") : r.message, {.title = QStringLiteral("Hata")});
        co_return false;
    }
    AppToast::success(QStringLiteral("Görüşme talebiniz iletildi, cevap bekleniyor."), {.title = QStringLiteral("Talep Oluşturuldu")});
    // Must come before the loads below: ayaGit does not force its load, and a cached copy of the
    // target month would lack the new request.
    CacheService::removePrefix(kOnEk);
    // Ends the sending before the list is loaded again, so the form is not held up by that load.
    running.finish();
    // The list moves to the month of the meeting. A request for 3 June sent while May is shown
    // goes to ayaGit, which selects 1 June and does not wait for the load; within the same month
    // the load is awaited.
    if (tarih.toString(QStringLiteral("yyyy-MM")) == ayStr())
        co_await yukle(true);
    else
        ayaGit(tarih);
    co_return true;
}

QCoro::Task<bool> VeliGorusmelerController::iptalEt(qint64 id)
{
    auto self = keepAlive();
    // running is not finished early here, so it lasts through the reload and ends when the
    // coroutine returns.
    auto running = iptal.begin(id);
    if (!running)
        co_return false;
    ApiResponse r;
    try {
        r = co_await GorusmelerApiService::iptalEt(int(id));
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.message.isEmpty() ? QStringLiteral("İptal edilemedi") : r.message, {.title = QStringLiteral("Hata")});
        co_return false;
    }
    AppToast::success(QStringLiteral("Görüşme talebiniz iptal edildi."));
    CacheService::removePrefix(kOnEk);
    co_await yukle(true);
    co_return true;
}

QCoro::Task<bool> VeliGorusmelerController::yanitla(qint64 id, QString durum)
{
    auto self = keepAlive();
    // One answer per request at a time; another request's answer goes out as well.
    auto running = yanit.begin(id);
    if (!running)
        co_return false;
    ApiResponse r;
    try {
        r = co_await GorusmelerApiService::yanitla(int(id), durum);
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.message.isEmpty() ? QStringLiteral("İşlenemedi") : r.message, {.title = QStringLiteral("Hata")});
        co_return false;
    }
    // Any durum other than "onaylandi" gets the text for a refusal.
    AppToast::success(durum == QLatin1String("onaylandi") ? QStringLiteral("Görüşmeyi onayladınız.") : QStringLiteral("Görüşmeyi reddettiniz."));
    CacheService::removePrefix(kOnEk);
    // Finished before the reload, so this request's answer no longer counts as running while the
    // list loads.
    running.finish();
    co_await yukle(true);
    co_return true;
}
