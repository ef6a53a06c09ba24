/*
 * Fills the benchmarks' answers with rows computed from their index alone, so repeated runs see
 * the same data, and supplies the harness around a timed run. hazirla is called once, after a
 * QApplication exists, since it asks for the application's directory and sets up the process-wide
 * state the pages read. In a timed run a Takilma is created first, bekle then keeps the event loop
 * turning so that replies and the Takilma's timer get through, and ms() is read last. bekle and
 * Takilma work on the thread that calls them, which is the GUI thread.
 */
#pragma once
// What the long-list benchmarks share: the nursery's rows as the backend sends them, a field of
// a row as text, the 1280x900 window both sides paint in, the longest time the GUI thread gave
// a timer no turn, waiting for the rows, quiet logs and the process set up as they run it.
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/records/ortak/user_model.h"
#include "platform/overlay/overlay_host.h"
#include "platform/reactive/di.h"
#include "platform/storage/box_store.h"
#include "app/services/cache_service.h"
#include "bench_sunucu.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <boost/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace bench {

namespace json = boost::json;

// ---- the rows -------------------------------------------------------------------------------

inline json::array odemeler(int n)
{
    // n must not be negative: the cast to size_t would turn -1 into an enormous reservation. Zero
    // gives an empty array.
    json::array a;
    a.reserve(std::size_t(n));
    const QDate ilk(2025, 9, 5);
    for (int i = 1; i <= n; ++i) {
        // Spreads the payment states evenly: remainder 0 is paid in full, 1 is partly paid (2000
        // of 6750), 2 and 3 are unpaid. The amount paid and the state text both derive from it, so
        // they agree.
        const int durum = i % 4;
        // Child ids run from 1 to 200 and the surname carries the same number. The due date moves
        // on a month every 200 rows and wraps after 24: row 450 is child 51, due two months after
        // the first date, and row 4800 is back at the first date.
        json::object o{{"id", i},
                       {"kres_id", 1},
                       {"cocuk_id", i % 200 + 1},
                       {"cocuk_ad", "Çocuk"},
                       {"cocuk_soyad", QStringLiteral("%1 Yılmaz").arg(i % 200 + 1).toStdString()},
                       {"donem", "2025-2026"},
                       {"tur", "Aidat"},
                       {"tutar", 6750.0},
                       {"odenen", durum == 0 ? 6750.0 : durum == 1 ? 2000.0 : 0.0},
                       {"vade_tarihi", ilk.addMonths((i / 200) % 24).toString(Qt::ISODate).toStdString()},
                       {"durum", durum == 0 ? "odendi" : durum == 1 ? "kismi" : "odenmedi"},
                       {"aciklama", "Aylık aidat"},
                       {"kres_adi", "Papatya Kreşi"}};
        if (i % 50 == 0) o["dekont_url"] = "/uploads/demo/dekont.jpg";
        a.push_back(std::move(o));
    }
    return a;
}

// The number in the name keeps each row's text distinct. Every third member is "idari" and every
// tenth is inactive, so row 30 is both.
inline json::array personel(int n)
{
    json::array a;
    a.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i)
        a.push_back(json::object{{"id", i},
                                 {"ad_soyad", QStringLiteral("Personel %1 Kaya").arg(i).toStdString()},
                                 {"departman", i % 3 == 0 ? "idari" : "egitim"},
                                 {"pozisyon", "Öğretmen"},
                                 {"telefon", "0555 000 00 00"},
                                 {"aktif", i % 10 == 0 ? 0 : 1},
                                 {"updated_at", "2026-12-01 09:00:00"}});
    return a;
}

inline json::array denetim(int n)
{
    json::array a;
    a.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i)
        a.push_back(json::object{{"id", i},
                                 {"kullanici_rol", "kres"},
                                 {"kullanici_id", 2},
                                 {"kullanici_ad", "Selin Yıldırım"},
                                 {"aksiyon", i % 2 ? "cocuk.guncelle" : "odeme.kaydet"},
                                 {"hedef_tablo", "cocuklar"},
                                 {"hedef_id", i % 300},
                                 {"olusturma_tarihi", "2026-12-01 09:12:00"}});
    return a;
}

// A missing key gives an empty string. Values that aren't strings come back as their JSON text, so
// the number 1 reads "1" and a JSON null reads "null".
inline QString alan(const json::object &o, const char *k)
{
    const auto *v = o.if_contains(k);
    if (!v) return {};
    if (v->is_string()) return QString::fromUtf8(v->get_string().data(), qsizetype(v->get_string().size()));
    return QString::fromStdString(json::serialize(*v));
}

struct Pencere {
    QWidget window;
    QVBoxLayout *layout;
    Pencere()
    {
        window.resize(1280, 900);
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        OverlayHost::install(&window);
        window.show();
    }
};

// The longest time the GUI thread gave a 1 ms timer no turn while it runs.
struct Takilma {
    // The callback captures this, so the object has to stay where it was built; QTimer can't be
    // copied, which enforces that.
    QTimer timer;
    QElapsedTimer saat;
    qint64 son = 0, enUzun = 0;
    Takilma()
    {
        timer.setInterval(1);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 simdi = saat.nsecsElapsed();
            enUzun = std::max(enUzun, simdi - son);
            son = simdi;
        });
        saat.start();
        timer.start();
    }
    double ms()
    {
        // Counts the stretch still open since the last tick, because layout and paint run without
        // returning to the event loop. With the last tick at 120 ms and this call at 165 ms, 45 ms
        // competes with the longest gap so far.
        enUzun = std::max(enUzun, saat.nsecsElapsed() - son);
        return double(enUzun) / 1e6;
    }
};

inline void bekle(const std::function<bool()> &kosul, qint64 enFazlaMs = 180000)
{
    QElapsedTimer t;
    t.start();
    while (!kosul()) {
        // Giving up ends the process, so a caller that gets control back can rely on the condition
        // being true.
        if (t.elapsed() > enFazlaMs) {
            std::fprintf(stderr, "the rows never showed\n");
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

inline QtMessageHandler previousHandler = nullptr;
inline void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    if (type < QtWarningMsg) return;
    if (previousHandler) previousHandler(type, context, message);
}

inline void oturum()
{
    auto auth = std::make_shared<KresAuthController>();
    Di::put(auth);
    auth->user = std::make_shared<const UserModel>(UserModel::fromJson(
        json::object{{"id", 2}, {"ad", "Selin"}, {"soyad", "Yıldırım"}, {"email", "kres@demo"}, {"role", "kres"}, {"kres_id", 1}}));
}

// The process as the long-list benchmarks run it: the bundle beside the build, `sunucu` started
// and the client's API pointed at it, the bundled fonts, the management's light theme, the
// stores in `klasor` and the management user signed in. The API's base address ("…/api/").
inline QByteArray hazirla(Sunucu &sunucu, const QString &klasor)
{
    if (qEnvironmentVariableIsEmpty("ZANDREL_BUNDLE_DIR"))
        qputenv("ZANDREL_BUNDLE_DIR", (QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle")).toUtf8());
    const quint16 port = sunucu.baslat();
    const QByteArray taban = QByteArray("http://127.0.0.1:") + QByteArray::number(port) + "/api/";
    // Drops the trailing slash for the client, while the returned address keeps it so that callers
    // can append a path directly.
    qputenv("ZANDREL_API_BASE_URL", taban.chopped(1));
    AppFonts::registerBundled();
    AppThemeHost::apply(std::make_shared<AppThemeData>(ThemeMerger::mergeV2(AppRole::kres, AppTheme::lightTheme(AppRole::kres))));
    BoxStore::init(klasor);
    CacheService::init();
    oturum();
    return taban;
}

} // namespace bench
