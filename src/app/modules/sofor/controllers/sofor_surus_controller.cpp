#include "app/modules/sofor/controllers/sofor_surus_controller.h"

#include "app/core/network/connectivity_controller.h"
#include "app/records/json_parse.h"
#include "app/core/network/sync_queue_controller.h"
#include "app/core/page/write_check.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/ortak/auth/session_hooks.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "app/services/cache_service.h"
#include "app/services/api_services/servis_api_service.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/di.h"
#include "platform/reactive/async.h"
#include "platform/reactive/workers.h"
#include "platform/system/kapanis_oncesi.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QCoroTimer>
#include <QTimer>

#include <cmath>
#include <stdexcept>

namespace {

const QString kLog = QStringLiteral("sofor.sefer");
const QString kMolada = QStringLiteral("molada");
const QString kHareket = QStringLiteral("hareket_halinde");
const QString kTamamlandi = QStringLiteral("tamamlandi");
const QString kKapanisBekliyor = QStringLiteral("Sefer kapanışı bekliyor");
const QString kKonumKapali = QStringLiteral("Konum servisi kapalı. Cihaz/sistem ayarlarından konumu açın.");

std::weak_ptr<SoforSurusController> &canliKayit()
{
    static std::weak_ptr<SoforSurusController> w;
    return w;
}

bool baglantiVar()
{
    const AppConnectivity s = ConnectivityController::instance().state.peek();
    return s == AppConnectivity::online || s == AppConnectivity::metered;
}

const boost::json::array *listeOf(const boost::json::value &data, std::string_view key)
{
    const auto *o = data.if_object();
    const boost::json::value *v = o ? o->if_contains(key) : nullptr;
    return v ? v->if_array() : nullptr;
}

// The backend answered and refused the write: sending it again unchanged would be refused too.
// No answer, a timeout, a server fault or an expired session leave it to be tried again.
bool reddedildi(const ApiResponse &r)
{
    return !r.success && r.statusCode != 0 && r.statusCode < 500 && r.statusCode != 401 && r.statusCode != 408
           && r.statusCode != 429;
}

// One mark's send.
QCoro::Task<ApiResponse> isaretGonder(SoforSurusController::IsaretGonderim g)
{
    ServisApiService::LogArgs a;
    a.guzergahId = int(g.guzergahId);
    a.cocukId = int(g.cocukId);
    a.yon = g.yon;
    a.durum = g.kod;
    a.konumLat = g.lat;
    a.konumLng = g.lng;
    a.notAlani = g.notAlani;
    a.teslimAlan = g.teslimAlan;
    co_return co_await ServisApiService::logKaydet(std::move(a));
}

std::optional<qint64> logIdOf(const ApiResponse &r)
{
    const auto data = r.dataMap();
    return JsonParse::asIntOrNull(data.if_contains("id"));
}

QCoro::Task<bool> fotoGonder(qint64 logId, QString yol)
{
    const ApiResponse r = co_await ServisApiService::logFotoYukle(int(logId), std::move(yol));
    if (!r.success) {
        AppToast::error(QStringLiteral("Fotoğraf yüklenemedi: ") + r.messageOr(QStringLiteral("bağlantı hatası")));
        co_return false;
    }
    co_return true;
}

// The log row the backend already holds for this mark today (the same child, direction and
// mark), when a read of the route's log can tell; none when it cannot or there is none.
QCoro::Task<std::optional<qint64>> kayitliIsaret(SoforSurusController::IsaretGonderim g)
{
    ServisApiService::LogListArgs args{.guzergahId = int(g.guzergahId)};
    const ApiResponse r = co_await ServisApiService::logList(std::move(args));
    if (!r.success) co_return std::nullopt;
    const boost::json::array *rows = listeOf(r.data, "kayitlar");
    if (!rows) co_return std::nullopt;
    for (const boost::json::value &row : *rows) {
        const auto *o = row.if_object();
        if (!o) continue;
        const auto *yon = o->if_contains("yon");
        const auto *durum = o->if_contains("durum");
        if (JsonParse::asIntOrNull(o->if_contains("cocuk_id")) == g.cocukId && yon && durum
            && JsonParse::textForm(*yon) == g.yon && JsonParse::textForm(*durum) == g.kod)
            co_return JsonParse::asIntOrNull(o->if_contains("id"));
    }
    co_return std::nullopt;
}

// The queued form of a mark: the send, then the hand-over photo when one was taken. A mark whose
// earlier send may have reached the backend (its answer was lost) is read back first, so a retry
// never stores it twice. A mark the backend refuses leaves the queue as failed, for the driver.
QCoro::Task<> kuyruktanGonder(SoforSurusController::IsaretGonderim g, std::shared_ptr<bool> belirsiz)
{
    std::optional<qint64> logId;
    if (*belirsiz) {
        std::function<QCoro::Task<bool>()> geriOku = [g, &logId]() -> QCoro::Task<bool> {
            logId = co_await kayitliIsaret(g);
            co_return logId.has_value();
        };
        co_await WriteCheck::verify(std::move(geriOku));
    }
    if (!logId) {
        const ApiResponse r = co_await isaretGonder(g);
        if (!r.success) {
            const QString mesaj = r.messageOr(QStringLiteral("Yoklama kaydedilemedi"));
            if (reddedildi(r)) {
                if (auto c = g.sahip.lock()) c->_isaretReddedildi(g, mesaj);
                co_return;
            }
            *belirsiz = WriteCheck::uncertain(r);
            throw std::runtime_error(mesaj.toStdString());
        }
        *belirsiz = false;
        logId = logIdOf(r);
    }
    if (auto c = g.sahip.lock()) c->_isaretOnaylandi(g);
    if (g.fotoYolu && logId) co_await fotoGonder(*logId, *g.fotoYolu);
}

// Whether the trip record reads closed at the backend (false when the read cannot tell).
QCoro::Task<bool> seferKapali(qint64 seferId)
{
    const ApiResponse r = co_await ServisApiService::seferList(50);
    if (!r.success) co_return false;
    for (const ServisSefer &s : ModelOkuma::recordList<ServisSefer>(ModelOkuma::dataObject(r.data), "seferler"))
        if (s.id() == seferId) co_return s.durum() == kTamamlandi;
    co_return false;
}

// The open trip record of this route and direction, when a read of the trips finds one.
QCoro::Task<std::optional<qint64>> acikSefer(qint64 guzergahId, QString yon)
{
    const ApiResponse r = co_await ServisApiService::seferList(50);
    if (!r.success) co_return std::nullopt;
    for (const ServisSefer &s : ModelOkuma::recordList<ServisSefer>(ModelOkuma::dataObject(r.data), "seferler"))
        if (s.guzergahId() == guzergahId && s.yon() == yon && s.durum() == QLatin1String("devam")) co_return s.id();
    co_return std::nullopt;
}

// The queued end of a trip: its final position, then the close of its record, read back first
// when an earlier close may have been stored.
QCoro::Task<> kapanisiGonder(SoforSeferKapanisi k, std::shared_ptr<bool> belirsiz)
{
    if (k.lat && k.lng) {
        const ApiResponse p =
            co_await ServisApiService::canliKonumSet(int(k.guzergahId), *k.lat, *k.lng, 0, k.yon, kTamamlandi);
        // A refused position does not keep the record open; anything else is tried again.
        if (!p.success && !reddedildi(p)) throw std::runtime_error(p.messageOr(QStringLiteral("bağlantı hatası")).toStdString());
    }
    bool kapali = false;
    if (*belirsiz) {
        std::function<QCoro::Task<bool>()> geriOku = [id = k.seferId]() { return seferKapali(id); };
        kapali = co_await WriteCheck::verify(std::move(geriOku));
    }
    std::optional<QString> red;
    if (!kapali) {
        const ApiResponse r = co_await ServisApiService::seferBitir(int(k.seferId));
        if (!r.success && !reddedildi(r)) {
            *belirsiz = WriteCheck::uncertain(r);
            throw std::runtime_error(r.messageOr(QStringLiteral("bağlantı hatası")).toStdString());
        }
        if (!r.success) red = r.messageOr(QStringLiteral("sefer kaydı kapatılamadı"));
    }
    if (auto c = k.sahip.lock()) c->_kapanisBitti(red);
    else if (red) AppToast::error(QStringLiteral("Sefer kapatılamadı: ") + *red);
}

// The trip's writes not yet on the backend, kept with the session's caches: a crash or a
// restart sends them when the same driver signs in again.
const QString kBekleyenAnahtari = QStringLiteral("sofor:bekleyen_yazmalar");

std::optional<qint64> oturumKullanicisi()
{
    const auto auth = Di::findShared<SoforAuthController>();
    const auto u = auth ? auth->user.peek() : nullptr;
    return u ? std::optional<qint64>(u->id()) : std::nullopt;
}

// The stored writes of a driver other than `kullanici`, as the warning that drops them says;
// empty when there are none.
QString baskasininBekleyenleri(const std::optional<qint64> &kullanici)
{
    const std::optional<CacheEntry> kayit = CacheService::read(kBekleyenAnahtari);
    if (!kayit || !kayit->v.is_object()) return {};
    const boost::json::object &o = kayit->v.get_object();
    if (kullanici && ModelOkuma::lenientInt(o, "kullanici_id") == kullanici) return {};
    const boost::json::array *liste = listeOf(kayit->v, "isaretler");
    const qsizetype n = (liste ? qsizetype(liste->size()) : 0) + (o.contains("kapanis") ? 1 : 0);
    if (n == 0) return {};
    return QStringLiteral("Başka bir hesabın gönderilmemiş ") + QString::number(n) +
           QStringLiteral(" işlemi bu cihazdan silindi");
}

// Another account's sign-in empties the caches before a driver's page could tell it.
const SessionCaches::UnsentEntry kBekleyenlerKaybi{QStringLiteral("sofor:bekleyen_yazmalar"), [](qint64 sonraki) {
    return baskasininBekleyenleri(sonraki);
}};

void konumYaz(boost::json::object &o, const std::optional<double> &lat, const std::optional<double> &lng)
{
    if (lat && lng) {
        o["lat"] = *lat;
        o["lng"] = *lng;
    }
}

void metinYaz(boost::json::object &o, std::string_view key, const std::optional<QString> &v)
{
    if (v) o[key] = v->toStdString();
}

boost::json::object isaretJson(const SoforIsaretGonderim &g, const std::optional<QString> &red)
{
    boost::json::object o{{"guzergah_id", g.guzergahId}, {"cocuk_id", g.cocukId}, {"tam_ad", g.tamAd.toStdString()},
                          {"yon", g.yon.toStdString()}, {"kod", g.kod.toStdString()}};
    konumYaz(o, g.lat, g.lng);
    metinYaz(o, "not", g.notAlani);
    metinYaz(o, "teslim_alan", g.teslimAlan);
    metinYaz(o, "foto_yolu", g.fotoYolu);
    metinYaz(o, "red", red);
    return o;
}

SoforIsaretGonderim isaretOku(const boost::json::object &o, std::weak_ptr<SoforSurusController> sahip)
{
    using namespace ModelOkuma;
    return SoforIsaretGonderim{.guzergahId = requiredInt(o, "guzergah_id"),
                               .cocukId = requiredInt(o, "cocuk_id"),
                               .tamAd = text(o, "tam_ad"),
                               .yon = text(o, "yon"),
                               .kod = text(o, "kod"),
                               .lat = typedDecimal(o, "lat"),
                               .lng = typedDecimal(o, "lng"),
                               .notAlani = optionalText(o, "not"),
                               .teslimAlan = optionalText(o, "teslim_alan"),
                               .fotoYolu = optionalText(o, "foto_yolu"),
                               .sahip = std::move(sahip)};
}

QCoro::Task<bool> kapanirkenSor()
{
    const qsizetype bekleyen = SyncQueueController::pending();
    if (bekleyen == 0) co_return true;
    co_return co_await showConfirmDialog(
        AppToast::currentContext(), QStringLiteral("Gönderilmemiş işlemler var"),
        QString::number(bekleyen) + QStringLiteral(" işlem henüz sunucuya ulaşmadı. Kapatırsanız bir sonraki girişinizde gönderilecek."),
        QStringLiteral("Yine de Kapat"), true);
}

QCoro::Task<> kapanirkenBitir(std::weak_ptr<SoforSurusController> weak)
{
    if (auto c = weak.lock()) co_await c->oturumKapanirken();
}

} // namespace

// ---- state ----------------------------------------------------------------------------------------

QDateTime SoforSurusController::simdi() { return _saatForTests ? _saatForTests() : QDateTime::currentDateTime(); }

QString SoforSurusController::varsayilanYon(const QTime &saat)
{
    return saat.hour() >= 12 ? QStringLiteral("aksam") : QStringLiteral("sabah");
}

int SoforSurusController::kmh(std::optional<double> hizMs)
{
    if (!hizMs) return 0;
    const double v = *hizMs;
    if (!std::isfinite(v) || !(v > 0)) return 0;
    return int(std::lround(v * 3.6));
}

std::shared_ptr<SoforSurusController> SoforSurusController::canli() { return canliKayit().lock(); }

QList<ServisGuzergahCocuk> SoforSurusController::cocukListesi() const
{
    return cocuklar.hasValue() ? cocuklar.value() : QList<ServisGuzergahCocuk>{};
}

void SoforSurusController::onInit()
{
    canliKayit() = keepAlive<SoforSurusController>();
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QObject::connect(app, &QGuiApplication::applicationStateChanged, context(),
                         [this](Qt::ApplicationState s) { didChangeAppLifecycleState(appLifecycleStateOf(s)); });
    }
    // Quitting with writes the backend has not got asks first; they are kept for the next
    // sign-in. A trip still running is ended at the backend before the event loop stops.
    KapanisOncesi::soruEkle(context(), [] { return kapanirkenSor(); });
    KapanisOncesi::ekle(context(), [weak = std::weak_ptr<SoforSurusController>(keepAlive<SoforSurusController>())] {
        return kapanirkenBitir(weak);
    });
    yon = varsayilanYon(simdi().time());
    _bekleyenleriGeriYukle();
    // The screen stays on while a trip runs, however the trip ends.
    own(ever(seferAktif, [this](bool aktif) {
        if (aktif)
            _ekranUyanik = EkranUyanik::tut(QStringLiteral("Sefer sürüyor"));
        else
            _ekranUyanik.reset();
        _bekleyenleriSakla();
    }));
    spawn(guzergahlariYukle());
}

void SoforSurusController::onClose()
{
    // Leaving the page during a trip ends it: the final position and the close of the record
    // go through the queue, which outlives the page and keeps them until they are sent.
    _konumAboneligi.reset();
    if (seferAktif.peek()) {
        if (const auto k = _kapanis()) _kapanisiKuyrukla(*k, false);
    }
    _ekranUyanik.reset();
    if (canliKayit().lock().get() == this) canliKayit().reset();
}

bool SoforSurusController::_secimKilitli(const QString &uyari) const
{
    if (seferAktif.peek() || baslatma.peekBusy()) {
        AppToast::warning(uyari);
        return true;
    }
    return false;
}

// ---- routes and children -------------------------------------------------------------------------

QCoro::Task<> SoforSurusController::reload()
{
    auto self = keepAlive();
    const auto once = seciliGuzergah.peek();
    co_await guzergahlariYukle();
    if (isClosed() || guzergahlar.peekPhase() == LoadPhase::error) co_return;
    // A route that stays selected is not selected again: its reads are asked here.
    const auto simdiki = seciliGuzergah.peek();
    if (once && simdiki && once->id() == simdiki->id()) co_await cocuklariYukle();
}

QCoro::Task<> SoforSurusController::isaretleriYukle()
{
    const auto secili = seciliGuzergah.peek();
    if (!secili) co_return;
    // Without the children the log was never read: their read comes first, the log after it.
    if (cocuklar.hasValue())
        co_await _bugunYoklamaYukle(secili->id());
    else
        co_await cocuklariYukle();
}

QCoro::Task<> SoforSurusController::guzergahlariYukle()
{
    auto self = keepAlive();
    LoadSource<QList<ServisGuzergah>> kaynak{
        .fetch = [] { return ServisApiService::soforGuzergahlarim(); },
        .decode = [](const boost::json::value &data) {
            QList<ServisGuzergah> out;
            for (const ServisGuzergah &g : ModelOkuma::recordList<ServisGuzergah>(ModelOkuma::dataObject(data), "guzergahlar"))
                if (g.aktif()) out.append(g);
            return out;
        },
        .failMessage = QStringLiteral("Güzergahlar yüklenemedi"),
    };
    const bool loaded = co_await load(guzergahlar, std::move(kaynak), true);
    if (!loaded) co_return;
    if (isClosed()) co_return;
    _secimiDogrula();
}

// The selection follows the list: the first route when none (or one the backend no longer
// lists) is selected, none when the list is empty. A running trip keeps its route until it ends.
void SoforSurusController::_secimiDogrula()
{
    if (seferAktif.peek() || baslatma.peekBusy() || !guzergahlar.hasValue()) return;
    const QList<ServisGuzergah> list = guzergahlar.value();
    if (list.isEmpty()) {
        if (seciliGuzergah.peek()) {
            seciliGuzergah = std::nullopt;
            isaretler.clear();
            gonderimDurumu.clear();
            cocuklar.reset();
            bugunIsaretleri.reset();
        }
        return;
    }
    const auto secili = seciliGuzergah.peek();
    const bool listede = secili && std::any_of(list.begin(), list.end(), [&](const ServisGuzergah &g) {
        return g.id() == secili->id();
    });
    if (!listede) guzergahSec(list.first());
}

void SoforSurusController::guzergahSec(const ServisGuzergah &guzergah)
{
    if (_secimKilitli(QStringLiteral("Sefer sürerken güzergah değiştirilemez"))) return;
    seciliGuzergah = guzergah;
    // The previous route's children and marks are not this route's.
    isaretler.clear();
    _durumlariYenile();
    cocuklar.reset();
    bugunIsaretleri.reset();
    spawn(cocuklariYukle());
}

void SoforSurusController::guzergahSecId(std::optional<qint64> id)
{
    if (!id || !guzergahlar.hasValue()) return;
    for (const ServisGuzergah &g : guzergahlar.value()) {
        if (g.id() == *id) {
            guzergahSec(g);
            return;
        }
    }
}

QCoro::Task<> SoforSurusController::cocuklariYukle()
{
    auto self = keepAlive();
    const auto secili = seciliGuzergah.peek();
    if (!secili) co_return;
    const qint64 id = secili->id();
    LoadSource<QList<ServisGuzergahCocuk>> kaynak{
        .fetch = [id] { return ServisApiService::guzergahCocuklari(int(id)); },
        .decode = [](const boost::json::value &data) {
            QList<ServisGuzergahCocuk> out;
            for (const ServisGuzergahCocuk &c :
                 ModelOkuma::recordList<ServisGuzergahCocuk>(ModelOkuma::dataObject(data), "cocuklar"))
                if (c.aktif()) out.append(c);
            return out;
        },
        .failMessage = QStringLiteral("Öğrenciler yüklenemedi"),
    };
    const bool geldi = co_await load(cocuklar, std::move(kaynak), true);
    if (isClosed()) co_return;
    const auto simdiki = seciliGuzergah.peek();
    if (!simdiki || simdiki->id() != id) co_return;
    if (!geldi) {
        if (cocuklar.peekPhase() == LoadPhase::error) {
            // Today's log is read after the children: it shows their failure, not a skeleton.
            bugunIsaretleri.notReached(cocuklar.error());
            if (!cocuklar.error().isEmpty()) AppToast::error(cocuklar.error());
        }
        co_return;
    }
    co_await _bugunYoklamaYukle(id);
}

QCoro::Task<> SoforSurusController::_bugunYoklamaYukle(qint64 guzergahId)
{
    auto self = keepAlive();
    const QString yonSecili = yon.peek();
    LoadSource<QMap<qint64, QString>> kaynak{
        .fetch = [guzergahId] { return ServisApiService::logList({.guzergahId = int(guzergahId)}); },
        .decode = [yonSecili](const boost::json::value &data) {
            // The newest record of a child wins (the highest id; the list's order is the
            // backend's display order, newest first or not).
            QMap<qint64, QString> out;
            QMap<qint64, qint64> kayitNo;
            // An answer without its object is a failed read, never "nobody marked yet".
            ModelOkuma::dataObject(data);
            if (const auto *arr = listeOf(data, "kayitlar")) {
                qint64 sira = 0;
                for (const boost::json::value &e : *arr) {
                    ++sira;
                    const auto *r = e.if_object();
                    if (!r) continue;
                    const auto *y = r->if_contains("yon");
                    if (!y || y->is_null() || JsonParse::textForm(*y) != yonSecili) continue;
                    const auto cocuk = JsonParse::asIntOrNull(r->if_contains("cocuk_id"));
                    const auto *d = r->if_contains("durum");
                    if (!cocuk || !d || d->is_null()) continue;
                    const qint64 no = JsonParse::asIntOrNull(r->if_contains("id")).value_or(sira);
                    if (kayitNo.contains(*cocuk) && kayitNo.value(*cocuk) > no) continue;
                    kayitNo.insert(*cocuk, no);
                    out.insert(*cocuk, JsonParse::textForm(*d));
                }
            }
            return out;
        },
    };
    // A failed read changes nothing; an answer for another route or direction is dropped.
    const bool loaded = co_await load(bugunIsaretleri, std::move(kaynak), true);
    if (!loaded) co_return;
    if (isClosed()) co_return;
    const auto secili = seciliGuzergah.peek();
    if (!secili || secili->id() != guzergahId || yon.peek() != yonSecili) co_return;
    const QMap<qint64, QString> log = bugunIsaretleri.value();
    QMap<qint64, QString> m = isaretler.peek();
    for (auto it = log.begin(); it != log.end(); ++it) m.insert(it.key(), it.value());
    _gonderilmemisleriUygula(m);
    isaretler.assign(m);
}

void SoforSurusController::_gonderilmemisleriUygula(QMap<qint64, QString> &marks) const
{
    const auto secili = seciliGuzergah.peek();
    if (!secili) return;
    for (const IsaretGonderim &g : _gonderilmemis)
        if (g.guzergahId == secili->id() && g.yon == yon.peek()) marks.insert(g.cocukId, g.kod);
}

void SoforSurusController::yonDegistir(const QString &yeniYon)
{
    if (_secimKilitli(QStringLiteral("Sefer sürerken yön değiştirilemez"))) return;
    if (yon.peek() == yeniYon) return;
    yon = yeniYon;
    // The other direction's marks are not this direction's: today's log is read again.
    QMap<qint64, QString> bekleyen;
    _gonderilmemisleriUygula(bekleyen);
    isaretler.assign(bekleyen);
    _durumlariYenile();
    bugunIsaretleri.reset();
    const auto secili = seciliGuzergah.peek();
    if (secili && cocuklar.hasValue()) spawn(_bugunYoklamaYukle(secili->id()));
}

// ---- the trip ------------------------------------------------------------------------------------

QCoro::Task<bool> SoforSurusController::_konumIzniSagla()
{
    KonumServisi &s = KonumServisi::instance();
    if (!s.servisAcik()) {
        AppToast::error(kKonumKapali);
        co_return false;
    }
    KonumIzni izin = s.izinDurumu();
    if (izin == KonumIzni::denied) izin = s.izinIste();
    if (izin != KonumIzni::denied && izin != KonumIzni::deniedForever) co_return true;
    AppToast::error(QStringLiteral("Konum izni verilmedi. Sefer için cihaz/sistem ayarlarından konum iznini açın."));
    co_return false;
}

QCoro::Task<> SoforSurusController::seferBaslat()
{
    auto self = keepAlive<SoforSurusController>();
    if (seferAktif.peek()) co_return;
    auto running = baslatma.begin();
    if (!running) co_return;
    const auto g = seciliGuzergah.peek();
    if (!g) {
        AppToast::warning(QStringLiteral("Önce bir güzergah seçin"));
        co_return;
    }
    if (kapanisBekliyor.peek()) {
        // The backend still holds the last trip open: a new one would run beside it.
        AppToast::warning(kKapanisBekliyor);
        co_return;
    }
    const auto sonuc = co_await _konumIzniSagla();
    if (!sonuc || isClosed()) co_return;

    // The trip starts only on a position: a source that gives none (no recorded drive, a system
    // source without a fix) is location switched off, and no trip record is opened for it.
    const std::optional<KonumOrnegi> ilk = co_await _ilkKonumuBekle();
    if (isClosed()) co_return;
    if (!ilk) {
        _konumAboneligi.reset();
        DevLog::log(QStringLiteral("sefer başlatılamadı: konum kaynağından konum gelmedi"), kLog);
        AppToast::error(kKonumKapali);
        co_return;
    }

    const qint64 guzergahId = g->id();
    const QString seferYonu = yon.peek();
    const ApiResponse r = co_await ServisApiService::seferBaslat(int(guzergahId), seferYonu);
    if (isClosed()) co_return;
    std::optional<qint64> id = r.success ? JsonParse::asIntOrNull(r.dataMap().if_contains("id")) : std::nullopt;
    if (!r.success && WriteCheck::uncertain(r)) {
        // No answer: the record may be open all the same, and a second start would open another.
        std::function<QCoro::Task<bool>()> geriOku = [&id, guzergahId, seferYonu]() -> QCoro::Task<bool> {
            id = co_await acikSefer(guzergahId, seferYonu);
            co_return id.has_value();
        };
        co_await WriteCheck::verify(std::move(geriOku));
        if (isClosed()) co_return;
    }
    if (!id) {
        // Without a trip record nothing would close the trip: it does not start.
        _konumAboneligi.reset();
        DevLog::log(QStringLiteral("sefer kaydı açılamadı: ") + r.message, kLog);
        AppToast::error(QStringLiteral("Sefer başlatılamadı: ") + r.messageOr(QStringLiteral("sefer kaydı açılamadı")));
        co_return;
    }
    seferId = *id;
    hareketDurumu = kHareket;
    seferAktif = true;
    // The newest position that came while the record was being opened is the first one sent.
    _konumGeldi(_ilkKonum.value_or(*ilk));
    _ilkKonum.reset();
    AppToast::success(QStringLiteral("Sefer başladı — konumunuz paylaşılıyor"));
}

QCoro::Task<std::optional<KonumOrnegi>> SoforSurusController::_ilkKonumuBekle()
{
    auto self = keepAlive<SoforSurusController>();
    _konumAboneligi.reset();
    _ilkKonum.reset();
    QTimer bekleme;
    bekleme.setSingleShot(true);
    _ilkKonumBekleme = &bekleme;
    _konumAboneligi = _akisaAbone();
    if (_konumAboneligi && !_ilkKonum) {
        bekleme.start(ilkKonumSuresi);
        co_await bekleme;
    }
    _ilkKonumBekleme = nullptr;
    if (isClosed() || !_konumAboneligi) co_return std::nullopt;
    co_return _ilkKonum;
}

std::unique_ptr<KonumAboneligi> SoforSurusController::_akisaAbone()
{
    std::weak_ptr<SoforSurusController> weak = keepAlive<SoforSurusController>();
    // Before the trip runs a position is only kept, and ends the wait.
    return KonumServisi::instance().abone(
        15.0,
        [weak](const KonumOrnegi &k) {
            auto c = weak.lock();
            if (!c || c->isClosed()) return;
            if (c->seferAktif.peek()) {
                c->_konumGeldi(k);
                return;
            }
            c->_ilkKonum = k;
            if (c->_ilkKonumBekleme) c->_ilkKonumBekleme->start(0);
        },
        [weak](const QString &hata) {
            DevLog::log(QStringLiteral("konum akışı hatası: ") + hata, kLog);
            auto c = weak.lock();
            // Before the first position an error is the source's answer that it has none.
            if (c && !c->seferAktif.peek()) {
                if (c->_ilkKonumBekleme) c->_ilkKonumBekleme->start(0);
                return;
            }
            AppToast::error(QStringLiteral("Konum alınamıyor: ") + hata);
        });
}

void SoforSurusController::_konumGeldi(const KonumOrnegi &konum)
{
    lat = std::optional<double>(konum.lat);
    lng = std::optional<double>(konum.lng);
    hizKmh = kmh(konum.hizMs);
    const QDateTime now = simdi();
    if (!_sonGonderim || _sonGonderim->msecsTo(now) >= 6000) {
        _sonGonderim = now;
        spawn(_konumGonder(hizKmh.peek(), konum.lat, konum.lng));
    }
}

QCoro::Task<> SoforSurusController::_konumGonder(int hiz, double enlem, double boylam)
{
    auto self = keepAlive();
    const auto g = seciliGuzergah.peek();
    // While the trip ends, its final position is the last one the parents see.
    if (!g || !seferAktif.peek() || gonderiliyor.peek() || bitirme.peekBusy()) co_return;
    gonderiliyor = true;
    const ApiResponse r =
        co_await ServisApiService::canliKonumSet(int(g->id()), enlem, boylam, hiz, yon.peek(), hareketDurumu.peek());
    if (isClosed()) co_return;
    gonderiliyor = false;
    if (!seferAktif.peek()) co_return;
    konumHatasi = !r.success;
    if (!r.success) DevLog::log(QStringLiteral("canlı konum reddedildi: ") + r.message, kLog);
}

QCoro::Task<> SoforSurusController::molaToggle()
{
    auto self = keepAlive();
    if (!seferAktif.peek()) co_return;
    auto running = molaGecisi.begin();
    if (!running) co_return;
    const QString onceki = hareketDurumu.peek();
    const QString yeni = onceki == kMolada ? kHareket : kMolada;
    hareketDurumu = yeni;
    const auto g = seciliGuzergah.peek();
    if (g && lat.peek() && lng.peek()) {
        const ApiResponse r = co_await ServisApiService::canliKonumSet(int(g->id()), *lat.peek(), *lng.peek(), 0,
                                                                        yon.peek(), yeni);
        if (isClosed()) co_return;
        if (!r.success) {
            // The backend still has the previous status: so does the screen.
            DevLog::log(QStringLiteral("mola durumu gönderilemedi: ") + r.message, kLog);
            hareketDurumu = onceki;
            AppToast::error(QStringLiteral("Mola durumu gönderilemedi: ") + r.messageOr(QStringLiteral("bağlantı hatası")));
            co_return;
        }
    }
    AppToast::success(yeni == kMolada ? QStringLiteral("Molaya geçildi") : QStringLiteral("Sefere devam edildi"));
}

std::optional<SoforSeferKapanisi> SoforSurusController::_kapanis()
{
    const auto g = seciliGuzergah.peek();
    const auto id = seferId.peek();
    if (!g || !id) return std::nullopt;
    return SoforSeferKapanisi{.guzergahId = g->id(),
                              .seferId = *id,
                              .yon = yon.peek(),
                              .lat = lat.peek(),
                              .lng = lng.peek(),
                              .sahip = keepAlive<SoforSurusController>()};
}

QCoro::Task<> SoforSurusController::_konumGonderimiBitsin()
{
    while (gonderiliyor.peek() && !isClosed()) co_await QCoro::sleepFor(std::chrono::milliseconds(20));
}

void SoforSurusController::_seferiKapat()
{
    _konumAboneligi.reset();
    seferId = std::nullopt;
    seferAktif = false;
    konumHatasi = false;
}

void SoforSurusController::_kapanisiKuyrukla(const SoforSeferKapanisi &k, bool belirsiz)
{
    SyncOp op;
    op.id = QStringLiteral("sefer-kapanis-") + QString::number(k.seferId);
    op.label = QStringLiteral("Sefer kapanışı");
    op.run = [k, b = std::make_shared<bool>(belirsiz)]() { return kapanisiGonder(k, b); };
    op.keepOnFailure = true;
    if (!isClosed()) kapanisBekliyor = true;
    _bekleyenKapanis = k;
    _bekleyenleriSakla();
    SyncQueueController::instance().enqueue(std::move(op), belirsiz);
}

void SoforSurusController::_kapanisBitti(const std::optional<QString> &red)
{
    if (isClosed()) return;
    kapanisBekliyor = false;
    _bekleyenKapanis.reset();
    _bekleyenleriSakla();
    if (red) AppToast::error(QStringLiteral("Sefer kapatılamadı: ") + *red);
    else AppToast::success(QStringLiteral("Sefer tamamlandı"));
}

QCoro::Task<> SoforSurusController::seferBitir()
{
    auto self = keepAlive<SoforSurusController>();
    if (!seferAktif.peek()) co_return;
    auto running = bitirme.begin();
    if (!running) co_return;
    // The stream stops first and a position still on its way lands before the final one:
    // nothing follows the final position.
    _konumAboneligi.reset();
    co_await _konumGonderimiBitsin();
    if (isClosed()) co_return;
    std::optional<SoforSeferKapanisi> kapanis = _kapanis();
    // Writes of the trip still queued go first; a link known down is not tried.
    bool bekler = SyncQueueController::pending() > 0 || !baglantiVar();
    bool belirsiz = false;
    std::optional<QString> sonKonumHatasi;
    if (!bekler && kapanis && kapanis->lat && kapanis->lng) {
        const ApiResponse r = co_await ServisApiService::canliKonumSet(int(kapanis->guzergahId), *kapanis->lat,
                                                                        *kapanis->lng, 0, kapanis->yon, kTamamlandi);
        if (isClosed()) co_return;
        if (!r.success) {
            DevLog::log(QStringLiteral("sefer bitiş konumu gönderilemedi: ") + r.message, kLog);
            if (reddedildi(r)) sonKonumHatasi = r.messageOr(QStringLiteral("bağlantı hatası"));
            else bekler = true;
        }
        // Answered: a queued close does not send it again.
        if (!bekler) kapanis->lat = kapanis->lng = std::nullopt;
    }
    if (!bekler && kapanis) {
        const ApiResponse r = co_await ServisApiService::seferBitir(int(kapanis->seferId));
        if (isClosed()) co_return;
        if (!r.success && reddedildi(r)) {
            // The backend refused the close: the trip goes on so that ending it can be tried again.
            DevLog::log(QStringLiteral("sefer kaydı kapatılamadı: ") + r.message, kLog);
            _konumAboneligi = _akisaAbone();
            AppToast::error(QStringLiteral("Sefer kapatılamadı: ") + r.messageOr(QStringLiteral("bağlantı hatası")));
            co_return;
        }
        if (!r.success && WriteCheck::uncertain(r)) {
            std::function<QCoro::Task<bool>()> geriOku = [id = kapanis->seferId]() { return seferKapali(id); };
            const bool kapali = co_await WriteCheck::verify(std::move(geriOku));
            if (isClosed()) co_return;
            bekler = !kapali;
            belirsiz = !kapali;
        } else if (!r.success) {
            bekler = true;
        }
    }
    if (bekler && kapanis) _kapanisiKuyrukla(*kapanis, belirsiz);
    _seferiKapat();
    running.finish();
    _secimiDogrula();
    if (bekler && kapanis)
        AppToast::warning(kKapanisBekliyor);
    else if (sonKonumHatasi)
        AppToast::warning(QStringLiteral("Sefer kapatıldı, son konum gönderilemedi: ") + *sonKonumHatasi);
    else
        AppToast::success(QStringLiteral("Sefer tamamlandı"));
}

QCoro::Task<> SoforSurusController::oturumKapanirken()
{
    auto self = keepAlive<SoforSurusController>();
    if (seferAktif.peek()) {
        _konumAboneligi.reset();
        co_await _konumGonderimiBitsin();
        // The close waits behind the trip's queued writes, and the queue is sent now.
        if (const auto k = _kapanis()) _kapanisiKuyrukla(*k, false);
        if (!isClosed()) _seferiKapat();
    }
    if (SyncQueueController::pending() > 0) co_await SyncQueueController::instance().sendNow();
}

QCoro::Task<> SoforSurusController::acilBildir(QString tip)
{
    auto self = keepAlive();
    const auto g = seciliGuzergah.peek();
    if (!g) {
        AppToast::warning(QStringLiteral("Önce bir güzergah seçin"));
        co_return;
    }
    auto running = acilGonderimi.begin(tip, QStringLiteral("Bu acil durum bildirimi zaten gönderiliyor"));
    if (!running) co_return;
    const ApiResponse r = co_await ServisApiService::acilBildir(int(g->id()), tip);
    if (isClosed()) co_return;
    if (r.success) {
        if (acilHataTipi.peek() == tip) {
            acilHataTipi = QString();
            acilHataMesaji = QString();
        }
        AppToast::success(QStringLiteral("Acil durum kuruma ve velilere bildirildi"));
        co_return;
    }
    // It stays on the screen with its retry until it is sent: a toast would go unseen.
    acilHataMesaji = r.messageOr(QStringLiteral("Acil durum bildirilemedi"));
    acilHataTipi = tip;
}

void SoforSurusController::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (!seferAktif.peek()) return;
    if (state == AppLifecycleState::paused || state == AppLifecycleState::hidden)
        DevLog::log(QStringLiteral("uygulama arka planda — konum akışı duraklayabilir"), kLog);
    else if (state == AppLifecycleState::resumed)
        AppToast::info(QStringLiteral("Sefer sürüyor. Konum paylaşımının kesilmemesi için uygulamayı açık tutun."));
}

// ---- roll-call -----------------------------------------------------------------------------------

namespace {
QString yoklamaAnahtari(const SoforSurusController::IsaretGonderim &g)
{
    return QStringLiteral("yoklama-") + QString::number(g.cocukId) + QStringLiteral("-") + g.yon;
}
} // namespace


QString SoforSurusController::durumEtiket(const QString &kod)
{
    if (kod == QLatin1String("alindi")) return QStringLiteral("servise bindi");
    if (kod == QLatin1String("birakildi")) return QStringLiteral("bırakıldı");
    if (kod == QLatin1String("gelmedi")) return QStringLiteral("gelmedi");
    return kod;
}

QCoro::Task<std::optional<qint64>> SoforSurusController::cocukIsaretle(ServisGuzergahCocuk cocuk, QString kod,
                                                                       IsaretSecenek secenek)
{
    const IsaretSonucu s = co_await _isaretle(std::move(cocuk), std::move(kod), std::move(secenek));
    co_return s.logId;
}

QCoro::Task<SoforSurusController::IsaretSonucu> SoforSurusController::_isaretle(ServisGuzergahCocuk cocuk, QString kod,
                                                                                IsaretSecenek secenek)
{
    auto self = keepAlive<SoforSurusController>();
    const auto g = seciliGuzergah.peek();
    if (!g) co_return IsaretSonucu{};
    auto running = isaretlemeler.begin(QString::number(cocuk.cocukId()) + QLatin1Char(':') + kod);
    if (!running) co_return IsaretSonucu{};
    IsaretGonderim gonderim{.guzergahId = g->id(),
                            .cocukId = cocuk.cocukId(),
                            .tamAd = cocuk.tamAd(),
                            .yon = yon.peek(),
                            .kod = kod,
                            .lat = lat.peek(),
                            .lng = lng.peek(),
                            .notAlani = secenek.notAlani,
                            .teslimAlan = secenek.teslimAlan,
                            .fotoYolu = secenek.fotoYolu,
                            .sahip = self};
    isaretler.set(cocuk.cocukId(), kod);

    _reddedilen.remove(yoklamaAnahtari(gonderim));

    if (!baglantiVar()) {
        if (_dogrudanGonderimde.contains(gonderim.cocukId)) _sonrakiIsaret.insert(gonderim.cocukId, gonderim);
        else _yoklamaKuyrukla(gonderim);
        if (!secenek.sessiz)
            AppToast::info(cocuk.tamAd() + QStringLiteral(": ") + durumEtiket(kod) + QStringLiteral(" (çevrimdışı — kuyrukta)"));
        _durumlariYenile();
        co_return IsaretSonucu{.yapildi = true};
    }
    if (_dogrudanGonderimde.contains(gonderim.cocukId)) {
        // Sent after the one in flight, in its place when that one fails.
        _sonrakiIsaret.insert(gonderim.cocukId, gonderim);
        co_return IsaretSonucu{.yapildi = true};
    }
    if (_gonderimSuruyor(gonderim)) {
        _yoklamaKuyrukla(gonderim);
        _durumlariYenile();
        co_return IsaretSonucu{.yapildi = true};
    }
    // Unsent until the answer comes: shown over a log read meanwhile, kept for a restart, and
    // in place of a refused older mark.
    _gonderilmemis.insert(yoklamaAnahtari(gonderim), gonderim);
    _dogrudanGonderimde.insert(gonderim.cocukId);
    _durumlariYenile();
    const ApiResponse r = co_await isaretGonder(gonderim);
    if (isClosed()) co_return IsaretSonucu{.yapildi = true};
    _dogrudanGonderimde.remove(gonderim.cocukId);
    const bool gitti = r.success;
    const bool red = reddedildi(r);
    const bool yenisiVar = _sonrakiIsaret.contains(gonderim.cocukId);
    if (yenisiVar) _yoklamaKuyrukla(_sonrakiIsaret.take(gonderim.cocukId), !gitti, WriteCheck::uncertain(r));
    else if (gitti) _gonderilmemis.remove(yoklamaAnahtari(gonderim));
    else if (red) _isaretReddedildi(gonderim, r.messageOr(QStringLiteral("Yoklama kaydedilemedi")));
    else if (!gitti) _yoklamaKuyrukla(gonderim, true, WriteCheck::uncertain(r));
    _durumlariYenile();
    if (!gitti) {
        if (!secenek.sessiz) {
            if (red && !yenisiVar)
                AppToast::error(cocuk.tamAd() + QStringLiteral(": ") + r.messageOr(QStringLiteral("Yoklama kaydedilemedi")));
            else
                AppToast::warning(cocuk.tamAd() + QStringLiteral(": gönderilemedi, bağlanınca tekrar denenecek"));
        }
        co_return IsaretSonucu{.yapildi = true, .reddedildi = red && !yenisiVar};
    }
    // A newer mark is on its way: this one's success is not what the screen shows.
    if (!secenek.sessiz && !yenisiVar) AppToast::success(cocuk.tamAd() + QStringLiteral(": ") + durumEtiket(kod));
    const std::optional<qint64> logId = logIdOf(r);
    if (secenek.fotoYolu && logId) co_await fotoGonder(*logId, *secenek.fotoYolu);
    co_return IsaretSonucu{.logId = logId, .gonderildi = true, .yapildi = true};
}

bool SoforSurusController::_gonderimSuruyor(const IsaretGonderim &g) const
{
    const QString anahtar = yoklamaAnahtari(g);
    for (const SyncOp &op : SyncQueueController::instance().queue.peek())
        if (op.id == anahtar) return true;
    return false;
}

void SoforSurusController::_yoklamaKuyrukla(const IsaretGonderim &g, bool gonderilemedi, bool belirsiz)
{
    const QString anahtar = yoklamaAnahtari(g);
    SyncQueueController &kuyruk = SyncQueueController::instance();
    // A newer mark replaces an older one not yet sent; one in flight ends first (the queue
    // runs one at a time), and what it stored is then overwritten by this one.
    kuyruk.queue.removeIf([&](const SyncOp &op) { return op.id == anahtar; });
    SyncOp op;
    op.id = anahtar;
    op.label = g.tamAd + QStringLiteral(" yoklaması");
    op.run = [g, b = std::make_shared<bool>(belirsiz)]() { return kuyruktanGonder(g, b); };
    // The driver's mark stays shown and queued until it is sent.
    op.keepOnFailure = true;
    _gonderilmemis.insert(anahtar, g);
    _reddedilen.remove(anahtar);
    kuyruk.enqueue(std::move(op), gonderilemedi);
}

// A queued mark reached the backend: shown again if the marks were reloaded without it meanwhile.
void SoforSurusController::_isaretOnaylandi(const IsaretGonderim &g)
{
    if (isClosed()) return;
    const QString anahtar = yoklamaAnahtari(g);
    if (_gonderilmemis.contains(anahtar) && _gonderilmemis.value(anahtar).kod == g.kod) _gonderilmemis.remove(anahtar);
    _durumlariYenile();
    const auto secili = seciliGuzergah.peek();
    if (!secili || secili->id() != g.guzergahId || yon.peek() != g.yon) return;
    if (!isaretler.peek().contains(g.cocukId)) isaretler.set(g.cocukId, g.kod);
}

// The backend refused a mark: it stays the driver's on the screen, as failed, until retried
// or discarded.
void SoforSurusController::_isaretReddedildi(const IsaretGonderim &g, const QString &mesaj)
{
    if (isClosed()) return;
    const QString anahtar = yoklamaAnahtari(g);
    // A newer mark of the child made meanwhile is not this one's failure.
    if (_gonderilmemis.contains(anahtar) && _gonderilmemis.value(anahtar).kod != g.kod) return;
    _gonderilmemis.insert(anahtar, g);
    _reddedilen.insert(anahtar, mesaj);
    _durumlariYenile();
}

void SoforSurusController::_durumlariYenile()
{
    QMap<qint64, QString> durum;
    const auto secili = seciliGuzergah.peek();
    if (secili) {
        for (auto it = _gonderilmemis.cbegin(); it != _gonderilmemis.cend(); ++it) {
            const IsaretGonderim &g = it.value();
            if (g.guzergahId != secili->id() || g.yon != yon.peek()) continue;
            durum.insert(g.cocukId, _reddedilen.contains(it.key()) ? gonderimReddedildi : gonderimBekliyor);
        }
        for (const qint64 id : _dogrudanGonderimde) durum.insert(id, gonderimBekliyor);
    }
    gonderimDurumu.assign(durum);
    _bekleyenleriSakla();
}

void SoforSurusController::_bekleyenleriSakla() const
{
    const auto kullanici = oturumKullanicisi();
    if (!kullanici) return;
    boost::json::array isaretlerJson;
    for (auto it = _gonderilmemis.cbegin(); it != _gonderilmemis.cend(); ++it)
        isaretlerJson.push_back(isaretJson(it.value(), _reddedilen.contains(it.key())
                                                           ? std::optional<QString>(_reddedilen.value(it.key()))
                                                           : std::nullopt));
    // A trip still running when the program ends is closed at the next sign-in: nothing else
    // would close its record, and the parents would see the bus on its way for good.
    std::optional<SoforSeferKapanisi> kapanis = _bekleyenKapanis;
    const auto g = seciliGuzergah.peek();
    if (!kapanis && seferAktif.peek() && seferId.peek() && g)
        kapanis = SoforSeferKapanisi{.guzergahId = g->id(), .seferId = *seferId.peek(), .yon = yon.peek()};
    if (isaretlerJson.empty() && !kapanis) {
        CacheService::remove(kBekleyenAnahtari);
        return;
    }
    boost::json::object o{{"kullanici_id", *kullanici}, {"isaretler", std::move(isaretlerJson)}};
    if (kapanis) {
        boost::json::object k{{"guzergah_id", kapanis->guzergahId}, {"sefer_id", kapanis->seferId},
                              {"yon", kapanis->yon.toStdString()}};
        konumYaz(k, kapanis->lat, kapanis->lng);
        o["kapanis"] = std::move(k);
    }
    CacheService::write(kBekleyenAnahtari, o);
}

void SoforSurusController::_bekleyenleriGeriYukle()
{
    const std::optional<CacheEntry> kayit = CacheService::read(kBekleyenAnahtari);
    if (!kayit || !kayit->v.is_object()) return;
    const boost::json::object &o = kayit->v.get_object();
    const auto kullanici = oturumKullanicisi();
    using namespace ModelOkuma;
    const std::optional<qint64> sahibi = lenientInt(o, "kullanici_id");
    const boost::json::array *liste = listeOf(kayit->v, "isaretler");
    const boost::json::object *kapanis = o.if_contains("kapanis") ? o.at("kapanis").if_object() : nullptr;
    if (!kullanici || sahibi != kullanici) {
        // Another account's writes never go with this account's token.
        const QString kayip = baskasininBekleyenleri(kullanici);
        CacheService::remove(kBekleyenAnahtari);
        if (!kayip.isEmpty()) AppToast::warning(kayip);
        return;
    }
    const auto self = keepAlive<SoforSurusController>();
    try {
        // Their fate is unknown (the program ended while they were on their way): each is read
        // back before it is sent again.
        if (liste) {
            for (const boost::json::value &v : *liste) {
                const auto *satir = v.if_object();
                if (!satir) continue;
                const SoforIsaretGonderim g = isaretOku(*satir, self);
                const QString anahtar = yoklamaAnahtari(g);
                if (const auto red = optionalText(*satir, "red")) {
                    _gonderilmemis.insert(anahtar, g);
                    _reddedilen.insert(anahtar, *red);
                } else if (!_gonderimSuruyor(g)) {
                    _yoklamaKuyrukla(g, false, true);
                }
            }
        }
        if (kapanis) {
            const SoforSeferKapanisi k{.guzergahId = requiredInt(*kapanis, "guzergah_id"),
                                       .seferId = requiredInt(*kapanis, "sefer_id"),
                                       .yon = text(*kapanis, "yon"),
                                       .lat = typedDecimal(*kapanis, "lat"),
                                       .lng = typedDecimal(*kapanis, "lng"),
                                       .sahip = self};
            _kapanisiKuyrukla(k, true);
        }
    } catch (const std::exception &e) {
        DevLog::log(QStringLiteral("bekleyen yazmalar okunamadı: ") + QString::fromUtf8(e.what()), kLog);
        CacheService::remove(kBekleyenAnahtari);
    }
}

QString SoforSurusController::gonderimHatasi(qint64 cocukId) const
{
    for (auto it = _gonderilmemis.cbegin(); it != _gonderilmemis.cend(); ++it)
        if (it.value().cocukId == cocukId && it.value().yon == yon.peek() && _reddedilen.contains(it.key()))
            return _reddedilen.value(it.key());
    return {};
}

std::optional<SoforIsaretGonderim> SoforSurusController::_reddedilenIsaret(qint64 cocukId) const
{
    const auto secili = seciliGuzergah.peek();
    for (auto it = _gonderilmemis.cbegin(); it != _gonderilmemis.cend(); ++it) {
        const IsaretGonderim &g = it.value();
        if (secili && g.guzergahId == secili->id() && g.cocukId == cocukId && g.yon == yon.peek()
            && _reddedilen.contains(it.key()))
            return g;
    }
    return std::nullopt;
}

void SoforSurusController::isaretiTekrarDene(qint64 cocukId)
{
    const auto g = _reddedilenIsaret(cocukId);
    if (!g) return;
    _yoklamaKuyrukla(*g);
    _durumlariYenile();
}

void SoforSurusController::isaretiBirak(qint64 cocukId)
{
    const auto g = _reddedilenIsaret(cocukId);
    if (!g) return;
    const QString anahtar = yoklamaAnahtari(*g);
    _gonderilmemis.remove(anahtar);
    _reddedilen.remove(anahtar);
    // The child shows what the log holds again.
    const QMap<qint64, QString> log = bugunIsaretleri.hasValue() ? bugunIsaretleri.value() : QMap<qint64, QString>{};
    if (log.contains(cocukId)) isaretler.set(cocukId, log.value(cocukId));
    else isaretler.remove(cocukId);
    _durumlariYenile();
}

QList<ServisGuzergahCocuk> SoforSurusController::bekleyenler() const
{
    QList<ServisGuzergahCocuk> out;
    const auto marks = isaretler.peek();
    for (const ServisGuzergahCocuk &c : cocukListesi())
        if (!c.bugunIzinli() && !marks.contains(c.cocukId())) out.append(c);
    return out;
}

QCoro::Task<> SoforSurusController::kalanlariIsaretle(QString kod)
{
    auto self = keepAlive();
    if (!seciliGuzergah.peek()) co_return;
    auto running = topluIsaretleme.begin();
    if (!running) co_return;
    const QList<ServisGuzergahCocuk> bekleyen = bekleyenler();
    if (bekleyen.isEmpty()) {
        AppToast::warning(QStringLiteral("İşaretlenecek bekleyen öğrenci yok"));
        co_return;
    }
    int gonderilen = 0;
    int kuyrukta = 0;
    int reddedilen = 0;
    for (const ServisGuzergahCocuk &c : bekleyen) {
        const IsaretSecenek secenek{.sessiz = true};
        const IsaretSonucu s = co_await _isaretle(c, kod, secenek);
        if (isClosed()) co_return;
        if (!s.yapildi) continue;
        if (s.gonderildi) ++gonderilen;
        else if (s.reddedildi) ++reddedilen;
        else ++kuyrukta;
    }
    const QString baslik = QString::number(gonderilen + kuyrukta + reddedilen) + QStringLiteral(" öğrenci \"") +
                           durumEtiket(kod) + QStringLiteral("\" işaretlendi");
    QString ayrinti;
    if (kuyrukta > 0 || reddedilen > 0) ayrinti = QStringLiteral(": ") + QString::number(gonderilen) + QStringLiteral(" gönderildi");
    if (kuyrukta > 0) ayrinti += QStringLiteral(", ") + QString::number(kuyrukta) + QStringLiteral(" kuyrukta (bağlanınca gönderilecek)");
    if (reddedilen > 0) ayrinti += QStringLiteral(", ") + QString::number(reddedilen) + QStringLiteral(" gönderilemedi");
    if (ayrinti.isEmpty())
        AppToast::success(baslik);
    else
        AppToast::warning(baslik + ayrinti);
}

QCoro::Task<> SoforSurusController::teslimEt(ServisGuzergahCocuk cocuk, QString teslimAlan, QString notAlani,
                                             std::optional<QString> fotoYolu)
{
    IsaretSecenek s;
    teslimAlan = teslimAlan.trimmed();
    notAlani = notAlani.trimmed();
    if (!teslimAlan.isEmpty()) s.teslimAlan = teslimAlan;
    if (!notAlani.isEmpty()) s.notAlani = notAlani;
    s.fotoYolu = std::move(fotoYolu);
    co_await _isaretle(std::move(cocuk), QStringLiteral("birakildi"), std::move(s));
}

QCoro::Task<bool> SoforSurusController::fotoYukle(qint64 logId, QString fotoYolu)
{
    co_return co_await fotoGonder(logId, std::move(fotoYolu));
}

int SoforSurusController::bekleyenSayisi() const
{
    const auto marks = isaretler();
    int n = 0;
    for (const ServisGuzergahCocuk &c : cocukListesi())
        if (!c.bugunIzinli() && !marks.contains(c.cocukId())) ++n;
    return n;
}

namespace {
int say(const QList<ServisGuzergahCocuk> &list, const QMap<qint64, QString> &marks, const QString &kod)
{
    int n = 0;
    for (const ServisGuzergahCocuk &c : list)
        if (marks.value(c.cocukId()) == kod) ++n;
    return n;
}
} // namespace

int SoforSurusController::bindiSayisi() const { return say(cocukListesi(), isaretler(), QStringLiteral("alindi")); }
int SoforSurusController::indiSayisi() const { return say(cocukListesi(), isaretler(), QStringLiteral("birakildi")); }
int SoforSurusController::gelmediSayisi() const { return say(cocukListesi(), isaretler(), QStringLiteral("gelmedi")); }

int SoforSurusController::izinliSayisi() const
{
    int n = 0;
    for (const ServisGuzergahCocuk &c : cocukListesi())
        if (c.bugunIzinli()) ++n;
    return n;
}
