/*
 * Runs the school-bus page: routes, vehicles, drivers, the day's log, live positions, a route's
 * trace and the report, each in its own load state. A loader pairs a service call with a decoder
 * built on the JSON helpers below and hands both to load(). Saves take a claim, send, reload the
 * list they changed and then report success; deletes take the row out of the loaded list without a
 * new request. Live positions are polled by a timer that the controller owns and drops on close.
 * The second controller serves the children sheet of one route and borrows its source for the
 * assigned children from the first.
 */
#include "app/modules/kres/controllers/kres_servis_controller.h"

#include "app/core/format/app_input.h"
#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/cocuklar_api_service.h"

#include <QRegularExpression>
#include <QTimer>
#include <QCoroTask>

#include <chrono>

namespace json = boost::json;

namespace {

// Reads the rows under one key. A missing key or a value that is not an array gives an empty list,
// and elements that are not objects are skipped, so the result can be shorter than the array.
template<class T>
QList<T> listeOku(const json::value &data, const char *key)
{
    QList<T> out;
    // No data object is a malformed answer, never "no rows".
    const json::value *v = ModelOkuma::dataObject(data).if_contains(key);
    if (!v || !v->is_array()) return out;
    for (const json::value &e : v->get_array())
        if (const json::object *row = e.if_object()) out.append(T::fromJson(*row));
    return out;
}

std::optional<double> sayi(const json::object &o, const char *key)
{
    const json::value *v = o.if_contains(key);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_double()) return v->get_double();
    if (v->is_int64()) return double(v->get_int64());
    if (v->is_uint64()) return double(v->get_uint64());
    if (v->is_string()) {
        bool ok = false;
        const double d = QString::fromUtf8(v->get_string().data(), int(v->get_string().size())).trimmed().toDouble(&ok);
        if (ok) return d;
    }
    return std::nullopt;
}

// Turns rows into map points in the order of the array, which a trace depends on. Unlike listeOku,
// an answer that is no object gives an empty list instead of an error.
QList<QGeoCoordinate> noktalar(const json::value &data, const char *key, const char *lat, const char *lng)
{
    QList<QGeoCoordinate> out;
    const json::object *o = data.if_object();
    if (!o) return out;
    const json::value *v = o->if_contains(key);
    if (!v || !v->is_array()) return out;
    for (const json::value &e : v->get_array()) {
        const json::object *row = e.if_object();
        if (!row) continue;
        const auto a = sayi(*row, lat);
        const auto b = sayi(*row, lng);
        // Both halves are required: a row with only one of them is left out, where a default of 0
        // would put a point far from the route.
        if (a && b) out.append(QGeoCoordinate(*a, *b));
    }
    return out;
}

QString mesaj(const ApiResponse &r) { return r.messageOr(QStringLiteral("İşlem tamamlanamadı")); }

// Works on a copy and stores it back through setValue, so the state itself learns of the change.
// Without a loaded list there is nothing to take out.
template<class T, class Id>
void satirCikar(LoadState<QList<T>> &state, Id id)
{
    if (!state.hasValue()) return;
    QList<T> list = state.value();
    list.removeIf([id](const T &row) { return row.id() == id; });
    state.setValue(std::move(list));
}

constexpr auto kCanliAralik = std::chrono::seconds(15);

} // namespace

KresServisController::KresServisController() = default;
// Defined where QTimer is a complete type, which deleting m_canliTimer requires.
KresServisController::~KresServisController() = default;

void KresServisController::onInit() { spawn(refreshAll()); }

// Ends the polling with the page; the timer would otherwise go on firing for as long as the
// controller object exists.
void KresServisController::onClose() { canliPollDurdur(); }

// The form of the day that both the log request and a new log row carry, so the two cannot differ.
QString KresServisController::seciliTarihStr() const { return seciliTarih.peek().toString(QStringLiteral("yyyy-MM-dd")); }

bool KresServisController::canliPollAcik() const { return m_canliTimer && m_canliTimer->isActive(); }

QCoro::Task<> KresServisController::refreshAll()
{
    auto self = keepAlive();
    // A QCoro task runs from the moment it is called, so all four requests are under way before
    // the first wait. Awaiting each call directly would load them one after another.
    auto a = yukleAraclar();
    auto s = yukleSoforler();
    auto g = yukleGuzergahlar();
    auto l = yukleLog();
    co_await a;
    co_await s;
    co_await g;
    co_await l;
}

QCoro::Task<> KresServisController::yukleGuzergahlar()
{
    auto self = keepAlive();
    LoadSource<QList<ServisGuzergah>> src{
        .fetch = [] { return ServisApiService::guzergahList(); },
        .decode = [](const json::value &d) { return listeOku<ServisGuzergah>(d, "guzergahlar"); },
        .failMessage = QStringLiteral("Güzergahlar yüklenemedi"),
    };
    co_await load(guzergahlar, std::move(src), true);
}

QCoro::Task<> KresServisController::yukleAraclar()
{
    auto self = keepAlive();
    LoadSource<QList<ServisArac>> src{
        .fetch = [] { return ServisApiService::araclarList(); },
        .decode = [](const json::value &d) { return listeOku<ServisArac>(d, "araclar"); },
        .failMessage = QStringLiteral("Araçlar yüklenemedi"),
    };
    co_await load(araclar, std::move(src), true);
}

QCoro::Task<> KresServisController::yukleSoforler()
{
    auto self = keepAlive();
    LoadSource<QList<ServisSofor>> src{
        .fetch = [] { return ServisApiService::soforlerList(); },
        .decode = [](const json::value &d) { return listeOku<ServisSofor>(d, "soforler"); },
        .failMessage = QStringLiteral("Şoförler yüklenemedi"),
    };
    co_await load(soforler, std::move(src), true);
}

QCoro::Task<> KresServisController::yukleLog()
{
    auto self = keepAlive();
    // Fixed before the request, so a change of day while it runs cannot alter which day was asked
    // for.
    const QString tarih = seciliTarihStr();
    LoadSource<QList<kres::ServisGunlukLog>> src{
        .fetch = [tarih] { return ServisApiService::logList({.tarih = tarih}); },
        .decode = [](const json::value &d) { return listeOku<kres::ServisGunlukLog>(d, "kayitlar"); },
        .failMessage = QStringLiteral("Servis kayıtları yüklenemedi"),
    };
    co_await load(loglar, std::move(src), true);
}

QCoro::Task<> KresServisController::tarihiDegistir(QDate tarih)
{
    auto self = keepAlive();
    // The same day is skipped only when its rows are there; after a failed load, choosing it again
    // tries once more.
    if (tarih == seciliTarih.peek() && loglar.hasValue()) co_return;
    seciliTarih = tarih;
    // Another day's rows are not this day's; an answer still under way for it is dropped.
    loglar.reset();
    co_await yukleLog();
}

QCoro::Task<> KresServisController::tumServisleriYukle()
{
    auto self = keepAlive();
    // Stamped when the request starts, so it moves on even if this poll brings no answer.
    canliSaat = QDateTime::currentDateTime();
    LoadSource<QList<ServisCanliOzet>> src{
        .fetch = [] { return ServisApiService::canliTumServis(); },
        .decode = [](const json::value &d) { return listeOku<ServisCanliOzet>(d, "servisler"); },
        .failMessage = QStringLiteral("Canlı konumlar alınamadı"),
    };
    // The newest poll wins: an older answer arriving late is dropped.
    co_await load(canliServisler, std::move(src), true);
}

void KresServisController::canliPollBaslat()
{
    // Stops an earlier timer first, so calling this twice still leaves one.
    canliPollDurdur();
    // Asked at once, because the timer's first tick comes only after a full 15 seconds.
    spawn(tumServisleriYukle());
    m_canliTimer = std::make_unique<QTimer>();
    m_canliTimer->setInterval(kCanliAralik);
    // The timer is also the connection's context, so destroying it removes the connection and the
    // captured this is not used afterwards.
    QObject::connect(m_canliTimer.get(), &QTimer::timeout, m_canliTimer.get(), [this] {
        if (!isClosed()) spawn(tumServisleriYukle());
    });
    m_canliTimer->start();
}

void KresServisController::canliPollDurdur()
{
    if (m_canliTimer) {
        m_canliTimer->stop();
        m_canliTimer.reset();
    }
}

// Builds the request without sending it; the caller passes it to load() with a state of its own.
// The route id is captured by value because the source outlives this call.
LoadSource<QList<ServisGuzergahCocuk>> KresServisController::guzergahCocuklari(qint64 guzergahId)
{
    return {
        .fetch = [guzergahId] { return ServisApiService::guzergahCocuklari(int(guzergahId)); },
        .decode = [](const json::value &d) { return listeOku<ServisGuzergahCocuk>(d, "cocuklar"); },
        .failMessage = QStringLiteral("Güzergahın çocukları yüklenemedi"),
    };
}

QCoro::Task<> KresServisController::izGoster(qint64 guzergahId)
{
    auto self = keepAlive();
    // Asking for the route already shown hides it: with 7 on the map, izGoster(7) clears the id,
    // the trace and the stops and sends nothing.
    if (izGuzergahId.peek() == std::optional<qint64>(guzergahId)) {
        izGuzergahId = std::nullopt;
        izNoktalari.reset();
        durakNoktalari.reset();
        co_return;
    }
    LoadSource<QList<QGeoCoordinate>> izSrc{
        .fetch = [guzergahId] { return ServisApiService::konumGecmisi(int(guzergahId)); },
        .decode = [](const json::value &d) { return noktalar(d, "iz", "lat", "lng"); },
        .failMessage = QStringLiteral("Konum izi alınamadı"),
    };
    const bool loaded = co_await load(izNoktalari, std::move(izSrc), true);
    if (!loaded) {
        // While the state is loading, another request has taken it over, so this call's failure is
        // not shown.
        if (!isClosed() && izNoktalari.peekPhase() != LoadPhase::loading) AppToast::error(izNoktalari.error());
        co_return;
    }
    if (isClosed()) co_return;
    // Set only once the trace has arrived, so a failed request does not mark its route as shown.
    izGuzergahId = guzergahId;
    // The previous route's stops never stand on this route's trace.
    durakNoktalari.reset();
    // An empty trace is a successful answer: the user is told, the route still counts as shown and
    // its stops are loaded all the same.
    const bool izBos = izNoktalari.value().isEmpty();
    if (izBos) AppToast::error(QStringLiteral("Bugün için konum izi yok"));
    LoadSource<QList<QGeoCoordinate>> durakSrc{
        .fetch = [guzergahId] { return ServisApiService::guzergahCocuklari(int(guzergahId)); },
        .decode = [](const json::value &d) { return noktalar(d, "cocuklar", "binme_lat", "binme_lng"); },
        .failMessage = QStringLiteral("Duraklar yüklenemedi"),
    };
    co_await load(durakNoktalari, std::move(durakSrc), true);
}

QCoro::Task<> KresServisController::raporYukle()
{
    auto self = keepAlive();
    LoadSource<ServisRapor> src{
        .fetch = [] { return ServisApiService::servisRaporu(); },
        .decode = [](const json::value &d) { return d.is_object() ? ServisRapor::fromJson(d.get_object()) : ServisRapor{}; },
        .failMessage = QStringLiteral("Rapor yüklenemedi"),
    };
    co_await load(rapor, std::move(src), true);
}

QCoro::Task<> KresServisController::seferAracYukle()
{
    auto self = keepAlive();
    // Both tasks are created before either is awaited, so the two lists load side by side.
    auto a = seferGecmisiYukle();
    auto b = aracDurumlariYukle();
    co_await a;
    co_await b;
}

QCoro::Task<> KresServisController::seferGecmisiYukle()
{
    auto self = keepAlive();
    LoadSource<QList<ServisSefer>> src{
        .fetch = [] { return ServisApiService::seferList(20); },
        .decode = [](const json::value &d) { return listeOku<ServisSefer>(d, "seferler"); },
        .failMessage = QStringLiteral("Seferler yüklenemedi"),
    };
    co_await load(seferler, std::move(src), true);
}

QCoro::Task<> KresServisController::aracDurumlariYukle()
{
    auto self = keepAlive();
    LoadSource<QList<ServisAracDurum>> src{
        .fetch = [] { return ServisApiService::aracDurumList(20); },
        .decode = [](const json::value &d) { return listeOku<ServisAracDurum>(d, "kayitlar"); },
        .failMessage = QStringLiteral("Araç kayıtları yüklenemedi"),
    };
    co_await load(aracDurumlari, std::move(src), true);
}

QCoro::Task<bool> KresServisController::guzergahKaydet(ServisApiService::GuzergahArgs args)
{
    auto self = keepAlive();
    auto running = guzergahKaydetme.begin();
    if (!running) co_return false;
    // Read before args is moved away below. An absent id means a new route, and it decides the
    // closing message.
    const bool yeni = !args.id;
    const ApiResponse r = co_await ServisApiService::guzergahKaydet(std::move(args));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(mesaj(r));
        co_return false;
    }
    // Reloaded before the message and while the claim is held, so the list has been asked for
    // again by the time success is announced.
    co_await yukleGuzergahlar();
    AppToast::success(yeni ? QStringLiteral("Güzergah eklendi") : QStringLiteral("Güzergah güncellendi"));
    co_return true;
}

QCoro::Task<bool> KresServisController::aracKaydet(ServisApiService::AracArgs args)
{
    auto self = keepAlive();
    // The claim belongs to vehicles alone, so a route or driver save under way does not block this
    // one.
    auto running = aracKaydetme.begin();
    if (!running) co_return false;
    const bool yeni = !args.id;
    const ApiResponse r = co_await ServisApiService::aracKaydet(std::move(args));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(mesaj(r));
        co_return false;
    }
    co_await yukleAraclar();
    AppToast::success(yeni ? QStringLiteral("Araç eklendi") : QStringLiteral("Araç güncellendi"));
    co_return true;
}

QCoro::Task<bool> KresServisController::soforKaydet(ServisApiService::SoforArgs args)
{
    auto self = keepAlive();
    auto running = soforKaydetme.begin();
    if (!running) co_return false;
    // As in the other saves, this has to be taken while args still holds its id.
    const bool yeni = !args.id;
    const ApiResponse r = co_await ServisApiService::soforKaydet(std::move(args));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(mesaj(r));
        co_return false;
    }
    co_await yukleSoforler();
    AppToast::success(yeni ? QStringLiteral("Şoför eklendi") : QStringLiteral("Şoför güncellendi"));
    co_return true;
}

QCoro::Task<bool> KresServisController::logEkle(ServisApiService::LogArgs args)
{
    auto self = keepAlive();
    auto running = logKaydetme.begin();
    if (!running) co_return false;
    // The row is for the day on screen, never for today by default.
    args.tarih = seciliTarihStr();
    // Position and receiver are cleared whatever the caller filled in, so a row added here carries
    // neither.
    args.konumLat.reset();
    args.konumLng.reset();
    args.teslimAlan.reset();
    const ApiResponse r = co_await ServisApiService::logKaydet(std::move(args));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(mesaj(r));
        co_return false;
    }
    // Reads the chosen day afresh: if the user moved from the 3rd to the 4th during the save, the
    // row went to the 3rd and the 4th is loaded.
    co_await yukleLog();
    AppToast::success(QStringLiteral("Servis kaydı eklendi"));
    co_return true;
}

QCoro::Task<bool> KresServisController::cocukEkle(ServisApiService::CocukEkleArgs args)
{
    auto self = keepAlive();
    // Keyed by child and shared with cocukCikar, so adding and removing the same child cannot
    // overlap while other children stay free.
    auto running = cocukIslemleri.begin(args.cocukId);
    if (!running) co_return false;
    // Passed without a move, because yeniAtama is still read for the message after the answer.
    const ApiResponse r = co_await ServisApiService::cocukEkle(args);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(mesaj(r));
        co_return false;
    }
    co_await yukleGuzergahlar();
    AppToast::success(args.yeniAtama ? QStringLiteral("Çocuk güzergaha eklendi") : QStringLiteral("Binme bilgisi kaydedildi"));
    co_return true;
}

QCoro::Task<bool> KresServisController::cocukCikar(qint64 cocukId, qint64 guzergahId)
{
    auto self = keepAlive();
    auto running = cocukIslemleri.begin(cocukId);
    if (!running) co_return false;
    // The service takes the route first and the child second, the reverse of this method's own
    // order; both are plain integers, so a swap would compile.
    const ApiResponse r = co_await ServisApiService::cocukCikar(int(guzergahId), int(cocukId));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(mesaj(r));
        co_return false;
    }
    co_await yukleGuzergahlar();
    AppToast::success(QStringLiteral("Çocuk çıkarıldı"));
    co_return true;
}

QCoro::Task<bool> KresServisController::guzergahSil(qint64 id)
{
    auto self = keepAlive();
    auto running = silmeler.begin(id);
    if (!running) co_return false;
    const ApiResponse r = co_await ServisApiService::guzergahSil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(mesaj(r));
        co_return false;
    }
    // The answer has confirmed the deletion, so dropping the row locally is enough.
    satirCikar(guzergahlar, id);
    AppToast::success(QStringLiteral("Güzergah silindi"));
    co_return true;
}

QCoro::Task<bool> KresServisController::aracSil(qint64 id)
{
    auto self = keepAlive();
    // Routes, vehicles and drivers share silmeler, and their ids may coincide. Shifting keeps the
    // claims apart: id 5 is 5 for a route, -1000000005 for a vehicle and -2000000005 for a driver.
    // This holds for positive ids below 1,000,000,000. The shifted value is only the claim's key;
    // the request and the row removal use the plain id.
    auto running = silmeler.begin(-id - 1'000'000'000);
    if (!running) co_return false;
    const ApiResponse r = co_await ServisApiService::aracSil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(mesaj(r));
        co_return false;
    }
    satirCikar(araclar, id);
    AppToast::success(QStringLiteral("Araç silindi"));
    co_return true;
}

QCoro::Task<bool> KresServisController::soforSil(qint64 id)
{
    auto self = keepAlive();
    auto running = silmeler.begin(-id - 2'000'000'000);
    if (!running) co_return false;
    const ApiResponse r = co_await ServisApiService::soforSil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(mesaj(r));
        co_return false;
    }
    satirCikar(soforler, id);
    AppToast::success(QStringLiteral("Şoför silindi"));
    co_return true;
}

// Gives one of three results: blank text has neither value nor error, a readable date has a value
// in yyyy-MM-dd form, and the rest has an error.
ServisGirdi<QString> KresServisController::tarihOku(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (iso.match(t).hasMatch()) {
        // The pattern checks only the shape. "2024-02-30" matches it but is no day of the
        // calendar, so it gets the message for a date that does not exist.
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid()) return {.value = d.toString(QStringLiteral("yyyy-MM-dd"))};
        return {.error = AppInput::kNoSuchDate};
    }
    const InputRead<QDate> r = AppInput::date(t);
    if (r.ok()) return {.value = r.value->toString(QStringLiteral("yyyy-MM-dd"))};
    // The reader's own message is preferred; the general format message stands in when it gives
    // none.
    return {.error = r.error.isEmpty() ? AppInput::kDateFormat : r.error};
}

ServisGirdi<qint64> KresServisController::tamSayiOku(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    // One to nine digits without a sign, so the largest value is 999999999, which also fits an
    // int. "-3", "12.5" and a tenth digit are errors, while blank text is neither value nor error.
    static const QRegularExpression re(QStringLiteral("^\\d{1,9}$"));
    if (re.match(t).hasMatch()) return {.value = t.toLongLong()};
    return {.error = QStringLiteral("Tam sayı girin")};
}

// --- children sheet -------------------------------------------------------------------------

QList<CocukModel> KresServisCocukController::eklenebilir() const
{
    // Both lists are needed: without the assigned ones, each child would look free to add.
    if (!atananlar.hasValue() || !tumCocuklar.hasValue()) return {};
    // Collected once, so each child is then checked by a hash lookup. With children 1, 2, 3 and 2
    // assigned, the result is 1 and 3 in their original order.
    QSet<qint64> var;
    for (const ServisGuzergahCocuk &c : atananlar.value()) var.insert(c.cocukId());
    QList<CocukModel> out;
    for (const CocukModel &c : tumCocuklar.value())
        if (!var.contains(c.id())) out.append(c);
    return out;
}

QCoro::Task<> KresServisCocukController::reload()
{
    auto self = keepAlive();
    // Started here and awaited at the end, so the assigned children and the full list load
    // together and neither waits for the other.
    auto a = load(atananlar, KresServisController::guzergahCocuklari(m_guzergahId), true);
    LoadSource<QList<CocukModel>> src{
        .fetch = [] { return CocuklarApiService::list(); },
        .decode = [](const json::value &d) { return listeOku<CocukModel>(d, "cocuklar"); },
        .failMessage = QStringLiteral("Çocuk listesi yüklenemedi"),
    };
    auto b = load(tumCocuklar, std::move(src), true);
    co_await a;
    co_await b;
}
