// A cached list page of 2,000 rows built as every page is (a route of the table with its binding,
// a PageController loading from the cache, a LoadRegion showing an AppList), timed from the
// route push on the root navigator to its first painted frame, against showing and painting the
// same rows in a plain QListView with a string model and uniform row heights (the page's rows
// are all one height) in the same window, in the same run; both sides stop at the end of the
// first frame that painted the list's rows. Each repeat times the two
// back to back; min / median / max of both and of their ratio are printed. Goal: ratio <= 2.
#include "bench_frame.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_controller.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/routes/core/app_routes.h"
#include "app/services/cache_service.h"
#include "bench_rows.h"
#include "platform/overlay/overlay_host.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/storage/box_store.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QStringListModel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace json = boost::json;

namespace {

constexpr int kSatir = 2000;
constexpr int kTekrar = 15;
const QSize kBoyut(480, 800);
const QString kAnahtar = QStringLiteral("bench_liste");
const QString kBos = QStringLiteral("/bench/bos");
const QString kListe = QStringLiteral("/bench/liste");

// A row as a list of children or staff shows it: a name and a line under it.
json::array kayitlar()
{
    json::array list;
    list.reserve(kSatir);
    for (int i = 0; i < kSatir; ++i) {
        json::object o;
        o["id"] = i + 1;
        o["ad"] = QStringLiteral("Çocuk %1 Yılmaz").arg(i + 1).toStdString();
        o["alt"] = QStringLiteral("Papatyalar · %1 yaş").arg(3 + i % 3).toStdString();
        list.push_back(std::move(o));
    }
    return list;
}

QList<Satir> oku(const json::value &data)
{
    QList<Satir> out;
    const auto &list = data.as_array();
    out.reserve(qsizetype(list.size()));
    for (const auto &item : list) {
        const auto &o = item.as_object();
        const auto &ad = o.at("ad").as_string();
        const auto &alt = o.at("alt").as_string();
        out.append(Satir{QString::fromUtf8(ad.data(), qsizetype(ad.size())), QString::fromUtf8(alt.data(), qsizetype(alt.size()))});
    }
    return out;
}

class ListeController : public PageController {
public:
    LoadState<QList<Satir>> satirlar;

    QCoro::Task<> reload() override
    {
        auto self = keepAlive();
        LoadSource<QList<Satir>> source{
            .fetch = []() -> QCoro::Task<ApiResponse> { co_return ApiResponse{}; },
            .decode = &oku,
            .cacheKey = kAnahtar,
            .ttl = std::chrono::hours(1),
        };
        co_await load(satirlar, std::move(source));
    }

protected:
    void onInit() override { spawn(reload()); }
};

class ListeView : public QWidget {
public:
    ListeView()
    {
        _c = Di::findShared<ListeController>();
        ListeController *c = _c.get();
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        LoadViews views;
        views.retry = [c] { c->retry(); };
        _region = LoadRegion::of<QList<Satir>>(this, c->satirlar, [](const QList<Satir> &satirlar) {
            // The rows are all one height, and the kit says so: one row is measured.
            ListRowKit<Satir> kit = satirKit();
            kit.uniformHeight = true;
            auto *list = new AppList<Satir>(std::move(kit));
            list->setAccessibleName(QStringLiteral("Çocuklar"));
            list->replaceAll(satirlar);
            return list;
        }, std::move(views));
        col->addWidget(_region);
    }
    bool hazir() const { return _region->shownPhase() == LoadPhase::data; }

private:
    std::shared_ptr<ListeController> _c;
    LoadRegion *_region;
};

// CPU time of the calling thread, in milliseconds.
double gorevCpu()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The GUI thread's CPU time of the last sayfa() or yalin(): the wall time also holds the wait
// for the worker that parses the cached entry, which a loaded machine makes long.
double g_sonCpu = 0;

// Notes the first paint of a list's rows (a paint of the viewport of a list `liste` accepts): the
// frame both sides are measured to.
class IlkKare : public QObject {
public:
    explicit IlkKare(std::function<bool(const QObject *)> liste) : m_liste(std::move(liste)) { qApp->installEventFilter(this); }
    ~IlkKare() override { qApp->removeEventFilter(this); }
    bool cizildi() const { return m_cizildi; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_cizildi && o->parent() && m_liste(o->parent()))
            m_cizildi = true;
        return false;
    }

private:
    std::function<bool(const QObject *)> m_liste;
    bool m_cizildi = false;
};

// Runs what is queued (the list's show, layouts, the window's update), which paints the first
// frame; a window that asked for none by then is laid out and painted at once. A frame that has
// painted the list is not painted again.
void yerlesVeCiz(QWidget *w, const IlkKare &kare)
{
    QCoreApplication::processEvents();
    if (kare.cizildi())
        return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    w->repaint();
}

struct Pencere {
    QWidget window;
    Navigator *navigator;
    QVBoxLayout *layout;

    Pencere()
    {
        window.resize(kBoyut);
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new Navigator(&window);
        layout->addWidget(navigator);
        Router::setRoot(navigator);
        OverlayHost::install(&window);
        window.show();
    }
};

// Route push to the first painted frame of the loaded list, in milliseconds.
double sayfa(Pencere &p)
{
    const IlkKare kare([](const QObject *o) { return dynamic_cast<const AppList<Satir> *>(o) != nullptr; });
    const double cpu0 = gorevCpu();
    QElapsedTimer saat;
    saat.start();
    AppRoutes::go(kListe);
    auto *view = dynamic_cast<ListeView *>(p.navigator->currentPage());
    if (!view) {
        std::fprintf(stderr, "the list route did not open\n");
        std::exit(1);
    }
    // Sleeps until something arrives: QCoreApplication::processEvents with a time limit never
    // waits, so it spun the GUI thread, which took a core from the worker it waited for and
    // counted the spinning as the page's CPU. The timer only bounds the wait.
    QTimer guard;
    guard.start(1000);
    while (!view->hazir()) {
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (saat.elapsed() > 30000) {
            std::fprintf(stderr, "the list page did not load\n");
            std::exit(1);
        }
    }
    yerlesVeCiz(&p.window, kare);
    const double ms = saat.nsecsElapsed() / 1e6;
    g_sonCpu = gorevCpu() - cpu0;
    if (view->findChild<AppList<Satir> *>()->count() != kSatir) {
        std::fprintf(stderr, "the page did not show the rows\n");
        std::exit(1);
    }
    p.navigator->back();
    p.navigator->finishTransition();
    temizle();
    return ms;
}

// The same rows shown by a plain QListView with a model, uniform heights, in the same window and
// painted, in milliseconds.
double yalin(Pencere &p)
{
    static const QList<Satir> satirlar = oku(kayitlar());
    QListView *list = nullptr;
    const IlkKare kare([&list](const QObject *o) { return o == list; });
    const double cpu0 = gorevCpu();
    QElapsedTimer saat;
    saat.start();
    QStringList metinler;
    metinler.reserve(satirlar.size());
    for (const Satir &s : satirlar)
        metinler << s.ad + QLatin1Char('\n') + s.alt;
    auto *model = new QStringListModel(metinler, &p.window);
    list = new QListView(&p.window);
    list->setUniformItemSizes(true);
    list->setModel(model);
    p.navigator->hide();
    p.layout->addWidget(list);
    yerlesVeCiz(&p.window, kare);
    const double ms = saat.nsecsElapsed() / 1e6;
    g_sonCpu = gorevCpu() - cpu0;
    delete list;
    delete model;
    p.navigator->show();
    temizle();
    return ms;
}

struct Ozet {
    double min, median, max;
};

Ozet ozet(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

QtMessageHandler previousHandler = nullptr;

// The offscreen platform says this for every new top-level window.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    if (previousHandler) previousHandler(type, context, message);
    else std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("ZANDREL_BUNDLE_DIR"))
        qputenv("ZANDREL_BUNDLE_DIR", (QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle")).toUtf8());
    AppFonts::registerBundled();
    AppThemeHost::apply(std::make_shared<AppThemeData>(ThemeMerger::mergeV2(AppRole::kres, AppTheme::lightTheme(AppRole::kres))));
    QTemporaryDir dir;
    BoxStore::init(dir.path());
    CacheService::init();
    if (!CacheService::write(kAnahtar, kayitlar())) {
        std::fprintf(stderr, "could not fill the cache\n");
        return 1;
    }
    Router::setRoutes({
        RouteDef{kBos, [] { return new QWidget; }, {}, Transition::None, {}},
        RouteDef{kListe, [] { return new ListeView; }, [] { Di::put(std::make_shared<ListeController>()); },
                 Transition::None, {}},
    });

    Pencere p;
    AppRoutes::go(kBos);
    temizle();
    // Warm-up: fonts, the worker pool, the cache statement.
    sayfa(p);
    yalin(p);

    std::vector<double> sayfalar, yalinlar, oranlar, cpuOranlar, sayfaCpu, yalinCpu;
    for (int i = 0; i < kTekrar; ++i) {
        const double a = sayfa(p);
        const double ac = g_sonCpu;
        const double b = yalin(p);
        const double bc = g_sonCpu;
        sayfalar.push_back(a);
        yalinlar.push_back(b);
        oranlar.push_back(a / b);
        sayfaCpu.push_back(ac);
        yalinCpu.push_back(bc);
        cpuOranlar.push_back(ac / bc);
    }
    const Ozet s = ozet(sayfalar), y = ozet(yalinlar), o = ozet(oranlar);
    const Ozet sc = ozet(sayfaCpu), yc = ozet(yalinCpu), oc = ozet(cpuOranlar);
    std::printf("cached list page of %d rows, route push to first painted frame (ms, %d runs): "
                "min %.2f / median %.2f / max %.2f\n", kSatir, kTekrar, s.min, s.median, s.max);
    std::printf("plain QListView with a model of the same rows, uniform heights, fill and paint (ms): min %.2f / median %.2f / max %.2f\n", y.min,
                y.median, y.max);
    std::printf("list_page_vs_model_view route_push+first_paint ratio: min %.2f / median %.2f / max %.2f (goal: median <= 2 %s)\n",
                o.min, o.median, o.max, o.median <= 2 ? "ok" : "MISSED");
    std::printf("GUI-thread CPU of the same runs (ms): page min %.2f / median %.2f / max %.2f, model view min %.2f / median %.2f / max %.2f; "
                "list_page_vs_model_view gui_cpu ratio: min %.2f / median %.2f / max %.2f\n",
                sc.min, sc.median, sc.max, yc.min, yc.median, yc.max, oc.min, oc.median, oc.max);
    Router::setRoot(nullptr);
    return 0;
}
