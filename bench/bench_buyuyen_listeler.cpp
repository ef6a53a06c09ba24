// The lists that grow with a nursery, at 2,000 and 20,000 rows, each against a plain QListView
// over the same rows in the same run, with a backend that answers (bench_sunucu.h), each side
// making the same request:
//  - first painted rows: the page registers its controller, is built in a 1280x900 window and
//    waits until its list holds every row, then lays out and paints; the plain side asks the
//    same address, parses the answer, fills a QStringListModel with each row's title and first
//    line and shows it, laid out and painted (wall clock, goal median <= 2);
//  - the longest time the GUI thread gave a 1 ms timer no turn meanwhile (goal <= 100 ms);
//  - memory over the same page empty, each side in a process of its own (goal <= +50 MB at
//    20,000 rows);
//  - scrolling: 40 wheel steps of 120 pixels down the page, each painted as the next frame
//    (what the scroll uncovered); the slowest frame (goal <= one display frame, 16.7 ms).
// Pages: staff, payment tracking, the nursery's and the admin's audit logs, the management's
// children, parents and health records, and the parent's payments. "--sayfa=<name>" runs one alone, "--satir=<n>" one size;
// "--olcum=<name>:<rows>[:yalin]" is the memory child.
#include "bench_frame.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/modules/admin/controllers/admin_aktivite_logu_controller.h"
#include "app/modules/admin/views/admin_aktivite_logu_view.h"
#include "app/modules/kres/controllers/cocuklar_controller.h"
#include "app/modules/kres/controllers/finans/kres_odeme_takip_controller.h"
#include "app/modules/kres/controllers/kres_audit_log_controller.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/modules/kres/controllers/kres_saglik_controller.h"
#include "app/modules/kres/controllers/kres_veli_controller.h"
#include "app/modules/kres/services/personel_cache_service.h"
#include "app/modules/kres/views/finans/kres_odeme_takip_view.h"
#include "app/modules/kres/views/kres_cocuklar_view.h"
#include "app/modules/kres/views/kres_veliler_view.h"
#include "app/modules/kres/views/personel/personel_tablari.h"
#include "app/modules/kres/views/yonetim/kres_audit_log_view.h"
#include "app/modules/kres/views/yonetim/kres_saglik_view.h"
#include "app/records/ortak/user_model.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/controllers/veli_odemeler_controller.h"
#include "app/modules/veli/views/veli_odemeler_view.h"
#include "app/services/cache_service.h"
#include "platform/overlay/overlay_host.h"
#include "platform/reactive/di.h"
#include "platform/storage/box_store.h"
#include "bench_stats.h"
#include "bench_sunucu.h"
#include "bench_kayit_ortak.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <boost/json.hpp>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace json = boost::json;
using namespace bench;

namespace {

constexpr int kTekrar = 3;
constexpr int kAdim = 40;

bench::Sunucu &sunucu()
{
    static bench::Sunucu s;
    return s;
}
QByteArray taban;

// ---- the rows (beside the shared ones) ----------------------------------------------------

json::array cocuklar(int n)
{
    json::array a;
    a.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i)
        a.push_back(json::object{{"id", i},
                                 {"ad", "Çocuk"},
                                 {"soyad", QStringLiteral("%1 Demir").arg(i).toStdString()},
                                 {"sinif_id", i % 12 + 1},
                                 {"sinif_ad", QStringLiteral("Sınıf %1").arg(i % 12 + 1).toStdString()},
                                 {"dogum_tarihi", "2022-04-03"},
                                 {"cinsiyet", i % 2 ? "kiz" : "erkek"},
                                 {"aktif", 1}});
    return a;
}

json::array veliler(int n)
{
    json::array a;
    a.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i)
        a.push_back(json::object{{"id", i},
                                 {"ad", "Veli"},
                                 {"soyad", QStringLiteral("%1 Kaya").arg(i).toStdString()},
                                 {"telefon", "0555 111 22 33"},
                                 {"email", QStringLiteral("veli%1@ornek.com").arg(i).toStdString()},
                                 {"aktif", i % 20 ? 1 : 0},
                                 {"cocuklar", json::array{json::object{{"cocuk_id", i}, {"ad", "Çocuk"},
                                                                       {"soyad", QStringLiteral("%1 Kaya").arg(i).toStdString()},
                                                                       {"iliski", "anne"}}}}});
    return a;
}

json::array saglik(int n)
{
    static const char *tipler[] = {"ilac", "boy_kilo", "ates"};
    json::array a;
    a.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i)
        a.push_back(json::object{{"id", i},
                                 {"tip", tipler[i % 3]},
                                 {"baslik", QStringLiteral("Kayıt %1").arg(i).toStdString()},
                                 {"cocuk_adi", QStringLiteral("Çocuk %1 Demir").arg(i % 200 + 1).toStdString()},
                                 {"tarih", "2026-12-10"},
                                 {"not_metni", "Öğle yemeğinden sonra"}});
    return a;
}

// The parent's one child, chosen once before the first run (outside the timing: the page reads
// the active child, it does not ask for it).
void veliCocugu()
{
    if (Di::findShared<VeliCocuklarimController>()) return;
    sunucu().yanit("cocuklar/list", json::object{{"cocuklar", json::array{json::object{
                                                     {"id", 1}, {"kres_id", 1}, {"sinif_id", 1}, {"sinif_ad", "Papatyalar"},
                                                     {"ad", "Ada"}, {"soyad", "Yılmaz"}, {"aktif", 1}}}}});
    sunucu().yanit("odemeler/sozlesmelerim", json::object{{"sozlesmeler", json::array{}}, {"burslar", json::array{}}});
    auto c = std::make_shared<VeliCocuklarimController>();
    Di::put(c);
    bekle([c] { return c->aktifCocukId().has_value(); });
}

// ---- the pages ------------------------------------------------------------------------------

struct Sayfa {
    const char *ad;
    QByteArray yol;                            // what the page asks; the server answers it
    std::function<json::value(int)> veri;      // the answer's data for n rows
    std::function<QWidget *()> yap;            // registers the controller and builds the page
    std::function<void()> kapat;               // removes the controller
    const char *liste;                         // the data key of the rows
    std::function<QString(const json::object &)> baslik, alt;
};

QList<Sayfa> sayfalar()
{
    return {
        Sayfa{"personel", "kurum_personel.php?kurum_id=1&action=liste",
              [](int n) { return json::value(json::object{{"liste", personel(n)}}); },
              [] {
                  PersonelCacheService::clearKurum(1);
                  auto c = std::make_shared<KresPersonelController>();
                  Di::put(c);
                  // The staff page scrolls the tab's column.
                  auto *alan = new QScrollArea;
                  alan->setWidgetResizable(true);
                  alan->setWidget(PersonelTablari::liste(c));
                  return static_cast<QWidget *>(alan);
              },
              [] { Di::remove<KresPersonelController>(); }, "liste",
              [](const json::object &o) -> QString { return alan(o, "ad_soyad"); },
              [](const json::object &o) -> QString { return alan(o, "pozisyon") + QStringLiteral(" • ") + alan(o, "departman"); }},
        Sayfa{"odeme_takip", "odemeler/list", [](int n) { return json::value(json::object{{"odemeler", odemeler(n)}}); },
              [] {
                  Di::put(std::make_shared<KresOdemeTakipController>());
                  return new KresOdemeTakipView;
              },
              [] { Di::remove<KresOdemeTakipController>(); }, "odemeler",
              [](const json::object &o) -> QString { return alan(o, "cocuk_ad") + QLatin1Char(' ') + alan(o, "cocuk_soyad"); },
              [](const json::object &o) -> QString { return alan(o, "tur") + QStringLiteral(" • Vade: ") + alan(o, "vade_tarihi"); }},
        Sayfa{"admin_audit", "kres/audit_log.php",
              [](int n) { return json::value(json::object{{"kayitlar", denetim(n)}, {"toplam", n}}); },
              [] {
                  Di::put(std::make_shared<AdminAktiviteLoguController>());
                  return new AdminAktiviteLoguView;
              },
              [] { Di::remove<AdminAktiviteLoguController>(); }, "kayitlar",
              [](const json::object &o) -> QString { return alan(o, "aksiyon"); },
              [](const json::object &o) -> QString { return alan(o, "kullanici_ad") + QStringLiteral(" • ") + alan(o, "kullanici_rol"); }},
        Sayfa{"kres_audit", "kres/audit_log?",
              [](int n) { return json::value(json::object{{"kayitlar", denetim(n)}, {"toplam", n}}); },
              [] {
                  Di::put(std::make_shared<KresAuditLogController>());
                  return new KresAuditLogView;
              },
              [] { Di::remove<KresAuditLogController>(); }, "kayitlar",
              [](const json::object &o) -> QString { return alan(o, "aksiyon"); },
              [](const json::object &o) -> QString { return alan(o, "kullanici_ad") + QStringLiteral(" • ") + alan(o, "olusturma_tarihi"); }},
        Sayfa{"cocuklar", "cocuklar/list", [](int n) { return json::value(json::object{{"cocuklar", cocuklar(n)}}); },
              [] {
                  auto c = std::make_shared<CocuklarController>();
                  Di::put(c);
                  return new KresCocuklarView;
              },
              [] { Di::remove<CocuklarController>(); }, "cocuklar",
              [](const json::object &o) -> QString { return alan(o, "ad") + QLatin1Char(' ') + alan(o, "soyad"); },
              [](const json::object &o) -> QString { return alan(o, "sinif_ad"); }},
        Sayfa{"veliler", "kres/veliler/list", [](int n) { return json::value(json::object{{"veliler", veliler(n)}}); },
              [] {
                  auto c = std::make_shared<KresVeliController>();
                  Di::put(c);
                  return new KresVelilerView(c);
              },
              [] { Di::remove<KresVeliController>(); }, "veliler",
              [](const json::object &o) -> QString { return alan(o, "ad") + QLatin1Char(' ') + alan(o, "soyad"); },
              [](const json::object &o) -> QString { return alan(o, "telefon"); }},
        Sayfa{"saglik", "kres/saglik/list", [](int n) { return json::value(json::object{{"kayitlar", saglik(n)}}); },
              [] {
                  auto c = std::make_shared<KresSaglikController>();
                  Di::put(c);
                  return new KresSaglikView(c);
              },
              [] { Di::remove<KresSaglikController>(); }, "kayitlar",
              [](const json::object &o) -> QString { return alan(o, "baslik"); },
              [](const json::object &o) -> QString { return alan(o, "cocuk_adi") + QStringLiteral(" • ") + alan(o, "tarih"); }},
        Sayfa{"veli_odemeler", "odemeler/list?cocuk_id=1",
              [](int n) { return json::value(json::object{{"odemeler", odemeler(n)}, {"donemler", json::array{"2025-2026"}}}); },
              [] {
                  veliCocugu();
                  Di::put(std::make_shared<VeliOdemelerController>());
                  return new VeliOdemelerView;
              },
              [] { Di::remove<VeliOdemelerController>(); }, "odemeler",
              [](const json::object &o) -> QString { return alan(o, "tur") + QStringLiteral(" • ") + alan(o, "donem"); },
              [](const json::object &o) -> QString { return QStringLiteral("Vade: ") + alan(o, "vade_tarihi"); }},
    };
}

// ---- measuring ------------------------------------------------------------------------------

// Waits until `view` has its list holding the `n` rows (a grouped list holds its headers too).
// The tree is searched again only after an object got a child: searching it on every turn of the
// loop cost the page side about a tenth of its time, which the plain side does not pay.
QAbstractItemView *bekleListe(QWidget *view, int n)
{
    struct Izci : QObject {
        bool degisti = true;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::ChildAdded) degisti = true;
            return false;
        }
    } izci;
    qApp->installEventFilter(&izci);
    QList<QPointer<QAbstractItemView>> listeler;
    QAbstractItemView *bulunan = nullptr;
    bekle([&] {
        if (izci.degisti) {
            izci.degisti = false;
            listeler.clear();
            for (QAbstractItemView *l : view->findChildren<QAbstractItemView *>()) listeler << l;
        }
        for (const QPointer<QAbstractItemView> &l : std::as_const(listeler))
            if (l && l->model() && l->model()->rowCount() >= n) {
                bulunan = l;
                return true;
            }
        return false;
    });
    qApp->removeEventFilter(&izci);
    return bulunan;
}

// The bar that scrolls the rows: the list's own, or the page's column the list fills (which
// takes the list's height a turn or two after the rows came).
QScrollBar *kaydirici(QWidget *view, QAbstractItemView *list)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        QScrollBar *bar = list->verticalScrollBar();
        for (QScrollArea *a : view->findChildren<QScrollArea *>())
            if (a->verticalScrollBar()->maximum() > bar->maximum()) bar = a->verticalScrollBar();
        if (bar->maximum() >= 120 * kAdim || t.elapsed() > 3000) return bar;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

// 40 wheel steps down, each painted as the next frame; the slowest frame's wall milliseconds.
double kaydir(QWidget *window, QScrollBar *bar)
{
    if (!bar || bar->maximum() < 120 * kAdim) {
        std::fprintf(stderr, "the rows do not scroll (%d)\n", bar ? bar->maximum() : -1);
        std::exit(1);
    }
    const int bas = bar->value();
    double enYavas = 0;
    for (int i = 1; i <= kAdim; ++i) {
        QElapsedTimer t;
        t.start();
        bar->setValue(bas + 120 * i);
        QCoreApplication::processEvents();
        window->repaint();
        enYavas = std::max(enYavas, t.nsecsElapsed() / 1e6);
    }
    return enYavas;
}

struct Olcum {
    double ms = 0, takilma = 0, kare = 0;
};

// Nothing cached: the page asks the server as the plain side does.
void onbellekBos()
{
    CacheService::flush();
    CacheService::clear();
}

Olcum sayfa(Pencere &p, const Sayfa &s, int n)
{
    onbellekBos();
    Takilma t;
    QElapsedTimer saat;
    saat.start();
    QWidget *view = s.yap();
    p.layout->addWidget(view);
    QAbstractItemView *liste = bekleListe(view, n);
    yerlesVeCiz(&p.window);
    Olcum o{saat.nsecsElapsed() / 1e6, t.ms(), 0};
    o.kare = kaydir(&p.window, kaydirici(view, liste));
    delete view;
    s.kapat();
    temizle();
    return o;
}

QStringList satirlari(const QByteArray &body, const Sayfa &s)
{
    const json::value v = json::parse(std::string_view(body.constData(), std::size_t(body.size())));
    const json::value &data = v.as_object().at("data");
    const json::array &rows = data.is_array() ? data.as_array() : data.as_object().at(s.liste).as_array();
    QStringList metinler;
    metinler.reserve(qsizetype(rows.size()));
    for (const json::value &r : rows) metinler << s.baslik(r.as_object()) + QLatin1Char('\n') + s.alt(r.as_object());
    return metinler;
}

QByteArray iste(QNetworkAccessManager &nam, const Sayfa &s)
{
    QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(QString::fromUtf8(taban + s.yol))));
    bekle([reply] { return reply->isFinished(); });
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

Olcum yalin(Pencere &p, QNetworkAccessManager &nam, const Sayfa &s, int n)
{
    Takilma t;
    QElapsedTimer saat;
    saat.start();
    auto *model = new QStringListModel(satirlari(iste(nam, s), s), &p.window);
    auto *list = new QListView(&p.window);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setModel(model);
    p.layout->addWidget(list);
    yerlesVeCiz(&p.window);
    Olcum o{saat.nsecsElapsed() / 1e6, t.ms(), 0};
    if (model->rowCount() != n) {
        std::fprintf(stderr, "the plain list got %d rows\n", model->rowCount());
        std::exit(1);
    }
    o.kare = kaydir(&p.window, list->verticalScrollBar());
    delete list;
    delete model;
    temizle();
    return o;
}

double rssMiB()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// One memory figure in this process, "--olcum=<page>:<rows>[:yalin]": the page (or the plain
// list) with that many rows, over the same with none.
int olc(const QString &arg)
{
    const QStringList parts = arg.mid(8).split(QLatin1Char(':'));
    const int n = parts.value(1).toInt();
    const bool duz = parts.value(2) == QLatin1String("yalin");
    for (const Sayfa &s : sayfalar()) {
        if (parts.value(0) != QLatin1String(s.ad)) continue;
        Pencere p;
        QNetworkAccessManager nam;
        QCoreApplication::processEvents();
        const auto goster = [&](int satir) -> std::function<void()> {
            sunucu().yanit(s.yol, s.veri(satir));
            if (duz) {
                auto *model = new QStringListModel(satirlari(iste(nam, s), s), &p.window);
                auto *list = new QListView(&p.window);
                list->setModel(model);
                p.layout->addWidget(list);
                yerlesVeCiz(&p.window);
                return [list, model] { delete list; delete model; };
            }
            onbellekBos();
            QWidget *view = s.yap();
            p.layout->addWidget(view);
            if (satir > 0) bekleListe(view, satir);
            else {
                QElapsedTimer t;
                t.start();
                while (t.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            }
            yerlesVeCiz(&p.window);
            return [view, s] { delete view; s.kapat(); };
        };
        // The page empty first: fonts, theme and the page kit's own first costs are on both sides.
        goster(0)();
        temizle();
        const double once = rssMiB();
        goster(n);
        std::printf("%.2f\n", rssMiB() - once);
        std::fflush(stdout);
        std::_Exit(0);
    }
    return 1;
}

double bellek(const char *sayfa, int n, bool duz)
{
    QProcess p;
    QStringList args{QStringLiteral("--olcum=%1:%2%3").arg(QLatin1String(sayfa)).arg(n).arg(duz ? QStringLiteral(":yalin") : QString())};
    p.start(QCoreApplication::applicationFilePath(), args);
    p.waitForFinished(300000);
    return p.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The client pins the time zone at its entry; a page's dates would otherwise re-read it each.
    bench::asTheClientStarts();
    previousHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    taban = hazirla(sunucu(), dir.path());
    // The health page also asks for the vaccines due; none are.
    sunucu().yanit("kres/saglik/asi_takvimi", json::object{{"asilar", json::array{}}});

    // "--satir=<n>" measures that many rows only.
    QString yalniz;
    int boyut = 0;
    for (const QString &a : app.arguments()) {
        if (a.startsWith(QLatin1String("--olcum="))) {
            const int rc = olc(a);
            sunucu().durdur();
            return rc;
        }
        if (a.startsWith(QLatin1String("--sayfa="))) yalniz = a.mid(8);
        if (a.startsWith(QLatin1String("--satir="))) boyut = a.mid(8).toInt();
    }

    Pencere p;
    QNetworkAccessManager nam;
    for (const Sayfa &s : sayfalar()) {
        if (!yalniz.isEmpty() && yalniz != QLatin1String(s.ad)) continue;
        for (const int n : {2000, 20000}) {
            if (boyut && n != boyut) continue;
            sunucu().yanit(s.yol, s.veri(n));
            const QByteArray ad = QByteArray(s.ad) + '_' + QByteArray::number(n);
            // Warm-up: fonts, glyphs, the shadows' pictures, the connection.
            sayfa(p, s, n);
            yalin(p, nam, s, n);
            std::vector<double> a, b, oran, takilma, kare, yalinKare;
            for (int i = 0; i < kTekrar; ++i) {
                const Olcum x = sayfa(p, s, n);
                const Olcum y = yalin(p, nam, s, n);
                a.push_back(x.ms);
                b.push_back(y.ms);
                oran.push_back(x.ms / y.ms);
                takilma.push_back(x.takilma);
                kare.push_back(x.kare);
                yalinKare.push_back(y.kare);
            }
            const double mb = bellek(s.ad, n, false), yalinMb = bellek(s.ad, n, true);
            const bench::Spread x = bench::spreadOf(a), y = bench::spreadOf(b), o = bench::spreadOf(oran), t = bench::spreadOf(takilma),
                               k = bench::spreadOf(kare), ky = bench::spreadOf(yalinKare);
            std::printf("%s: page requested, built, laid out and painted (ms, %d runs): min %.1f / median %.1f / max %.1f\n", ad.constData(),
                        kTekrar, x.min, x.median, x.max);
            std::printf("%s: plain QListView, same request, parsed, filled, laid out and painted (ms): min %.1f / median %.1f / max %.1f\n",
                        ad.constData(), y.min, y.median, y.max);
            std::printf("buyuyen_listeler.%s_vs_model_view ratio: min %.2f / median %.2f / max %.2f (goal: median <= 2 %s)\n",
                        ad.constData(), o.min, o.median, o.max, o.median <= 2 ? "ok" : "MISSED");
            std::printf("figure buyuyen_listeler.%s_longest_gui_block = %.1f ms (min %.1f, max %.1f) goal <= 100 ms %s\n", ad.constData(),
                        t.median, t.min, t.max, t.max <= 100 ? "ok" : "MISSED");
            std::printf("figure buyuyen_listeler.%s_memory_over_empty = %.1f MB (plain list %.1f MB)%s\n", ad.constData(), mb, yalinMb,
                        n >= 20000 ? (mb <= 50 ? " goal <= 50 MB ok" : " goal <= 50 MB MISSED") : "");
            std::printf("figure buyuyen_listeler.%s_slowest_scroll_frame = %.1f ms (median of runs; max %.1f; plain list %.1f) goal <= 16.7 ms %s\n",
                        ad.constData(), k.median, k.max, ky.median, k.max <= 16.7 ? "ok" : "MISSED");
            std::fflush(stdout);
        }
    }
    Di::reset();
    sunucu().durdur();
    return 0;
}
