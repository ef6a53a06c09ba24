// Speed and memory of a long conversation against a bare Qt list widget holding the same texts:
//  - opening a cached conversation of 5,000 messages (the chat screen reads the cache, builds
//    its rows and paints the first frame) against filling a QListWidget with the 5,000 texts
//    (word-wrapped) and painting it;
//  - appending one message to the open conversation against adding one item to the widget;
//  - the memory the open conversation takes against the memory of the filled widget, each
//    measured in a process of its own (resident set growth from before building to after the
//    first paint, with freed memory handed back first on both sides).
#include "bench_stats.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "app/modules/mesajlasma/views/sohbet_detay_view.h"
#include "app/services/rp_cache.h"
#include "platform/storage/box_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <malloc.h>
#include <memory>

namespace {

constexpr int kMesaj = 5000;
const QSize kSize(480, 800);
const QString kRol = QStringLiteral("veli");
constexpr qint64 kKullanici = 4;
constexpr qint64 kSohbet = 1;

QString metin(int i)
{
    static const QStringList texts{
        QStringLiteral("Günaydın, Deniz bugün biraz öksürüyordu, gün içinde takip edebilir misiniz?"),
        QStringLiteral("Tabii, haber veririm."),
        QStringLiteral("Öğle yemeğini bitirdi, uykusunu da aldı. Öğleden sonra bahçede oynadılar ve çok eğlendi."),
        QStringLiteral("Teşekkürler 🙏"),
    };
    return texts[i % texts.size()];
}

boost::json::object satir(int id)
{
    const bool benim = id % 3 == 0;
    return boost::json::object{{"id", id}, {"sohbet_id", kSohbet}, {"gonderen_rol", benim ? "veli" : "ogretmen"},
                               {"gonderen_id", benim ? 4 : 3}, {"icerik", metin(id).toStdString()}, {"mesaj_tipi", "metin"},
                               {"created_at", "2026-12-16 08:00:00"}, {"_gonderimle", false}};
}

void cacheYaz()
{
    boost::json::array rows;
    for (int i = 1; i <= kMesaj; ++i)
        rows.push_back(satir(i));
    RpCache::setList(MesajlasmaController::_nsMesaj(kSohbet), kRol, kKullanici, rows);
}

std::shared_ptr<MesajlasmaController> &controller()
{
    static std::shared_ptr<MesajlasmaController> c = [] {
        auto c = std::make_shared<MesajlasmaController>();
        c->initialize();
        c->init(kKullanici, 1, kRol);
        return c;
    }();
    return c;
}

void boyaVeBitir(QWidget *w)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    w->repaint();
}

std::unique_ptr<SohbetDetayView> sohbetiAc()
{
    auto v = std::make_unique<SohbetDetayView>(controller(), kSohbet, true);
    v->resize(kSize);
    v->show();
    boyaVeBitir(v.get());
    return v;
}

std::unique_ptr<QListWidget> listeyiDoldur()
{
    auto w = std::make_unique<QListWidget>();
    w->setWordWrap(true);
    w->resize(kSize);
    QStringList texts;
    texts.reserve(kMesaj);
    for (int i = 1; i <= kMesaj; ++i)
        texts << metin(i);
    w->addItems(texts);
    w->show();
    w->scrollToBottom();
    boyaVeBitir(w.get());
    return w;
}

double saniye(qint64 ns) { return double(ns) / 1e9; }

void BM_SohbetAc(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto v = sohbetiAc();
        state.SetIterationTime(saniye(t.nsecsElapsed()));
        if (v->liste()->count() != kMesaj)
            state.SkipWithError("the conversation did not open from the cache");
        v.reset();
        controller()->sohbetKapat();
        QCoreApplication::processEvents();
    }
}

void BM_ListeDoldur(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto w = listeyiDoldur();
        state.SetIterationTime(saniye(t.nsecsElapsed()));
        w.reset();
        QCoreApplication::processEvents();
    }
}

void BM_SohbeteEkle(benchmark::State &state)
{
    auto v = sohbetiAc();
    int id = kMesaj + 1;
    for (auto _ : state) {
        QList<Mesaj> list = controller()->mesajListesi();
        list.append(Mesaj::fromJson(satir(id++)));
        QElapsedTimer t;
        t.start();
        controller()->mesajlar.setValue(std::move(list));
        boyaVeBitir(v.get());
        state.SetIterationTime(saniye(t.nsecsElapsed()));
    }
    v.reset();
    controller()->sohbetKapat();
    QCoreApplication::processEvents();
}

void BM_ListeyeEkle(benchmark::State &state)
{
    auto w = listeyiDoldur();
    int id = kMesaj + 1;
    for (auto _ : state) {
        const QString text = metin(id++);
        QElapsedTimer t;
        t.start();
        w->addItem(text);
        w->scrollToBottom();
        boyaVeBitir(w.get());
        state.SetIterationTime(saniye(t.nsecsElapsed()));
    }
}

BENCHMARK(BM_SohbetAc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListeDoldur)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SohbeteEkle)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_ListeyeEkle)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

// Resident memory after handing freed blocks back to the system, so both sides count what they
// hold, not what a parser used for a moment.
double rssMiB()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

void kur(const QString &klasor)
{
    AppFonts::registerBundled();
    AppThemeHost::apply(std::make_shared<AppThemeData>(ThemeMerger::mergeV2(AppRole::veli, AppTheme::lightTheme(AppRole::veli))));
    BoxStore::init(klasor);
    RpCache::init();
    cacheYaz();
}

} // namespace

int main(int argc, char **argv)
{
    // Nothing answers here: the loads behind the cache fail at once and change nothing.
    qputenv("ZANDREL_API_BASE_URL", "http://127.0.0.1:9/api");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QStringList args = app.arguments();
    // One memory measurement in this process: "--olcum=sohbet" or "--olcum=liste".
    for (const QString &a : args) {
        if (!a.startsWith(QLatin1String("--olcum=")))
            continue;
        kur(dir.path());
        controller();
        QCoreApplication::processEvents();
        const double once = rssMiB();
        std::unique_ptr<QWidget> w;
        if (a.endsWith(QLatin1String("sohbet")))
            w = sohbetiAc();
        else
            w = listeyiDoldur();
        std::printf("%.2f\n", rssMiB() - once);
        return 0;
    }

    kur(dir.path());
    bench::RatioReporter reporter;
    bench::runInterleaved(argc, argv, reporter);
    reporter.ratio("mesajlasma.open_cached_5000_vs_list_widget", "BM_SohbetAc", "BM_ListeDoldur", bench::Clock::wall, 2.0);
    reporter.ratio("mesajlasma.append_one_vs_list_widget", "BM_SohbeteEkle", "BM_ListeyeEkle", bench::Clock::wall, 2.0);

    std::vector<double> sohbet, liste, oran;
    for (int i = 0; i < 3; ++i) {
        for (const char *olcum : {"sohbet", "liste"}) {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--olcum=") + QLatin1String(olcum)});
            p.waitForFinished(120000);
            const double mib = p.readAllStandardOutput().trimmed().toDouble();
            (QLatin1String(olcum) == QLatin1String("sohbet") ? sohbet : liste).push_back(mib);
        }
        if (liste.back() > 0) oran.push_back(sohbet.back() / liste.back());
    }
    const bench::Spread r = bench::spreadOf(oran), a = bench::spreadOf(sohbet), b = bench::spreadOf(liste);
    std::printf("ratio mesajlasma.memory_open_5000_vs_list_widget = %.2f (min %.2f, max %.2f over %zu; %.1f MiB vs %.1f MiB median) goal <= 2.00 %s\n",
                r.median, r.min, r.max, oran.size(), a.median, b.median, r.median <= 2.0 ? "ok" : "MISSED");
    return 0;
}
