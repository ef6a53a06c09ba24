// The nursery's long record lists against a plain QListView, with a backend that answers (a
// small HTTP server on a thread of its own), each side making the same request:
//  - payment tracking ("Ödeme Takibi") with 5,000 and 20,000 payments,
//  - the staff list with 2,000 members,
//  - the admin's audit log with 10,000 entries.
// The page side registers the page's controller (its load asks the server), builds the page
// in a 1280x900 window and waits until its list holds every row, then lays out and paints the
// window; the plain side asks the same address with a QNetworkAccessManager, parses the answer,
// fills a QStringListModel with each row's title and first line and shows it in a QListView,
// laid out and painted in the same window. Each repeat times the two back to back (wall clock);
// the ratio pairs them: min / median / max, goal median <= 2. Meanwhile a 1 ms timer records the
// longest time the GUI thread gave it no turn: goal no stall over 100 ms on the page's side.
#include "bench_frame.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/modules/admin/controllers/admin_aktivite_logu_controller.h"
#include "app/modules/admin/views/admin_aktivite_logu_view.h"
#include "app/modules/kres/controllers/finans/kres_odeme_takip_controller.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/modules/kres/services/personel_cache_service.h"
#include "app/modules/kres/views/finans/kres_odeme_takip_view.h"
#include "app/modules/kres/views/personel/personel_tablari.h"
#include "app/records/ortak/user_model.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "app/services/cache_service.h"
#include "platform/overlay/overlay_host.h"
#include "platform/reactive/di.h"
#include "platform/storage/box_store.h"
#include "bench_stats.h"
#include "bench_sunucu.h"
#include "bench_kayit_ortak.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <boost/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace json = boost::json;
using namespace bench;

namespace {

constexpr int kTekrar = 7;

bench::Sunucu &sunucu()
{
    static bench::Sunucu s;
    return s;
}
QByteArray taban;

// What the plain list shows of a row: its title over its first line.
using Metin = std::function<QString(const json::object &)>;

// ---- the two sides ----------------------------------------------------------------------------

struct Olcum {
    double ms = 0, takilma = 0;
};

struct Sayfa {
    const char *ad;
    QByteArray yol;
    int satir;
    std::function<QWidget *()> yap;          // registers the controller and builds the page
    std::function<void()> kapat;             // removes the controller
    const char *liste;                       // the data key of the rows
    Metin baslik, alt;
};

Olcum sayfa(Pencere &p, const Sayfa &s)
{
    Takilma t;
    QElapsedTimer saat;
    saat.start();
    QWidget *view = s.yap();
    p.layout->addWidget(view);
    bekle([&] {
        for (KartListesi *l : view->findChildren<KartListesi *>())
            if (l->count() == s.satir) return true;
        return false;
    });
    yerlesVeCiz(&p.window);
    const Olcum o{saat.nsecsElapsed() / 1e6, t.ms()};
    delete view;
    s.kapat();
    temizle();
    return o;
}

Olcum yalin(Pencere &p, QNetworkAccessManager &nam, const Sayfa &s)
{
    Takilma t;
    QElapsedTimer saat;
    saat.start();
    QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(QString::fromUtf8(taban + s.yol))));
    bekle([reply] { return reply->isFinished(); });
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    const json::value v = json::parse(std::string_view(body.constData(), std::size_t(body.size())));
    const json::value &data = v.as_object().at("data");
    const json::array &rows = data.is_array() ? data.as_array() : data.as_object().at(s.liste).as_array();
    QStringList metinler;
    metinler.reserve(qsizetype(rows.size()));
    for (const json::value &r : rows) metinler << s.baslik(r.as_object()) + QLatin1Char('\n') + s.alt(r.as_object());
    auto *model = new QStringListModel(metinler, &p.window);
    auto *list = new QListView(&p.window);
    list->setModel(model);
    p.layout->addWidget(list);
    yerlesVeCiz(&p.window);
    const Olcum o{saat.nsecsElapsed() / 1e6, t.ms()};
    if (model->rowCount() != s.satir) {
        std::fprintf(stderr, "the plain list got %d rows\n", model->rowCount());
        std::exit(1);
    }
    delete list;
    delete model;
    temizle();
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    bench::asTheClientStarts();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    taban = hazirla(sunucu(), dir.path());

    const auto odemeSayfasi = [](int n) {
        return Sayfa{n == 5000 ? "odeme_takip_5000" : "odeme_takip_20000", "odemeler/list", n,
                     [] {
                         Di::put(std::make_shared<KresOdemeTakipController>());
                         return new KresOdemeTakipView;
                     },
                     [] { Di::remove<KresOdemeTakipController>(); }, "odemeler",
                     [](const json::object &o) -> QString { return alan(o, "cocuk_ad") + QLatin1Char(' ') + alan(o, "cocuk_soyad"); },
                     [](const json::object &o) -> QString { return alan(o, "tur") + QStringLiteral(" • ") + alan(o, "donem") + QStringLiteral(" • Vade: ") + alan(o, "vade_tarihi"); }};
    };
    const QList<Sayfa> sayfalar{
        odemeSayfasi(5000),
        odemeSayfasi(20000),
        Sayfa{"personel_2000", "kurum_personel.php?kurum_id=1&action=liste", 2000,
              [] {
                  PersonelCacheService::clearKurum(1);
                  auto c = std::make_shared<KresPersonelController>();
                  Di::put(c);
                  return PersonelTablari::liste(c);
              },
              [] { Di::remove<KresPersonelController>(); }, "liste",
              [](const json::object &o) -> QString { return alan(o, "ad_soyad"); },
              [](const json::object &o) -> QString { return alan(o, "pozisyon") + QStringLiteral(" • ") + alan(o, "departman"); }},
        Sayfa{"admin_audit_10000", "kres/audit_log.php", 10000,
              [] {
                  Di::put(std::make_shared<AdminAktiviteLoguController>());
                  return new AdminAktiviteLoguView;
              },
              [] { Di::remove<AdminAktiviteLoguController>(); }, "kayitlar",
              [](const json::object &o) -> QString { return alan(o, "aksiyon"); },
              [](const json::object &o) -> QString { return alan(o, "kullanici_ad") + QStringLiteral(" • ") + alan(o, "kullanici_rol"); }},
    };

    Pencere p;
    QNetworkAccessManager nam;
    // "--sayfa=<name>" runs that list alone (for a profile).
    QString yalniz;
    for (const QString &a : app.arguments())
        if (a.startsWith(QLatin1String("--sayfa="))) yalniz = a.mid(8);
    for (const Sayfa &s : sayfalar) {
        if (!yalniz.isEmpty() && yalniz != QLatin1String(s.ad)) continue;
        if (s.yol == "odemeler/list") sunucu().yanit(s.yol, json::object{{"odemeler", odemeler(s.satir)}});
        else if (s.yol.contains("kurum_personel.php")) sunucu().yanit(s.yol, json::object{{"liste", personel(s.satir)}});
        else sunucu().yanit(s.yol, json::object{{"kayitlar", denetim(s.satir)}, {"toplam", s.satir}});
        // Warm-up: fonts, glyphs, the shadows' pictures, the connection.
        sayfa(p, s);
        yalin(p, nam, s);
        std::vector<double> a, b, oran, takilma, yalinTakilma;
        for (int i = 0; i < kTekrar; ++i) {
            const Olcum x = sayfa(p, s);
            const Olcum y = yalin(p, nam, s);
            a.push_back(x.ms);
            b.push_back(y.ms);
            oran.push_back(x.ms / y.ms);
            takilma.push_back(x.takilma);
            yalinTakilma.push_back(y.takilma);
        }
        const bench::Spread x = bench::spreadOf(a), y = bench::spreadOf(b), o = bench::spreadOf(oran), t = bench::spreadOf(takilma),
                           ty = bench::spreadOf(yalinTakilma);
        std::printf("%s: page requested, built, laid out and painted (ms, %d runs): min %.1f / median %.1f / max %.1f\n", s.ad, kTekrar,
                    x.min, x.median, x.max);
        std::printf("%s: plain QListView, same request, parsed, filled, laid out and painted (ms): min %.1f / median %.1f / max %.1f\n",
                    s.ad, y.min, y.median, y.max);
        std::printf("kayit_listeleri.%s_vs_model_view ratio: min %.2f / median %.2f / max %.2f (goal: median <= 2 %s)\n", s.ad, o.min,
                    o.median, o.max, o.median <= 2 ? "ok" : "MISSED");
        std::printf("figure kayit_listeleri.%s_longest_gui_block = %.1f ms (min %.1f, max %.1f; plain list %.1f) goal <= 100 ms %s\n", s.ad,
                    t.median, t.min, t.max, ty.median, t.max <= 100 ? "ok" : "MISSED");
        std::fflush(stdout);
    }
    Di::reset();
    sunucu().durdur();
    return 0;
}
