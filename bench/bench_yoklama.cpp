// The attendance pages with a big class, against a plain QListView with a model of the same rows:
//  - opening: the teacher's attendance page ("Yoklama") and the management's ("Devamsızlık")
//    built with a loaded day of 1,000 children (a third of them marked, so rows are of three
//    heights), laid out and painted in a window, against a QListView with a QStringListModel of
//    the same 1,000 rows (name and mark; no uniform heights, as the pages' rows differ) filled,
//    laid out and painted in the same window; each repeat times the sides back to back and the
//    ratio pairs them: min / median / max, goal median <= 2;
//    the same pairs on the process's CPU clock (painting threads included) are printed too: on a
//    loaded machine the wall clock also holds the wait for the raster engine's painting threads;
//  - scrolling the management's page with its day (80 steps of 60 pixels, each painted) against
//    scrolling the model view the same way, on the process's CPU clock, goal median <= 1.5 (the
//    management's opening is held to 1.5 too);
//  - memory: the resident memory a page with its day's children adds, each measured in a
//    process of its own (freed memory handed back first), 1,000 children against 10, goal at
//    most 20 MiB more.
#include "bench_frame.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/kres/controllers/kres_devamsizlik_controller.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/modules/kres/views/yonetim/kres_devamsizlik_view.h"
#include "app/modules/ogretmen/controllers/ogretmen_yoklama_controller.h"
#include "app/modules/ogretmen/views/ogretmen_yoklama_view.h"
#include "app/services/cache_service.h"
#include "platform/overlay/overlay_host.h"
#include "platform/reactive/di.h"
#include "platform/storage/box_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <boost/json.hpp>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <time.h>
#include <memory>
#include <vector>

namespace json = boost::json;

namespace {

constexpr int kCocuk = 1000;
constexpr int kAz = 10;
constexpr int kTekrar = 15;
const QSize kBoyut(1280, 900);

QString adOf(int i) { return QStringLiteral("Çocuk %1 Yılmaz").arg(i + 1); }

// Every third child marked, one of those late, one absent with a note.
std::optional<YoklamaDurum> durumOf(int i)
{
    switch (i % 9) {
    case 0: return YoklamaDurum::var_;
    case 3: return YoklamaDurum::gec;
    case 6: return YoklamaDurum::yok;
    default: return std::nullopt;
    }
}

void ogretmenGunu(int n)
{
    auto &c = Di::find<OgretmenYoklamaController>();
    QList<CocukModel> cocuklar;
    QMap<qint64, YoklamaDurum> secimler;
    QMap<qint64, QString> notlar;
    for (int i = 0; i < n; ++i) {
        const std::string soyad = std::to_string(i + 1) + " Yılmaz";
        cocuklar.append(CocukModel::fromJson(json::object{{"id", i + 1}, {"kres_id", 1}, {"sinif_id", 1}, {"ad", "Çocuk"},
                                                          {"soyad", soyad}, {"aktif", 1}}));
        if (const auto d = durumOf(i)) secimler.insert(i + 1, *d);
        if (durumOf(i) == YoklamaDurum::yok) notlar.insert(i + 1, QStringLiteral("Ateşi vardı"));
    }
    c.sinifId = std::optional<qint64>(1);
    c.cocuklar.setValue(std::move(cocuklar));
    c.kayitlar.setValue({});
    c.secimler = secimler;
    c.aciklamalar = notlar;
}

std::shared_ptr<KresDevamsizlikController> kresGunu(int n)
{
    auto c = std::make_shared<KresDevamsizlikController>();
    DevamGunu g;
    g.sinifId = 1;
    QMap<qint64, QString> durumlar;
    for (int i = 0; i < n; ++i) {
        g.satirlar.append(DevamCocugu::fromJson(json::object{{"cocuk_id", i + 1}, {"cocuk_ad", adOf(i).toStdString()}, {"sinif_ad", "Papatyalar"}}));
        if (const auto d = durumOf(i)) durumlar.insert(i + 1, kod(*d));
    }
    g.durumlar = durumlar;
    c->seciliSinifId = std::optional<qint64>(1);
    c->gun.setValue(std::move(g));
    c->durumlar = durumlar;
    return c;
}

QStringList metinler(int n)
{
    QStringList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        const auto d = durumOf(i);
        out << adOf(i) + QLatin1Char('\n') + (d ? etiket(*d) : QStringLiteral("İşaretlenmedi"));
    }
    return out;
}

// The process's CPU time in milliseconds (every thread).
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
double sonCpu = 0;   // the CPU milliseconds of the last sayfa() or yalin()

struct Pencere {
    QWidget window;
    QVBoxLayout *layout;
    Pencere()
    {
        window.resize(kBoyut);
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        OverlayHost::install(&window);
        window.show();
    }
};

enum class Sayfa { ogretmen, kres };

QWidget *sayfaYap(Sayfa s, const std::shared_ptr<KresDevamsizlikController> &kres)
{
    if (s == Sayfa::ogretmen) return new OgretmenYoklamaView;
    return new KresDevamsizlikView(kres);
}

// The page built, laid out and painted, in milliseconds; `kontrol` says whether its rows show.
double sayfa(Pencere &p, Sayfa s, const std::shared_ptr<KresDevamsizlikController> &kres)
{
    QElapsedTimer saat;
    const double cpu = cpuMs();
    saat.start();
    QWidget *view = sayfaYap(s, kres);
    p.layout->addWidget(view);
    yerlesVeCiz(&p.window);
    const double ms = saat.nsecsElapsed() / 1e6;
    sonCpu = cpuMs() - cpu;
    const auto lists = view->findChildren<AppListView *>();
    const bool shown = std::any_of(lists.begin(), lists.end(), [](AppListView *l) { return l->rowCount() == kCocuk; });
    if (!shown) {
        std::fprintf(stderr, "the page did not show its %d rows\n", kCocuk);
        std::exit(1);
    }
    delete view;
    temizle();
    return ms;
}

// Scrolls `bar` down in 40 steps of 60 pixels and up again, each painted as the next frame
// would paint it (what the scroll uncovered), in the process's CPU milliseconds: what a user's
// wheel does.
double kaydir(QScrollBar *bar)
{
    const double cpu = cpuMs();
    for (int yon : {1, -1})
        for (int i = 1; i <= 40; ++i) {
            bar->setValue(yon > 0 ? 60 * i : 60 * (40 - i));
            QCoreApplication::processEvents();
        }
    return cpuMs() - cpu;
}

// The management's page with its day on screen, scrolled; its CPU milliseconds.
double sayfaKaydir(Pencere &p, const std::shared_ptr<KresDevamsizlikController> &kres)
{
    QWidget *view = sayfaYap(Sayfa::kres, kres);
    p.layout->addWidget(view);
    yerlesVeCiz(&p.window);
    // The list is as tall as its rows, inside the page's scroll area.
    QScrollArea *alan = nullptr;
    for (QScrollArea *a : view->findChildren<QScrollArea *>())
        if (!alan || a->verticalScrollBar()->maximum() > alan->verticalScrollBar()->maximum()) alan = a;
    if (!alan || alan->verticalScrollBar()->maximum() < 60 * 40) {
        std::fprintf(stderr, "the page does not scroll its %d rows\n", kCocuk);
        std::exit(1);
    }
    const double ms = kaydir(alan->verticalScrollBar());
    delete view;
    temizle();
    return ms;
}

double yalinKaydir(Pencere &p)
{
    static const QStringList rows = metinler(kCocuk);
    auto *model = new QStringListModel(rows, &p.window);
    auto *list = new QListView(&p.window);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setModel(model);
    p.layout->addWidget(list);
    yerlesVeCiz(&p.window);
    const double ms = kaydir(list->verticalScrollBar());
    delete list;
    delete model;
    temizle();
    return ms;
}

double yalin(Pencere &p)
{
    static const QStringList rows = metinler(kCocuk);
    QElapsedTimer saat;
    const double cpu = cpuMs();
    saat.start();
    auto *model = new QStringListModel(rows, &p.window);
    auto *list = new QListView(&p.window);
    list->setModel(model);
    p.layout->addWidget(list);
    yerlesVeCiz(&p.window);
    const double ms = saat.nsecsElapsed() / 1e6;
    sonCpu = cpuMs() - cpu;
    delete list;
    delete model;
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

double rssMiB()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

QtMessageHandler previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    if (type < QtWarningMsg) return;
    if (previousHandler) previousHandler(type, context, message);
}

void kur(const QString &klasor)
{
    AppFonts::registerBundled();
    AppThemeHost::apply(std::make_shared<AppThemeData>(ThemeMerger::mergeV2(AppRole::ogretmen, AppTheme::lightTheme(AppRole::ogretmen))));
    BoxStore::init(klasor);
    CacheService::init();
    // No class is chosen when the controller starts, so it asks for nothing; the bench then
    // hands it the loaded day.
    Di::put(std::make_shared<OgretmenYoklamaController>());
}

// One memory figure in this process: "--olcum=ogretmen:N" or "--olcum=kres:N".
int olc(const QString &arg)
{
    const QStringList parts = arg.mid(8).split(QLatin1Char(':'));
    const Sayfa s = parts.value(0) == QLatin1String("kres") ? Sayfa::kres : Sayfa::ogretmen;
    const int n = parts.value(1).toInt();
    Pencere p;
    QCoreApplication::processEvents();
    // A page of none first: fonts, theme and the page kit's own first costs are on both sides.
    {
        const auto bos = kresGunu(0);
        if (s == Sayfa::ogretmen) ogretmenGunu(0);
        QWidget *w = sayfaYap(s, bos);
        p.layout->addWidget(w);
        yerlesVeCiz(&p.window);
        delete w;
        temizle();
    }
    const double once = rssMiB();
    std::shared_ptr<KresDevamsizlikController> kres;
    if (s == Sayfa::ogretmen) ogretmenGunu(n);
    else kres = kresGunu(n);
    QWidget *view = sayfaYap(s, kres);
    p.layout->addWidget(view);
    yerlesVeCiz(&p.window);
    std::printf("%.2f\n", rssMiB() - once);
    std::fflush(stdout);
    std::_Exit(0);
}

double bellek(const char *sayfa, int n)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--olcum=%1:%2").arg(QLatin1String(sayfa)).arg(n)});
    p.waitForFinished(120000);
    return p.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing answers: whatever a page asks on the side (the class list) fails at once.
    qputenv("ZANDREL_API_BASE_URL", "http://127.0.0.1:9/api");
    previousHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("ZANDREL_BUNDLE_DIR"))
        qputenv("ZANDREL_BUNDLE_DIR", (QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle")).toUtf8());
    QTemporaryDir dir;
    kur(dir.path());
    for (const QString &a : app.arguments())
        if (a.startsWith(QLatin1String("--olcum="))) return olc(a);

    ogretmenGunu(kCocuk);
    const auto kres = kresGunu(kCocuk);
    Pencere p;
    // Warm-up: fonts, glyphs, the shadows' pictures.
    sayfa(p, Sayfa::ogretmen, kres);
    sayfa(p, Sayfa::kres, kres);
    yalin(p);

    // The management's page is held closer: its rows are painted from what they keep.
    const auto hedef = [](Sayfa s) { return s == Sayfa::kres ? 1.5 : 2.0; };
    for (const auto &[s, ad] : {std::pair{Sayfa::ogretmen, "ogretmen_yoklama"}, std::pair{Sayfa::kres, "kres_devamsizlik"}}) {
        std::vector<double> sayfalar, yalinlar, oranlar, cpuOranlar;
        for (int i = 0; i < kTekrar; ++i) {
            const double a = sayfa(p, s, kres);
            const double ac = sonCpu;
            const double b = yalin(p);
            sayfalar.push_back(a);
            yalinlar.push_back(b);
            oranlar.push_back(a / b);
            if (sonCpu > 0) cpuOranlar.push_back(ac / sonCpu);
        }
        const Ozet x = ozet(sayfalar), y = ozet(yalinlar), o = ozet(oranlar);
        std::printf("%s page with %d children, built, laid out and painted (ms, %d runs): min %.2f / median %.2f / max %.2f\n", ad,
                    kCocuk, kTekrar, x.min, x.median, x.max);
        std::printf("plain QListView with a model of the same %d rows, filled, laid out and painted (ms): min %.2f / median %.2f / max %.2f\n",
                    kCocuk, y.min, y.median, y.max);
        std::printf("yoklama.%s_open_1000_vs_model_view ratio: min %.2f / median %.2f / max %.2f (goal: median <= %.1f %s)\n", ad,
                    o.min, o.median, o.max, hedef(s), o.median <= hedef(s) ? "ok" : "MISSED");
        if (!cpuOranlar.empty()) {
            const Ozet c = ozet(cpuOranlar);
            std::printf("yoklama.%s_open_1000_vs_model_view.cpu ratio: min %.2f / median %.2f / max %.2f (goal: median <= %.1f %s)\n",
                        ad, c.min, c.median, c.max, hedef(s), c.median <= hedef(s) ? "ok" : "MISSED");
        }
    }
    {
        std::vector<double> oranlar;
        for (int i = 0; i < kTekrar; ++i) {
            const double a = sayfaKaydir(p, kres);
            oranlar.push_back(a / yalinKaydir(p));
        }
        const Ozet o = ozet(oranlar);
        std::printf("yoklama.kres_devamsizlik_scroll_1000_vs_model_view.cpu ratio: min %.2f / median %.2f / max %.2f "
                    "(goal: median <= 1.5 %s)\n",
                    o.min, o.median, o.max, o.median <= 1.5 ? "ok" : "MISSED");
    }

    for (const char *ad : {"ogretmen", "kres"}) {
        std::vector<double> cok, az, fark;
        for (int i = 0; i < 3; ++i) {
            cok.push_back(bellek(ad, kCocuk));
            az.push_back(bellek(ad, kAz));
            fark.push_back(cok.back() - az.back());
        }
        const Ozet f = ozet(fark), a = ozet(cok), b = ozet(az);
        std::printf("figure yoklama.%s_memory_1000_minus_10 = %.1f MiB (min %.1f, max %.1f over 3; %.1f vs %.1f MiB median) goal <= 20.0 MiB %s\n",
                    ad, f.median, f.min, f.max, a.median, b.median, f.median <= 20.0 ? "ok" : "MISSED");
    }
    Di::reset();
    return 0;
}
