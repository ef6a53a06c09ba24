/*
 * Keeps one list of classes and one chosen id for several pages, and gathers the children of those
 * classes. yukle() fills `siniflar` through yukleImpl(), which then checks `secili` against the
 * fresh list; overlapping calls share one run through `m_pending`. A page controller can wait for
 * the list with cocukSiniflari() or sinifHazir(), which put a failed class load into the page's
 * own list state. The ids from cocukSiniflari() then serve siniflarinCocuklari() for the requests
 * and cocukAnahtari() for the cache key.
 */
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"

#include "app/core/page/page_refresh.h"
#include "app/modules/ogretmen/bindings/ogretmen_sayfa_binding.h"
#include "app/services/api_services/cocuklar_api_service.h"
#include "app/services/api_services/ogretmen_api_service.h"
#include "platform/reactive/di.h"

#include <QCoroFuture>
#include <QPromise>
#include <QSet>
#include <QStringList>
#include <boost/json.hpp>

#include <cmath>

namespace json = boost::json;

namespace {
// A JSON number as an id: 12 and 12.0 both give 12, and a fraction is cut toward zero. A string,
// null or a non-finite double gives none, which callers treat as "id unknown", not as 0.
std::optional<qint64> numericId(const json::value &v)
{
    if (v.is_int64()) return v.as_int64();
    if (v.is_uint64()) return qint64(v.as_uint64());
    if (v.is_double() && std::isfinite(v.as_double())) return qint64(std::trunc(v.as_double()));
    return std::nullopt;
}
} // namespace

void OgretmenSinifSecimController::onInit() { spawn(yukle()); }

OgretmenSinifSecimController &OgretmenSinifSecimController::shared()
{
    // A role-wide dependency that controllers reach too: the binding registers it when needed.
    OgretmenSayfaBinding::sinifSecim();
    return Di::find<OgretmenSinifSecimController>();
}

std::shared_ptr<OgretmenSinifSecimController> OgretmenSinifSecimController::sharedPtr()
{
    OgretmenSayfaBinding::sinifSecim();
    return Di::findShared<OgretmenSinifSecimController>();
}

void OgretmenSinifSecimController::sayfayaKatil(QWidget *part)
{
    // Handed over as a weak pointer, so joining the page's refresh does not by itself keep this
    // controller alive.
    PageRefresh::katil(part, std::weak_ptr<PageController>(sharedPtr()));
}

QString OgretmenSinifSecimController::seciliAd() const
{
    const auto id = secili.peek();
    if (!id) return {};
    for (const auto &s : siniflarListesi())
        if (s.id == *id) return s.ad;
    // The chosen id may be missing from the list, for instance when sec() stored it before the
    // first load.
    return {};
}

QList<qint64> OgretmenSinifSecimController::sinifIdleri() const
{
    QList<qint64> out;
    for (const auto &s : siniflarListesi())
        out.append(s.id);
    return out;
}

QCoro::Task<std::optional<QList<qint64>>> OgretmenSinifSecimController::sinifIdleriniHazirla()
{
    auto self = keepAlive();
    // A load still running lands here too: yukle() then waits for that run and sends no second
    // request.
    if (!yuklendi() || !hata().isEmpty())
        co_await yukle();
    // An error alone is not enough for none: when an earlier list is still held after a failed
    // reload, its ids are used.
    if (siniflarListesi().isEmpty() && !hata().isEmpty())
        co_return std::nullopt;
    co_return sinifIdleri();
}

// `sayfa` and `liste` are references used after the wait, so the caller must keep their owner
// alive until this returns, as OgretmenSinifimController::yukle() does with keepAlive().
QCoro::Task<std::optional<QList<qint64>>> OgretmenSinifSecimController::cocukSiniflari(const Controller &sayfa, LoadStateBase &liste)
{
    auto &secim = shared();
    const std::optional<QList<qint64>> hazir = co_await secim.sinifIdleriniHazirla();
    // Checked before `liste` is touched: a page that closed during the wait gets no error written
    // into its state.
    if (sayfa.isClosed())
        co_return std::nullopt;
    if (!hazir) {
        liste.setError(secim.hata());
        co_return std::nullopt;
    }
    co_return *hazir;
}

QCoro::Task<bool> OgretmenSinifSecimController::sinifHazir(const Controller &sayfa, LoadStateBase &liste)
{
    const std::optional<QList<qint64>> hazir = co_await cocukSiniflari(sayfa, liste);
    co_return hazir.has_value();
}

// Asks class by class, one request after the other, and returns the first failure as it is,
// dropping what was gathered. With classes 3 and 5, a child 7 marked `sinif_id` 5 is skipped in
// the answer for 3 and taken from the answer for 5.
QCoro::Task<ApiResponse> OgretmenSinifSecimController::siniflarinCocuklari(QList<qint64> siniflar)
{
    json::array hepsi;
    QSet<qint64> gorulen;
    for (const qint64 sinif : siniflar) {
        CocuklarApiService::ListArgs args;
        args.sinifId = int(sinif);
        ApiResponse r = co_await CocuklarApiService::list(args);
        if (!r.success)
            co_return r;
        // An answer without its list is a failed read, not a class without children.
        if (!r.data.is_object()) {
            r.success = false;
            r.message = QStringLiteral("Çocuklar yüklenemedi");
            co_return r;
        }
        const json::object data = r.dataMap();
        const auto *liste = data.if_contains("cocuklar");
        if (!liste || !liste->is_array())
            continue;
        for (const json::value &v : liste->as_array()) {
            const auto *o = v.if_object();
            if (!o)
                continue;
            // A child of another class is not this teacher's, also when the backend sent it.
            const auto *sv = o->if_contains("sinif_id");
            const std::optional<qint64> s = sv ? numericId(*sv) : std::nullopt;
            // A child whose `sinif_id` is absent or not a number is kept, since nothing says it
            // belongs elsewhere.
            if (s && *s != sinif)
                continue;
            const auto *iv = o->if_contains("id");
            const std::optional<qint64> id = iv ? numericId(*iv) : std::nullopt;
            // The first appearance wins. A child without a readable id cannot be compared, so it
            // is added without this check.
            if (id && gorulen.contains(*id))
                continue;
            if (id)
                gorulen.insert(*id);
            hepsi.push_back(v);
        }
    }
    // The joined answer has the shape of a single "cocuklar" answer, so a list decoder can read it
    // like one. It is built even when `siniflar` is empty.
    ApiResponse out;
    out.success = true;
    out.statusCode = 200;
    out.data = json::object{{"cocuklar", std::move(hepsi)}};
    co_return out;
}

// Classes 3 and 5 give "cocuklar:ogretmen:siniflar=3,5". The order counts: 5 and 3 make another
// key.
QString OgretmenSinifSecimController::cocukAnahtari(const QList<qint64> &siniflar)
{
    QStringList ids;
    for (const qint64 s : siniflar)
        ids << QString::number(s);
    return QStringLiteral("cocuklar:ogretmen:siniflar=") + ids.join(QLatin1Char(','));
}

bool OgretmenSinifSecimController::sec(qint64 id)
{
    const QList<OgretmenSinifOzet> list = siniflarListesi();
    // With an empty list there is nothing to check against, so the id is stored unchecked;
    // yukleImpl() later keeps it or replaces it.
    if (!list.isEmpty()) {
        const bool known = std::any_of(list.begin(), list.end(), [id](const OgretmenSinifOzet &s) { return s.id == id; });
        if (!known) return false;
    }
    secili = std::optional<qint64>(id);
    return true;
}

QCoro::Task<> OgretmenSinifSecimController::yukle()
{
    auto self = keepAlive();
    if (m_pending.isValid() && !m_pending.isFinished()) {
        // A local copy of the future, because `m_pending` may be replaced by a newer run while
        // this caller waits.
        QFuture<void> running = m_pending;
        co_await running;
        co_return;
    }
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // Set before the first suspension, so that a call arriving during the load finds this run and
    // joins it.
    m_pending = promise->future();
    try {
        co_await yukleImpl();
    } catch (...) {
        // Finished on the failing path too, so that waiting callers resume. They don't receive the
        // exception; it goes on to the caller that started the run.
        promise->finish();
        throw;
    }
    promise->finish();
}

QCoro::Task<> OgretmenSinifSecimController::yukleImpl()
{
    auto self = keepAlive();
    LoadSource<QList<OgretmenSinifOzet>> source{
        .fetch = [] { return OgretmenApiService::siniflar(); },
        .decode = &OgretmenSinifOzet::listOf,
        .failMessage = QStringLiteral("Sınıflar yüklenemedi"),
    };
    const bool loaded = co_await load(siniflar, std::move(source));
    // Without a fresh list the choice stays as it was.
    if (!loaded)
        co_return;
    const QList<OgretmenSinifOzet> list = siniflar.value();
    const std::optional<qint64> current = secili.peek();
    const bool stillThere = current && std::any_of(list.begin(), list.end(), [&](const OgretmenSinifOzet &s) {
                                return s.id == *current;
                            });
    // Written only when the choice no longer holds. With 5 chosen, a list of 3, 5, 8 leaves it
    // alone, a list of 3, 8 moves it to 3, and an empty list clears it.
    if (!stillThere) secili = list.isEmpty() ? std::optional<qint64>() : std::optional<qint64>(list.first().id);
}
