// The parent's bus page against the fake backend: when a position is too old to show, a change
// of child that fails, a late older answer, the poll only on the bus page, the absence form
// that closes only once stored, the change request, and the arrival estimate.
#include "platform/reactive/di.h"
#include "support/page_fixture.h"
#include "support/tarih_secimi.h"
#include "veli_cocuk_secimi.h"

#include "app/core/maps/app_map_view.h"
#include "app/core/maps/map_marker.h"
#include "app/modules/veli/controllers/veli_servis_controller.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "app/modules/veli/views/veli_servis_view.h"
#include "app/routes/core/app_routes.h"

#include <QAbstractButton>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// The same string both scripts the fake reply and counts the calls made, so on() and requests()
// cannot drift apart for one endpoint.
const QString kKonum = QStringLiteral("servis/canli_konum_get.php");
const QString kIzinList = QStringLiteral("servis/izin_list.php");
const QString kIzinEkle = QStringLiteral("servis/izin_ekle.php");
const QString kLog = QStringLiteral("servis/log_list.php");
const QString kTalep = QStringLiteral("servis/binme_talep.php");

// Builds the server's time text from an age: zaman(10) is the local time ten seconds ago, and a
// negative age would lie in the future. The text carries whole seconds only, so the milliseconds
// of the current time are lost.
std::string zaman(qint64 saniyeOnce)
{
    return QDateTime::currentDateTime().addSecs(-saniyeOnce).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// Body of a position reply whose age is set by the caller. The plate doubles as a label: a test
// that sends two replies gives them different plates and then looks for the plate on the page to
// learn which reply is shown.
json::object konum(qint64 saniyeOnce, const char *plaka = "34 PBK 012")
{
    return json::object{{"konum",
                         json::object{{"guzergah_id", 1},     {"lat", 40.9872},  {"lng", 29.0301},   {"hiz_kmh", 24},
                                      {"hareket", "sabah"},   {"durum", "hareket_halinde"},          {"plaka", plaka},
                                      {"guzergah_ad", "Kadıköy - Moda"}, {"updated_at", zaman(saniyeOnce)}}}};
}

// One absence row per listed child, numbered from 1, so {7, 8} gives row 1 for child 7 and row 2
// for child 8. The list decides for which child the page finds an absence at all; cocukDegisir
// leaves child 8 out for that reason.
json::object izinler(std::initializer_list<int> cocuklar)
{
    json::array a;
    int id = 1;
    for (int c : cocuklar)
        a.push_back(json::object{{"id", id++}, {"cocuk_id", c}, {"tarih", "2026-12-22"}, {"yon", "sabah"}});
    return json::object{{"izinler", a}};
}

// A single past ride record, which belongs to child 7. It is enough to make one servisLogSatiri
// appear.
json::object loglar()
{
    return json::object{{"kayitlar", json::array{json::object{{"id", 1}, {"cocuk_id", 7}, {"tarih", "2026-12-17"}, {"yon", "sabah"},
                                                              {"durum", "gelmedi"}, {"saat", "07:50:00"}}}}};
}
} // namespace

// Qt Test runs init() and cleanup() around each test and around each row of its _data function, so
// no window is carried from one row to the next. Replies have to be set on the fake backend before
// open(), because the page starts reading as it opens.
class tst_VeliServis : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    // Looks the controller up anew at each call instead of keeping a pointer, since each test has
    // its own window. The tests use it only after open().
    VeliServisController &c() { return Di::find<VeliServisController>(); }

    // Makes children 7 and 8 known and opens the bus page with one of them active. Both are needed
    // even in tests that stay with child 7, as cocukDegisir switches to 8 on the open page.
    QWidget *open(qint64 cocuk = 7)
    {
        VeliCocukSecimi::cocuklar({7, 8});
        return m_app->openAs(QStringLiteral("veli"), AppRoutes::veliServis, {}, VeliCocukSecimi::aktifCocukla(cocuk));
    }
    // Replies for a page on which everything loads: a position 10 s old, far below the 300 s
    // limit, and absences for both children. Tests that need another answer override one endpoint
    // afterwards.
    void standart()
    {
        fake().on("GET", kKonum, R::ok(konum(10)));
        fake().on("GET", kIzinList, R::ok(izinler({7, 8})));
        fake().on("GET", kLog, R::ok(loglar()));
    }

private Q_SLOTS:
    // The shared state is reset before the window is built, so the new window does not start on
    // replies or requests of the previous test.
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    // The limit is inclusive: 300 s is still fresh and 301 s is too old. A negative age is a stamp
    // ahead of the clock, here by ten minutes, and counts as fresh.
    void bayatlik_data()
    {
        QTest::addColumn<qint64>("yas");
        QTest::addColumn<bool>("bayat");
        QTest::newRow("300 s taze") << qint64(300) << false;
        QTest::newRow("301 s bayat") << qint64(301) << true;
        QTest::newRow("gelecek taze") << qint64(-600) << false;
    }
    void bayatlik()
    {
        QFETCH(qint64, yas);
        QFETCH(bool, bayat);
        // One instant serves for both the stamp and the comparison. With two readings of the clock
        // the 300 s row could slip to 301 s and fail by chance.
        const QDateTime simdi = QDateTime::currentDateTime();
        QCOMPARE(VeliServisController::bayatMi(simdi.addSecs(-yas), simdi), bayat);
        json::object k = konum(0);
        // Replaces the stamp of konum(0) with one taken from simdi. The text drops the
        // milliseconds, so the parsed age can be up to a second more than yas; the 300 s row
        // passes only if such a fraction does not count.
        k["konum"].as_object()["updated_at"] = simdi.addSecs(-yas).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        const ServisKonumDurumu d = VeliServisController::oku(k, simdi);
        QCOMPARE(d.bayat, bayat);
        // A stale answer loses its position but keeps its time, because the banner still has to
        // say how old the last position was.
        QCOMPARE(d.konum.has_value(), !bayat);
        QVERIFY(d.sonGuncelleme.has_value());
    }

    // Two ways to have no position. A null means that there is none, which is not stale; a
    // position without updated_at cannot be dated, so it is treated as stale.
    void konumYok_data()
    {
        QTest::addColumn<QString>("konum");
        QTest::addColumn<bool>("bayat");
        QTest::newRow("null") << "null" << false;
        QTest::newRow("zamansız") << R"({"lat": 1, "lng": 2, "guzergah_id": 1})" << true;
    }
    void konumYok()
    {
        QFETCH(QString, konum);
        QFETCH(bool, bayat);
        // The column holds JSON text, so the null row becomes a real JSON null under "konum" and
        // not the string "null".
        json::object data{{"konum", json::parse(konum.toStdString())}};
        const ServisKonumDurumu d = VeliServisController::oku(data, QDateTime::currentDateTime());
        QVERIFY(!d.konum);
        QCOMPARE(d.bayat, bayat);
        QVERIFY(!d.sonGuncelleme);
    }

    // A position kept after failing reads is no longer shown as live once it is too old.
    void basarisizOkumadaEskir()
    {
        // 290 s is 10 s below the limit, so the first load shows the status card. The tick 15 s
        // ahead makes the age 305 s, which is over 300, without the test having to wait.
        fake().on("GET", kKonum, R::ok(konum(290)));
        fake().on("GET", kIzinList, R::ok(izinler({7})));
        fake().on("GET", kLog, R::ok(loglar()));
        QWidget *page = open();
        QTRY_VERIFY(PageFixture::findChild<QWidget>(page, QStringLiteral("servisDurumKart")));
        fake().on("GET", kKonum, R::fail(QStringLiteral("Bağlantı yok")));
        // tik() asks the server only while this field names the bus page, so it is set by hand
        // before the tick.
        Di::find<VeliNavController>().page = VeliPage::servis;
        c().tik(QDateTime::currentDateTime().addSecs(15));
        QTRY_VERIFY(showsText(page, QStringLiteral("Şu anda canlı konum yok")));
        QVERIFY(PageFixture::findChild<QWidget>(page, QStringLiteral("konumBayatBanner")));
        QVERIFY(!PageFixture::findChild<QWidget>(page, QStringLiteral("servisDurumKart")));
        // 305 s are five whole minutes; the remaining 5 s are dropped.
        QTRY_VERIFY(showsText(page, QStringLiteral("Konum 5 dk önce güncellendi")));
        // While the reads keep failing the banner's age follows the clock, and a failed read
        // answering meanwhile does not turn it back.
        const int once = requests(kKonum).size();
        // The stamp is now 290 + 1200 = 1490 s behind the given time, which is 24 whole minutes
        // and 50 s.
        c().tik(QDateTime::currentDateTime().addSecs(20 * 60));
        QTRY_VERIFY(showsText(page, QStringLiteral("Konum 24 dk önce güncellendi")));
        // Waits for the failed read to be both sent and finished; checking the text earlier would
        // prove nothing. Measured by the real clock the position is still about 290 s old, so a
        // banner recomputed from it would fall back to 4 minutes.
        QTRY_VERIFY(requests(kKonum).size() > once && !c().konum.isLoading());
        QVERIFY(showsText(page, QStringLiteral("Konum 24 dk önce güncellendi")));
    }

    // An answer older than the position shown does not replace it.
    void eskiCevapDusulur()
    {
        standart();
        QWidget *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("34 PBK 012")));
        // 60 s is within the limit, so this answer cannot be refused for being stale. Only its
        // being older than the shown position, which is 10 s old, can keep it off the page.
        fake().on("GET", kKonum, R::ok(konum(60, "06 ESK 001")));
        const int once = requests(kKonum).size();
        // Reads directly, without tik(), so neither the page shown by the shell nor the poll plays
        // a part.
        c().spawn(c().yukle());
        // The request is awaited before the end of loading: isLoading() may still be false just
        // after spawn(), and the check below would then pass before the old answer had come.
        QTRY_COMPARE(requests(kKonum).size(), once + 1);
        QTRY_VERIFY(!c().konum.isLoading());
        QVERIFY(showsText(page, QStringLiteral("34 PBK 012")));
        QVERIFY(!showsText(page, QStringLiteral("06 ESK 001")));
    }

    // Another child whose reads fail: nothing of the first child stays.
    void cocukDegisir()
    {
        // Answers by the cocuk_id in the query, so the same endpoint succeeds for child 7 and
        // fails for child 8 without being set again in the middle of the test.
        fake().on("GET", kKonum, [](const FakeBackend::Request &r) {
            return r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7") ? R::ok(konum(10)) : R::fail(QStringLiteral("Bağlantı yok"));
        });
        fake().on("GET", kIzinList, R::ok(izinler({7})));
        fake().on("GET", kLog, [](const FakeBackend::Request &r) {
            return r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7") ? R::ok(loglar()) : R::fail(QStringLiteral("Bağlantı yok"));
        });
        QWidget *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("34 PBK 012")));
        QTRY_VERIFY(PageFixture::findChild<QWidget>(page, QStringLiteral("servisLogSatiri")));
        QVERIFY(showsText(page, QStringLiteral("1 yaklaşan servis izni")));
        QVERIFY(VeliCocukSecimi::aktifSec(8));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("34 PBK 012")));
        QVERIFY(!PageFixture::findChild<QWidget>(page, QStringLiteral("servisLogSatiri")));
        // The absence read itself succeeds for child 8, but its one row belongs to child 7. The
        // page therefore falls back to the prompt instead of keeping "1 yaklaşan servis izni".
        QTRY_VERIFY(showsText(page, QStringLiteral("Servise binmeyecekse bildirin")));
        QVERIFY(!c().loglar.hasValue());
    }

    // The poll asks only while the shell shows the bus page.
    void yalnizServisSayfasinda()
    {
        standart();
        QWidget *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("34 PBK 012")));
        QVERIFY(c().zamanlayiciCalisiyor());
        // The first load has to be over before the requests are counted, or a late one would be
        // taken for a poll.
        QTRY_VERIFY(!c().konum.isLoading());
        const int once = requests(kKonum).size();
        Di::find<VeliNavController>().page = VeliPage::home;
        c().tik(QDateTime::currentDateTime());
        // There is no signal for a request that is not sent, so the test gives a wrong one 100 ms
        // to show up.
        QTest::qWait(100);
        QCOMPARE(requests(kKonum).size(), once);
        // The same tick with the bus page shown does ask, which proves that the page, and not a
        // stopped poll, held the request back above.
        Di::find<VeliNavController>().page = VeliPage::servis;
        c().tik(QDateTime::currentDateTime());
        QTRY_COMPARE(requests(kKonum).size(), once + 1);
    }

    // A poll's new position moves the vehicle on the map the user is looking at: the map keeps
    // the zoom and centre the user gave it, the page its scroll.
    void yoklamaYerindeGunceller()
    {
        standart();
        // Twelve records make the page taller than the 700 px window, so there is something to
        // scroll.
        json::array gecmis;
        for (int i = 1; i <= 12; ++i)
            gecmis.push_back(json::object{{"id", i}, {"cocuk_id", 7}, {"tarih", "2026-12-17"}, {"yon", "sabah"}, {"durum", "gelmedi"}, {"saat", "07:50:00"}});
        fake().on("GET", kLog, R::ok(json::object{{"kayitlar", gecmis}}));
        m_app->window->resize(560, 700);
        QWidget *page = open();
        // A QPointer turns null when its widget is destroyed. Checking it after the poll shows
        // that the map was updated and not replaced by a new one.
        QPointer<AppMapView> harita;
        QTRY_VERIFY((harita = PageFixture::findChild<AppMapView>(page, QStringLiteral("servisHarita"))));
        QTRY_VERIFY(PageFixture::findChild<QWidget>(page, QStringLiteral("servisLogSatiri")));
        QScrollArea *kaydirma = nullptr;
        // Climbs from the map to the nearest enclosing scroll area, which is the one whose
        // position the user would see jump.
        for (QWidget *p = harita->parentWidget(); p && !kaydirma; p = p->parentWidget())
            kaydirma = qobject_cast<QScrollArea *>(p);
        QVERIFY(kaydirma);
        // The range grows only as the content is laid out; setting 100 before the maximum exceeds
        // it would be clamped to a smaller value.
        QTRY_VERIFY(kaydirma->verticalScrollBar()->maximum() > 100);
        kaydirma->verticalScrollBar()->setValue(100);
        const QGeoCoordinate merkez(40.99, 29.04);
        // Stands for the user's own pan and zoom. Both must survive the poll although the vehicle
        // moves.
        harita->controller()->move(merkez, 13);

        json::object yeni = konum(5, "34 YNI 034");
        yeni["konum"].as_object()["lat"] = 40.9900;
        yeni["konum"].as_object()["lng"] = 29.0400;
        fake().on("GET", kKonum, R::ok(yeni));
        Di::find<VeliNavController>().page = VeliPage::servis;
        c().tik(QDateTime::currentDateTime());
        QTRY_VERIFY(showsText(page, QStringLiteral("34 YNI 034")));
        QVERIFY(harita);
        QCOMPARE(harita->controller()->zoom(), 13.0);
        QCOMPARE(harita->controller()->center(), merkez);
        const QList<MapMarkerSpec> isaretler = harita->markers();
        const auto arac = std::find_if(isaretler.begin(), isaretler.end(), [](const MapMarkerSpec &m) { return m.kind == MapMarkerKind::vehicle; });
        QVERIFY(arac != isaretler.end());
        QCOMPARE(arac->position, QGeoCoordinate(40.99, 29.04));
        settle();
        QCOMPARE(kaydirma->verticalScrollBar()->value(), 100);
    }

    // The absence form closes only once the absence is stored.
    void izinKaydet_data()
    {
        QTest::addColumn<bool>("kabul");
        QTest::newRow("kaydedildi") << true;
        QTest::newRow("reddedildi") << false;
    }
    void izinKaydet()
    {
        QFETCH(bool, kabul);
        standart();
        fake().on("POST", kIzinEkle, kabul ? R::ok(json::object{{"id", 9}}) : R::fail(QStringLiteral("Tarih geçersiz")));
        QWidget *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("34 PBK 012")));
        QVERIFY(click(page, QStringLiteral("Binmeyecek")));
        QTRY_VERIFY(byName(page->window(), QStringLiteral("Kaydet")));
        QVERIFY(click(page->window(), QStringLiteral("Sabah")));
        QVERIFY(type(page->window(), QStringLiteral("Sebep (opsiyonel)"), QStringLiteral("  Doktor  ")));
        QVERIFY(click(page->window(), QStringLiteral("Kaydet")));
        // The result is ignored on purpose, as the button may refuse the click at this moment.
        // What counts is that only one request goes out.
        click(page->window(), QStringLiteral("Kaydet"));   // pressed again while it saves
        QTRY_COMPARE(requests(kIzinEkle).size(), 1);
        const auto body = requests(kIzinEkle).first().jsonObject();
        QCOMPARE(body.at("cocuk_id").as_int64(), 7);
        // No day was picked, so the form sends today.
        QCOMPARE(QString::fromStdString(std::string(body.at("tarih").as_string())), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(QString::fromStdString(std::string(body.at("yon").as_string())), QStringLiteral("sabah"));
        // The reason was typed with two spaces on either side and is sent without them.
        QCOMPARE(QString::fromStdString(std::string(body.at("sebep").as_string())), QStringLiteral("Doktor"));
        if (kabul) {
            QTRY_VERIFY(!byName(page->window(), QStringLiteral("Kaydet")));
        } else {
            QTRY_VERIFY(toastShows(QStringLiteral("Tarih geçersiz")));
            // The form must stay open after a refusal; the pause gives a late closing time to
            // happen before the button is looked for.
            QTest::qWait(100);
            QVERIFY(byName(page->window(), QStringLiteral("Kaydet")));
        }
        QCOMPARE(requests(kIzinEkle).size(), 1);
    }

    // Another day from the calendar is shown on its chip and sent; today picked there is "Bugün".
    void baskaTarih()
    {
        standart();
        fake().on("POST", kIzinEkle, R::ok(json::object{{"id", 9}}));
        QWidget *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("34 PBK 012")));
        QVERIFY(click(page, QStringLiteral("Binmeyecek")));
        QTRY_VERIFY(byName(page->window(), QStringLiteral("Kaydet")));
        const QDate gun = QDate::currentDate().addDays(10);
        const QString gunMetni = gun.toString(QStringLiteral("yyyy-MM-dd"));
        QVERIFY(click(page->window(), QStringLiteral("Başka tarih")));
        // Picking today in the calendar selects the "Bugün" chip, and the other chip keeps its
        // general label instead of showing a date.
        TarihSecimi::sec(page->window(), QDate::currentDate());
        QTRY_VERIFY(byName<QAbstractButton>(page->window(), QStringLiteral("Bugün"))->isChecked());
        QVERIFY(byName(page->window(), QStringLiteral("Başka tarih")));
        QVERIFY(click(page->window(), QStringLiteral("Başka tarih")));
        TarihSecimi::sec(page->window(), gun);
        // A day other than today replaces the chip's label, so from here on the chip is found by
        // its date and no longer by "Başka tarih".
        QTRY_VERIFY(byName(page->window(), gunMetni));
        QVERIFY(!byName<QAbstractButton>(page->window(), QStringLiteral("Bugün"))->isChecked());
        QVERIFY(click(page->window(), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kIzinEkle).size(), 1);
        QCOMPARE(QString::fromStdString(std::string(requests(kIzinEkle).first().jsonObject().at("tarih").as_string())), gunMetni);
        QTRY_VERIFY(!byName(page->window(), QStringLiteral("Kaydet")));
    }

    // The change request: the composed lines, and "Gönder" only with something to send.
    void binmeTalebi()
    {
        standart();
        fake().on("POST", kTalep, R::ok(nullptr, QStringLiteral("Servis talebiniz iletildi")));
        QWidget *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("34 PBK 012")));
        QVERIFY(click(page, QStringLiteral("Talep et")));
        QTRY_VERIFY(byName(page->window(), QStringLiteral("Gönder")));
        // Blanks alone do not count as a request, so the send button stays disabled.
        QVERIFY(type(page->window(), QStringLiteral("Yeni binme noktası (opsiyonel)"), QStringLiteral("   ")));
        QVERIFY(!byName(page->window(), QStringLiteral("Gönder"))->isEnabled());
        QVERIFY(typeText(page->window(), QStringLiteral("Yeni binme noktası (opsiyonel)"), QStringLiteral("Moda Parkı önü ")));
        QVERIFY(click(page->window(), QStringLiteral("Gönder")));
        QTRY_COMPARE(requests(kTalep).size(), 1);
        // The trailing space typed above is gone, and the empty time and note add no lines of
        // their own.
        QCOMPARE(QString::fromStdString(std::string(requests(kTalep).first().jsonObject().at("mesaj").as_string())),
                 QStringLiteral("Yeni binme noktası: Moda Parkı önü"));
        QTRY_VERIFY(!byName(page->window(), QStringLiteral("Gönder")));
    }

    // A time only: the picker's initial value accepted is sent as the single line.
    void yalnizSaat()
    {
        standart();
        fake().on("POST", kTalep, R::ok(nullptr, QStringLiteral("Servis talebiniz iletildi")));
        QWidget *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("34 PBK 012")));
        QVERIFY(click(page, QStringLiteral("Talep et")));
        QTRY_VERIFY(byName(page->window(), QStringLiteral("Gönder")));
        QVERIFY(!byName(page->window(), QStringLiteral("Gönder"))->isEnabled());
        QVERIFY(click(page->window(), QStringLiteral("Saat seç")));
        QTRY_VERIFY(byName(page->window(), QStringLiteral("Tamam")));
        QVERIFY(click(page->window(), QStringLiteral("Tamam")));
        // "Tamam" was pressed without turning the picker, so its starting value of 07:45 becomes
        // the button's label and, on its own, enables sending.
        QTRY_VERIFY(byName(page->window(), QStringLiteral("07:45")));
        QTRY_VERIFY(byName(page->window(), QStringLiteral("Gönder"))->isEnabled());
        QVERIFY(click(page->window(), QStringLiteral("Gönder")));
        QTRY_COMPARE(requests(kTalep).size(), 1);
        QCOMPARE(QString::fromStdString(std::string(requests(kTalep).first().jsonObject().at("mesaj").as_string())),
                 QStringLiteral("Tercih edilen saat: 07:45"));
    }

    // Blank parts are left out, the others are trimmed, and each gets a labelled line joined by a
    // newline with none at the end. So "Köşe", no time and " Erken " give two lines.
    void mesajDerle()
    {
        QCOMPARE(VeliBinmeTalepFormu::mesajDerle(QStringLiteral(" "), QTime(7, 45), QStringLiteral("")),
                 QStringLiteral("Tercih edilen saat: 07:45"));
        QCOMPARE(VeliBinmeTalepFormu::mesajDerle(QStringLiteral("Köşe"), std::nullopt, QStringLiteral(" Erken ")),
                 QStringLiteral("Yeni binme noktası: Köşe\nNot: Erken"));
    }

    // In the rows -1 stands for no speed and, as a result, for no estimate. Without a speed, or at
    // 5 km/h, 2500 m take 5 minutes, which is 30 km/h; from 6 km/h the real speed counts, 100 m a
    // minute, hence 25. The result is held between 1 and 999: 10,000 km at 30 km/h would be 20,000
    // minutes.
    void eta_data()
    {
        QTest::addColumn<double>("metre");
        QTest::addColumn<int>("hiz");
        QTest::addColumn<bool>("bitti");
        QTest::addColumn<int>("dk");
        QTest::newRow("hız yok") << 2500.0 << -1 << false << 5;
        QTest::newRow("yavaş") << 2500.0 << 5 << false << 5;
        QTest::newRow("6 km/sa") << 2500.0 << 6 << false << 25;
        QTest::newRow("durakta") << 0.0 << 30 << false << 1;
        QTest::newRow("çok uzak") << 1.0e7 << 30 << false << 999;
        QTest::newRow("tamamlandı") << 2500.0 << 30 << true << -1;
    }
    void eta()
    {
        QFETCH(double, metre);
        QFETCH(int, hiz);
        QFETCH(bool, bitti);
        QFETCH(int, dk);
        const auto r = VeliServisView::etaDk(metre, hiz < 0 ? std::nullopt : std::optional<qint64>(hiz), bitti);
        QCOMPARE(r.value_or(-1), dk);
    }

    // 425 s give 7 whole minutes. Three hours must not be written as 180 minutes.
    void bayatMetni()
    {
        const QDateTime simdi = QDateTime::currentDateTime();
        QCOMPARE(VeliServisView::bayatMetni(simdi.addSecs(-7 * 60 - 5), simdi), QStringLiteral("Konum 7 dk önce güncellendi"));
        QVERIFY(!VeliServisView::bayatMetni(simdi.addSecs(-3 * 3600), simdi).contains(QStringLiteral("180 dk")));
    }
};

// Supplies main() with an application object and runs the private slots. The .moc include after it
// is needed because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_VeliServis)
#include "tst_veli_servis.moc"
