// How long the GUI thread is blocked while a page loads 10,000 records through the page kit and
// shows them: the cached value first (the box read on the GUI thread; parsing and record
// building on a worker; the value handed back and shown in a list), then the backend's answer
// with the same records (stored in the cache, converted, shown again). The longest gap between
// two turns of the event loop while the load runs, over repeats, with the page's list on
// screen (the cache write itself runs on the cache's writer thread). Goal: below one frame, 16 ms. For comparison the same load with every step on the GUI thread.
#include "app/core/page/load_region.h"
#include "app/core/page/page_controller.h"
#include "app/core/ui/list/app_list.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/services/cache_service.h"
#include "platform/storage/box_store.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <boost/json.hpp>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <vector>

namespace json = boost::json;

namespace {

constexpr int kKayit = 10000;
constexpr int kTekrar = 15;
const QString kAnahtar = QStringLiteral("bench_cocuklar");

json::array cocuklar()
{
    json::array list;
    list.reserve(kKayit);
    for (int i = 0; i < kKayit; ++i) {
        json::object c;
        c["id"] = 1000 + i;
        c["kres_id"] = 12;
        c["sinif_id"] = 300 + i % 9;
        c["sinif_ad"] = "Papatyalar " + std::to_string(i % 9);
        c["ad"] = i % 3 == 0 ? "Çağla" : "Mehmet Emir";
        c["soyad"] = i % 2 == 0 ? "Yıldırım" : "Öztürk";
        c["dogum_tarihi"] = "2019-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10);
        c["cinsiyet"] = i % 2 == 0 ? "kiz" : "erkek";
        c["foto_url"] = "uploads/cocuk/" + std::to_string(i) + ".jpg";
        c["alerjiler"] = i % 6 == 0 ? json::value("Fıstık, süt") : json::value(nullptr);
        c["acil_kisi"] = "Ayşe Yıldırım";
        c["acil_telefon"] = "0532 000 00 00";
        c["kayit_tarihi"] = "2024-09-0" + std::to_string(1 + i % 9) + " 08:30:00";
        c["aktif"] = 1;
        list.push_back(std::move(c));
    }
    return list;
}

QList<CocukModel> oku(const json::value &data)
{
    QList<CocukModel> out;
    const auto &list = data.as_array();
    out.reserve(qsizetype(list.size()));
    for (const auto &item : list)
        out.append(CocukModel::fromJson(item.as_object()));
    return out;
}

// The backend's answer of the next load, made before the load is timed (the network and the
// HTTP parse are not what this measures).
std::optional<json::value> g_cevap;
// The comparison: every step of the load on the GUI thread.
bool g_hepsiGuide = false;

class ListeController : public PageController {
public:
    LoadState<QList<CocukModel>> cocuklar;
    QCoro::Task<> reload() override
    {
        LoadSource<QList<CocukModel>> source{
            .fetch = []() -> QCoro::Task<ApiResponse> {
                ApiResponse r;
                r.success = true;
                r.statusCode = 200;
                r.data = std::move(*g_cevap);
                g_cevap.reset();
                co_return r;
            },
            .decode = &oku,
            .cacheKey = kAnahtar,
            // Stale at once: the cached value is shown, then the answer replaces it.
            .ttl = std::chrono::milliseconds(0),
        };
        co_await load(cocuklar, std::move(source));
    }
};

ListRowKit<CocukModel> satirKit()
{
    ListRowKit<CocukModel> kit;
    kit.height = [](const CocukModel &, int, const AppThemeContext &) { return 44; };
    kit.paint = [](QPainter &p, const ListRowPaint &r, const CocukModel &c) {
        p.drawText(r.rect.adjusted(12, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter, c.ad() + QLatin1Char(' ') + c.soyad());
    };
    kit.name = [](const CocukModel &c) { return c.ad(); };
    kit.uniformHeight = true;
    return kit;
}

// The page: its list of the loaded children, in a region that follows the load.
class ListeView : public QWidget {
public:
    explicit ListeView(const std::shared_ptr<ListeController> &c)
    {
        resize(480, 800);
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        LoadViews views;
        views.retry = [c] { c->retry(); };
        col->addWidget(LoadRegion::of<QList<CocukModel>>(this, c->cocuklar, [](const QList<CocukModel> &cocuklar) {
            auto *list = new AppList<CocukModel>(satirKit());
            list->replaceAll(cocuklar);
            return list;
        }, std::move(views)));
    }
};

// The longest gap between event-loop turns while one cached load runs, in milliseconds.
double enUzunBekleme()
{
    auto c = std::make_shared<ListeController>();
    c->initialize();
    g_cevap = json::value(cocuklar());
    ListeView view(c);
    view.show();
    QElapsedTimer saat;
    double enUzun = 0;
    qint64 son = 0;
    QTimer nabiz;
    nabiz.setInterval(0);
    QObject::connect(&nabiz, &QTimer::timeout, [&] {
        const qint64 simdi = saat.nsecsElapsed();
        enUzun = std::max(enUzun, (simdi - son) / 1e6);
        son = simdi;
    });
    nabiz.start();
    QCoreApplication::processEvents();
    bool bitti = false;
    saat.start();
    son = 0;
    auto task = [](std::shared_ptr<ListeController> c, bool *bitti) -> QCoro::Task<> {
        co_await c->reload();
        *bitti = true;
    }(c, &bitti);
    // The call itself ran on the GUI thread up to its first suspension.
    enUzun = std::max(enUzun, (saat.nsecsElapsed() - son) / 1e6);
    son = saat.nsecsElapsed();
    // Until the load is done and its rows are in the page's list.
    const auto gosterildi = [&view] {
        const auto *list = view.findChild<AppList<CocukModel> *>();
        return list && list->count() == kKayit;
    };
    while (!bitti || !gosterildi())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    // The last stretch: from the last turn to the value on the state, shown and painted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    view.repaint();
    // All on the GUI thread, the cache write is waited for here, as if it ran on it.
    if (g_hepsiGuide)
        CacheService::flush();
    enUzun = std::max(enUzun, (saat.nsecsElapsed() - son) / 1e6);
    nabiz.stop();
    if (g_cevap || c->cocuklar.peekPhase() != LoadPhase::data || c->cocuklar.valueOr()->size() != kKayit
        || !view.findChild<AppList<CocukModel> *>()) {
        std::fprintf(stderr, "the load did not deliver the records (answer %s, phase %d, list %s)\n", g_cevap ? "not asked" : "taken",
                     int(c->cocuklar.peekPhase()), view.findChild<AppList<CocukModel> *>() ? "shown" : "missing");
        std::exit(1);
    }
    c->close();
    // The answer's cache write runs on the cache's writer thread; it is done before the next
    // load reads the entry, as between two visits of a page (that read would wait for it).
    CacheService::flush();
    return enUzun;
}

struct Ozet {
    double min, median, max;
};

Ozet olc(int tekrar)
{
    std::vector<double> sureler;
    for (int i = 0; i < tekrar; ++i)
        sureler.push_back(enUzunBekleme());
    std::sort(sureler.begin(), sureler.end());
    return {sureler.front(), sureler[sureler.size() / 2], sureler.back()};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    BoxStore::init(dir.path());
    CacheService::init();
    if (!CacheService::write(kAnahtar, cocuklar())) {
        std::fprintf(stderr, "could not fill the cache\n");
        return 1;
    }
    enUzunBekleme();   // warm-up: first use of the worker pool and the cache statement

    const Ozet kit = olc(kTekrar);
    const qsizetype esik = page_detail::workerThreshold();
    const qsizetype bayt = page_detail::workerBytes();
    page_detail::workerThreshold() = std::numeric_limits<qsizetype>::max();
    page_detail::workerBytes() = std::numeric_limits<qsizetype>::max();
    g_hepsiGuide = true;
    const Ozet tek = olc(kTekrar);
    g_hepsiGuide = false;
    page_detail::workerThreshold() = esik;
    page_detail::workerBytes() = bayt;

    std::printf("cached load of %d records, longest GUI-thread block (ms, %d runs): "
                "min %.2f / median %.2f / max %.2f (goal: median < 16 %s)\n",
                kKayit, kTekrar, kit.min, kit.median, kit.max, kit.median < 16 ? "ok" : "MISSED");
    std::printf("same load all on the GUI thread (ms): min %.2f / median %.2f / max %.2f\n", tek.min, tek.median, tek.max);
    std::printf("page_load_gui_block vs all-on-gui ratio: %.2f (median)\n", kit.median / tek.median);
    return 0;
}
