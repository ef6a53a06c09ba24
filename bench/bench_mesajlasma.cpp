// Speed and memory of a long conversation, against a plain QListView with a model holding the
// same texts, with a backend that answers (a small HTTP server on a thread of its own):
//  - opening a cached conversation of 5,000 messages until the server's answer (one new
//    message) is merged and painted, against the same work done plainly: the cached list's
//    text read and parsed, the chat's own request asked and its answer parsed, the 5,001 texts
//    made and kept, the model view filled with the newest of them, as many as the screen lays
//    out (its window), and painted;
//  - appending one message to the open conversation against adding one row to the model;
//  - scrolling the open conversation (80 steps of 60 pixels, each painted) against scrolling the
//    model view the same way, on the process's CPU clock;
//  - a poll that brings nothing new: GUI-thread CPU from the request to the merged answer,
//    held to 1 ms;
//  - a poll that brings one new message: GUI-thread CPU from the request to the merged and
//    repainted answer (no goal), and the cache's own share of it, a merge of one row into the
//    5,000 cached ones, against the merge as it was before lists were held in memory (the whole
//    text parsed, merged and written again on the GUI thread), side by side;
//  - the memory the open conversation takes against the memory of the filled model view, each
//    measured in a process of its own (resident set growth from before building to after the
//    first paint, with freed memory handed back first on both sides).
#include "bench_stats.h"
#include "bench_sunucu.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "app/modules/mesajlasma/views/sohbet_detay_view.h"
#include "app/services/api_services/api_base.h"
#include "app/services/rp_cache.h"
#include "platform/storage/box_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QMutex>
#include <QProcess>
#include <QScrollBar>
#include <QStringListModel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <malloc.h>
#include <memory>
#include <time.h>
#include <unordered_map>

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

// The messages are what "action=messages" is answered with; every other read gets an empty list,
// every write success.
bench::Sunucu &sunucu()
{
    static bench::Sunucu s;
    return s;
}

// The GUI thread's CPU time in seconds.
double isParcacigiCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the event loop until `hazir` holds (at most 30 s).
template<typename F>
bool bekle(F hazir)
{
    QElapsedTimer t;
    t.start();
    while (!hazir() && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return hazir();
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

// The chat shows its newest messages with the server's answer (one new message) merged.
bool acildi(SohbetDetayView *v)
{
    const int n = v->liste()->count();
    return n > 0 && v->liste()->row(n - 1).mesaj.id == kMesaj + 1 && controller()->mesajListesi().size() == kMesaj + 1;
}

// The chat screen opened on the cached conversation, shown once the server's answer (one new
// message) is merged and painted.
std::unique_ptr<SohbetDetayView> sohbetiAc()
{
    auto v = std::make_unique<SohbetDetayView>(controller(), kSohbet, true);
    v->resize(kSize);
    v->show();
    SohbetDetayView *p = v.get();
    bekle([p] { return acildi(p); });
    boyaVeBitir(v.get());
    return v;
}

QStringList metinler(int n)
{
    QStringList texts;
    texts.reserve(n);
    for (int i = 1; i <= n; ++i)
        texts << metin(i);
    return texts;
}

// The request the chat makes when it opens, recorded from its first opening.
QNetworkRequest &mesajIstegi()
{
    static QNetworkRequest r;
    return r;
}

void istegiKaydet()
{
    const QMetaObject::Connection c = QObject::connect(&ApiBase::network(), &QNetworkAccessManager::finished, [](QNetworkReply *reply) {
        if (reply->url().query().contains(QLatin1String("action=messages"))) mesajIstegi() = reply->request();
    });
    cacheYaz();
    auto v = sohbetiAc();
    QObject::disconnect(c);
    v.reset();
    controller()->sohbetKapat();
    QCoreApplication::processEvents();
}

// What the plain side shows: the cached rows' text, parsed, and the chat's request answered and
// parsed, as the chat has them.
QStringList okunanMetinler()
{
    static auto *nam = new QNetworkAccessManager(qApp);
    const std::optional<std::string> text = RpCache::getListText(MesajlasmaController::_nsMesaj(kSohbet), kRol, kKullanici);
    boost::json::array rows = text ? RpCache::listFromText(*text) : boost::json::array();
    QNetworkReply *reply = nam->get(mesajIstegi());
    bekle([reply] { return reply->isFinished(); });
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    boost::system::error_code ec;
    const boost::json::value v = boost::json::parse(std::string_view(body.constData(), std::size_t(body.size())), ec);
    if (const auto *data = !ec && v.is_object() ? v.get_object().if_contains("data") : nullptr; data && data->is_array())
        for (const boost::json::value &row : data->get_array()) rows.push_back(row);
    QStringList texts;
    texts.reserve(qsizetype(rows.size()));
    for (const boost::json::value &row : rows) {
        const auto *icerik = row.is_object() ? row.get_object().if_contains("icerik") : nullptr;
        texts << (icerik && icerik->is_string() ? QString::fromUtf8(icerik->get_string().data(), qsizetype(icerik->get_string().size()))
                                                 : QString());
    }
    return texts;
}

struct ModelListesi {
    QStringList metinler;   // every message, as the chat holds them all
    std::unique_ptr<QStringListModel> model = std::make_unique<QStringListModel>();
    std::unique_ptr<QListView> view = std::make_unique<QListView>();
};

std::unique_ptr<ModelListesi> listeyiDoldur()
{
    auto l = std::make_unique<ModelListesi>();
    l->view->resize(kSize);
    l->view->setWordWrap(true);   // the bubbles wrap their texts
    // The screen lays out its newest window of messages; the model shows as many.
    l->metinler = mesajIstegi().url().isEmpty() ? metinler(kMesaj + 1) : okunanMetinler();
    if (l->metinler.size() != kMesaj + 1) {
        std::fprintf(stderr, "the plain side read %lld messages\n", static_cast<long long>(l->metinler.size()));
        std::exit(1);
    }
    l->model->setStringList(l->metinler.mid(std::max<qsizetype>(0, l->metinler.size() - SohbetDetayView::pencere)));
    l->view->setModel(l->model.get());
    l->view->show();
    l->view->scrollToBottom();
    boyaVeBitir(l->view.get());
    return l;
}

double saniye(qint64 ns) { return double(ns) / 1e9; }

void BM_SohbetAc(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        cacheYaz();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        auto v = sohbetiAc();
        state.SetIterationTime(saniye(t.nsecsElapsed()));
        if (!acildi(v.get()))
            state.SkipWithError("the conversation did not open from the cache with the answer merged");
        v.reset();
        controller()->sohbetKapat();
        QCoreApplication::processEvents();
    }
}

void BM_ListeDoldur(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        cacheYaz();   // as the chat's side starts: the 5,000 cached messages
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        auto l = listeyiDoldur();
        state.SetIterationTime(saniye(t.nsecsElapsed()));
        l.reset();
        QCoreApplication::processEvents();
    }
}

void BM_SohbeteEkle(benchmark::State &state)
{
    cacheYaz();
    auto v = sohbetiAc();
    int id = kMesaj + 2;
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
    cacheYaz();
    auto l = listeyiDoldur();
    int id = kMesaj + 2;
    for (auto _ : state) {
        const QString text = metin(id++);
        QElapsedTimer t;
        t.start();
        const int n = l->model->rowCount();
        l->model->insertRows(n, 1);
        l->model->setData(l->model->index(n), text);
        l->view->scrollToBottom();
        boyaVeBitir(l->view.get());
        state.SetIterationTime(saniye(t.nsecsElapsed()));
    }
}

// Scrolls `list` up from the bottom in steps of 60 pixels, 40 of them, each painted as the
// next frame would paint it (what the scroll uncovered), and down again: what a user's wheel
// does, away from the top (where the chat loads older messages).
void kaydir(QAbstractItemView *list)
{
    QScrollBar *bar = list->verticalScrollBar();
    const int alt = bar->maximum();
    for (int yon : {-1, 1}) {
        for (int i = 1; i <= 40; ++i) {
            bar->setValue(yon < 0 ? alt - 60 * i : alt - 60 * (40 - i));
            QCoreApplication::processEvents();
        }
    }
}

void BM_SohbetKaydir(benchmark::State &state)
{
    cacheYaz();
    auto v = sohbetiAc();
    if (v->liste()->verticalScrollBar()->maximum() < 60 * 40) {
        state.SkipWithError("the chat's window is shorter than the scroll");
        return;
    }
    for (auto _ : state)
        kaydir(v->liste());
    v.reset();
    controller()->sohbetKapat();
    QCoreApplication::processEvents();
}

void BM_ListeKaydir(benchmark::State &state)
{
    cacheYaz();
    auto l = listeyiDoldur();
    l->view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (auto _ : state)
        kaydir(l->view.get());
}

// GUI-thread CPU of polls that bring nothing new, with the 5,001-message chat on screen.
std::vector<double> bosPollCpu()
{
    cacheYaz();
    auto v = sohbetiAc();
    sunucu().yanit("action=messages", boost::json::array());
    std::vector<double> out;
    for (int i = 0; i < 40; ++i) {
        const quint64 surum = controller()->mesajlar.valueVersion();
        const double once = isParcacigiCpu();
        QCoro::waitFor(controller()->mesajlariYukle());
        // What the answer queued (nothing is repainted unless it asked for it).
        QCoreApplication::processEvents();
        out.push_back(isParcacigiCpu() - once);
        if (controller()->mesajlar.valueVersion() != surum || !acildi(v.get()))
            return {};
    }
    v.reset();
    controller()->sohbetKapat();
    QCoreApplication::processEvents();
    sunucu().yanit("action=messages", boost::json::array{satir(kMesaj + 1)});
    return out;
}

// GUI-thread CPU of polls that each bring one new message, with the chat on screen.
std::vector<double> birYeniPollCpu()
{
    cacheYaz();
    auto v = sohbetiAc();
    std::vector<double> out;
    int id = kMesaj + 100;
    for (int i = 0; i < 20; ++i) {
        RpCache::flush();
        boost::json::object yeni = satir(++id);
        yeni.erase("_gonderimle");
        sunucu().yanit("action=messages", boost::json::array{yeni});
        const double once = isParcacigiCpu();
        QCoro::waitFor(controller()->mesajlariYukle());
        QCoreApplication::processEvents();
        out.push_back(isParcacigiCpu() - once);
        if (controller()->mesajListesi().isEmpty() || controller()->mesajListesi().last().id != id)
            return {};
    }
    v.reset();
    controller()->sohbetKapat();
    QCoreApplication::processEvents();
    RpCache::flush();
    boost::json::object ilk = satir(kMesaj + 1);
    ilk.erase("_gonderimle");
    sunucu().yanit("action=messages", boost::json::array{ilk});
    return out;
}

// The merge of one changed row as it was before lists were held in memory: the stored text read
// and parsed, the rows merged by id, the list serialised and written again with its stamp, all
// on the calling thread.
void eskiYolBirlestir(Box &box, const QString &key, const QString &metaKey, const boost::json::array &changes)
{
    boost::json::array rows;
    if (auto stored = box.get(key))
        if (auto *a = stored->if_array())
            for (auto &m : *a)
                if (m.is_object())
                    rows.push_back(std::move(m));
    std::unordered_map<qint64, std::size_t> byId;
    byId.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (const auto *id = rows[i].get_object().if_contains("id"); id && id->is_int64())
            byId.emplace(id->get_int64(), i);
    for (const auto &item : changes) {
        const auto &change = item.as_object();
        const auto *id = change.if_contains("id");
        if (!id || !id->is_int64())
            continue;
        const auto it = byId.find(id->get_int64());
        if (it == byId.end()) {
            rows.push_back(change);
            byId.emplace(id->get_int64(), rows.size() - 1);
        } else {
            auto &existing = rows[it->second].get_object();
            for (const auto &member : change)
                existing[member.key()] = member.value();
        }
    }
    box.put(key, rows);
    if (const auto stamp = RpCache::_maxUpdated(rows))
        box.put(metaKey, boost::json::string(stamp->toStdString()));
}

struct BirlestirmeSureleri {
    std::vector<double> yeni, eski;
};

// GUI-thread CPU of merging one new row into a cached list of 5,000: the cache as it is (the
// list held in memory, its text written by the writer thread) and the former path, in turns.
BirlestirmeSureleri birlestirmeCpu()
{
    const QString rol = kRol;
    const QString yeniNs = QStringLiteral("mesaj_bench_yeni"), eskiNs = QStringLiteral("mesaj_bench_eski");
    boost::json::array rows;
    for (int i = 1; i <= kMesaj; ++i)
        rows.push_back(satir(i));
    RpCache::setList(yeniNs, rol, kKullanici, rows);
    auto box = BoxStore::open(QString::fromLatin1(RpCache::kBoxName));
    box->put(RpCache::_listKey(eskiNs, rol, kKullanici), rows);
    RpCache::flush();
    BirlestirmeSureleri out;
    for (int i = 0; i < 20; ++i) {
        const boost::json::array changes{satir(kMesaj + 10 + i)};
        const double a = isParcacigiCpu();
        RpCache::upsertManyQuiet(yeniNs, rol, kKullanici, changes);
        const double b = isParcacigiCpu();
        eskiYolBirlestir(*box, RpCache::_listKey(eskiNs, rol, kKullanici), RpCache::_metaKey(eskiNs, rol, kKullanici), changes);
        const double c = isParcacigiCpu();
        out.yeni.push_back(b - a);
        out.eski.push_back(c - b);
        RpCache::flush();
    }
    // Both paths stored the same text.
    if (box->getText(RpCache::_listKey(yeniNs, rol, kKullanici)) != box->getText(RpCache::_listKey(eskiNs, rol, kKullanici)))
        return {};
    RpCache::clear(yeniNs, rol, kKullanici);
    RpCache::clear(eskiNs, rol, kKullanici);
    RpCache::flush();
    return out;
}

BENCHMARK(BM_SohbetAc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListeDoldur)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SohbeteEkle)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_ListeyeEkle)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_SohbetKaydir)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListeKaydir)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    boost::json::object yeni = satir(kMesaj + 1);
    yeni.erase("_gonderimle");
    sunucu().yanit("action=messages", boost::json::array{yeni});
}

} // namespace

int main(int argc, char **argv)
{
    bench::asTheClientStarts();
    QApplication app(argc, argv);
    // The backend answers from a thread of its own, so the merge of its answers is measured.
    const quint16 port = sunucu().baslat();
    qputenv("ZANDREL_API_BASE_URL", QByteArray("http://127.0.0.1:") + QByteArray::number(port) + "/api");
    QTemporaryDir dir;
    const QStringList args = app.arguments();
    // One memory measurement in this process: "--olcum=sohbet" or "--olcum=liste".
    for (const QString &a : args) {
        if (!a.startsWith(QLatin1String("--olcum=")))
            continue;
        kur(dir.path());
        // As after a start: the list is on disk only, so the opening also counts the rows the
        // cache then holds in memory.
        RpCache::_resetForTests();
        RpCache::init();
        controller();
        QCoreApplication::processEvents();
        const double once = rssMiB();
        std::shared_ptr<void> w;
        if (a.endsWith(QLatin1String("sohbet")))
            w = std::shared_ptr<SohbetDetayView>(sohbetiAc());
        else
            w = std::shared_ptr<ModelListesi>(listeyiDoldur());
        std::printf("%.2f\n", rssMiB() - once);
        w.reset();
        sunucu().durdur();
        return 0;
    }

    kur(dir.path());
    istegiKaydet();
    bench::RatioReporter reporter;
    bench::runInterleaved(argc, argv, reporter);
    reporter.ratio("mesajlasma.open_cached_5000_vs_model_view", "BM_SohbetAc", "BM_ListeDoldur", bench::Clock::wall, 1.5);
    reporter.ratio("mesajlasma.append_one_vs_model_view", "BM_SohbeteEkle", "BM_ListeyeEkle", bench::Clock::wall, 2.0);
    reporter.ratio("mesajlasma.scroll_vs_model_view", "BM_SohbetKaydir", "BM_ListeKaydir", bench::Clock::cpu, 1.5);
    const bench::Spread poll = bench::spreadOf(bosPollCpu());
    if (!poll.valid)
        std::printf("figure mesajlasma.empty_poll_gui_cpu = n/a (the poll changed the shown list)\n");
    else
        std::printf("figure mesajlasma.empty_poll_gui_cpu = %.3f ms (min %.3f ms, max %.3f ms over 40) goal < 1.000 ms %s\n",
                    poll.median * 1e3, poll.min * 1e3, poll.max * 1e3, poll.median < 1e-3 ? "ok" : "MISSED");

    const bench::Spread birYeni = bench::spreadOf(birYeniPollCpu());
    if (!birYeni.valid)
        std::printf("figure mesajlasma.poll_one_new_gui_cpu = n/a (the new message was not shown)\n");
    else
        std::printf("figure mesajlasma.poll_one_new_gui_cpu = %.3f ms (min %.3f ms, max %.3f ms over 20)\n",
                    birYeni.median * 1e3, birYeni.min * 1e3, birYeni.max * 1e3);
    const BirlestirmeSureleri sureler = birlestirmeCpu();
    const bench::Spread yeni = bench::spreadOf(sureler.yeni), eski = bench::spreadOf(sureler.eski);
    if (!yeni.valid || !eski.valid)
        std::printf("figure mesajlasma.cache_merge_one_into_5000_gui_cpu = n/a (the two paths stored different texts)\n");
    else
        std::printf("figure mesajlasma.cache_merge_one_into_5000_gui_cpu = %.3f ms (min %.3f ms, max %.3f ms over 20)"
                    " vs former path %.3f ms (min %.3f ms, max %.3f ms)\n",
                    yeni.median * 1e3, yeni.min * 1e3, yeni.max * 1e3, eski.median * 1e3, eski.min * 1e3, eski.max * 1e3);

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
    std::printf("ratio mesajlasma.memory_open_5000_vs_model_view = %.2f (min %.2f, max %.2f over %zu; %.1f MiB vs %.1f MiB median) goal <= 2.00 %s\n",
                r.median, r.min, r.max, oran.size(), a.median, b.median, r.median <= 2.0 ? "ok" : "MISSED");
    sunucu().durdur();
    return 0;
}
