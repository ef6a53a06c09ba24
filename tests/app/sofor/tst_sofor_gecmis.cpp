// The driver's trip history against the fake backend: the trip cards, and the detail sheet
// that shows only the opened trip's trace and marks, never an earlier sheet's late answer.
#include "support/page_fixture.h"

#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/modules/sofor/controllers/sofor_gecmis_controller.h"
#include "app/modules/sofor/navigation/sofor_nav_controller.h"
#include "app/routes/sofor/sofor_routes.h"
#include "platform/location/konum_servisi.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
namespace json = boost::json;

namespace {

// The length is fixed at 41 minutes, which together with the start time bounds the trace a trip
// may show.
json::object sefer(int id, int guzergah, const char *ad, const char *yon, const char *baslangic)
{
    json::object o{{"id", id}, {"guzergah_id", guzergah}, {"guzergah_ad", ad}, {"yon", yon}, {"durum", "tamamlandi"},
                   {"sure_dk", 41}, {"mesafe_km", 12}, {"tasinan", 3}, {"plaka", "34 PBK 012"}};
    // A null start leaves the key out of the record, which is how a trip without a start time is
    // made.
    if (baslangic) o["baslangic_at"] = baslangic;
    return o;
}

// The surname is fixed, so the marks appear on the page as "Ada Demir", "Kerem Demir" and so on,
// the names the tests look for.
json::object log(int id, int guzergah, const char *yon, const char *ad, const char *durum, const char *saat)
{
    return json::object{{"id", id}, {"guzergah_id", guzergah}, {"yon", yon}, {"cocuk_ad", ad}, {"cocuk_soyad", "Demir"},
                        {"durum", durum}, {"saat", saat}};
}

// Wraps the records as the backend's lists do, under a named key. An empty list gives an empty
// array, not a missing key.
json::object liste(const char *key, std::initializer_list<json::object> list)
{
    json::array a;
    for (const auto &o : list) a.push_back(o);
    return json::object{{key, a}};
}

// These points carry neither a run nor a time, so nothing ties them to another trip and the sheet
// keeps them.
json::object iz(std::initializer_list<std::pair<double, double>> noktalar)
{
    json::array a;
    for (const auto &[lat, lng] : noktalar) a.push_back(json::object{{"lat", lat}, {"lng", lng}});
    return json::object{{"iz", a}};
}

// One recorded position with the run it was sent for and the backend's time stamp.
json::object nokta(double lat, const char *hareket, const char *zaman)
{
    // The longitude is the same throughout, so the latitude alone identifies a point in the
    // results.
    json::object o{{"lat", lat}, {"lng", 29.02}};
    if (hareket) o["hareket"] = hareket;
    if (zaman) o["created_at"] = zaman;
    return o;
}

} // namespace

class tst_SoforGecmis : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }
    // Looked up on each call, because the controller is registered only once the history page is
    // open; open() waits for that.
    SoforGecmisController &c() { return Di::find<SoforGecmisController>(); }
    QWidget *window() { return m_shell->window.get(); }

    // Gives the usual answers. A test that needs another one scripts the same path again
    // afterwards, before it opens the page.
    void scriptBase()
    {
        fake().setWarnUnscripted(false);
        fake().on("GET", "servis/guzergah_list.php", FakeBackend::Reply::ok(liste("guzergahlar", {})));
        // Trips 1 and 3 share route, direction and therefore label; trip 2 has another day, route
        // and direction; trip 3 has no start time.
        fake().on("GET", "servis/sefer_list.php",
                  FakeBackend::Reply::ok(liste("seferler", {sefer(1, 1, "Kadıköy - Moda", "sabah", "2025-03-14 07:45:10"),
                                                            sefer(2, 2, "Moda - Fenerbahçe", "aksam", "2025-03-13 16:50:00"),
                                                            sefer(3, 1, "Kadıköy - Moda", "sabah", nullptr)})));
        // For trip 1 (route 1, "sabah") only the first mark fits: the second has the right route
        // but the other direction, the third the right direction but another route.
        fake().on("GET", "servis/log_list.php?tarih=2025-03-14",
                  FakeBackend::Reply::ok(liste("kayitlar", {log(1, 1, "sabah", "Ada", "alindi", "07:42:10"),
                                                            log(2, 1, "aksam", "Kerem", "birakildi", "17:10:00"),
                                                            log(3, 2, "sabah", "Ela", "gelmedi", "7:42")})));
        fake().on("GET", "servis/konum_gecmisi.php", FakeBackend::Reply::ok(iz({{40.98, 29.02}, {40.99, 29.03}, {41.0, 29.04}})));
    }

    void open()
    {
        QVERIFY(m_shell->openAs(QStringLiteral("sofor"), AppRoutes::soforHome));
        Di::find<SoforNavController>().goTo(SoforPage::gecmis);
        // The registration is tested first so that c() is not called before the controller exists.
        // The list must then have arrived before a test indexes into it.
        QTRY_VERIFY(Di::isRegistered<SoforGecmisController>() && c().seferler.hasValue());
        QTRY_VERIFY(showsText(window(), QStringLiteral("Toplam 3 sefer")));
    }

    QWidget *kart(const QString &ad) { return byName(window(), ad); }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init()
    {
        reset();
        // Put in place before the shell is built, so the driver's pages find the fake location
        // service from the start.
        KonumServisi::setInstance(std::make_unique<FakeKonumServisi>());
        m_shell = std::make_unique<Shell>(QSize(1280, 900));
        // Both waits are cut short so that tearing down a signed-in shell does not hold up each
        // test.
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
    }
    void cleanup()
    {
        m_shell.reset();
        // Waits until no theme clearing is pending, as one left over from this test could change
        // the theme during the next.
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
    }

    // Checks the formatting: seconds are cut from the start time, and the whole number 12 is shown
    // with one decimal as "12.0 km".
    void cards()
    {
        scriptBase();
        open();
        QVERIFY(showsText(window(), QStringLiteral("2025-03-14 · 07:45")));
        QVERIFY(showsText(window(), QStringLiteral("12.0 km")));
        QVERIFY(showsText(window(), QStringLiteral("3 öğrenci")));
        QCOMPARE(requests(QStringLiteral("servis/sefer_list.php")).last().queryValue(QStringLiteral("limit")), QStringLiteral("50"));
    }

    // The sheet of a morning trip shows that route's morning marks only.
    void theSheetShowsItsRunOnly()
    {
        scriptBase();
        open();
        // Trip 3 carries the same label; the date checked at the end, 2025-03-14, shows that trip
        // 1 was the one opened.
        QVERIFY(click(window(), QStringLiteral("Kadıköy - Moda · Sabah")));
        // The absent names are checked only after this one is shown. Before the marks arrive they
        // would be absent anyway.
        QTRY_VERIFY(byName(window(), QStringLiteral("Ada Demir")));
        QVERIFY(!byName(window(), QStringLiteral("Kerem Demir")));
        QVERIFY(!byName(window(), QStringLiteral("Ela Demir")));
        QVERIFY(showsText(window(), QStringLiteral("07:42")));
        QTRY_COMPARE(c().rotaNoktalari.value().size(), 3);
        const auto r = requests(QStringLiteral("servis/konum_gecmisi.php")).last();
        QCOMPARE(r.queryValue(QStringLiteral("guzergah_id")), QStringLiteral("1"));
        QCOMPARE(r.queryValue(QStringLiteral("tarih")), QStringLiteral("2025-03-14"));
    }

    // The route's trace of the day holds both runs: the morning trip's sheet shows the points
    // of its own run and time only (07:45:10, 41 minutes).
    void theSheetShowsItsOwnTrace()
    {
        scriptBase();
        // The trip runs from 07:45:10 to 08:26:10. 40.90 lies inside, and 40.91 is kept although
        // it comes 20 seconds after the end. 40.92 belongs to the other run, 40.93 has no run but
        // an afternoon time, and 40.94 has the right run but is too early. 40.95 has neither run
        // nor time, so nothing speaks against it.
        json::array noktalar{nokta(40.90, "sabah", "2025-03-14 07:46:00"), nokta(40.91, "sabah", "2025-03-14 08:26:30"),
                             nokta(40.92, "aksam", "2025-03-14 16:55:00"), nokta(40.93, nullptr, "2025-03-14 17:05:00"),
                             nokta(40.94, "sabah", "2025-03-14 06:30:00"), nokta(40.95, nullptr, nullptr)};
        fake().on("GET", "servis/konum_gecmisi.php", FakeBackend::Reply::ok(json::object{{"iz", noktalar}}));
        open();
        QVERIFY(click(window(), QStringLiteral("Kadıköy - Moda · Sabah")));
        QTRY_VERIFY(c().rotaNoktalari.hasValue());
        QList<double> enlemler;
        for (const QGeoCoordinate &k : c().rotaNoktalari.value()) enlemler.append(k.latitude());
        QCOMPARE(enlemler, (QList<double>{40.90, 40.91, 40.95}));
        QVERIFY(!toastShows(QStringLiteral("Bu gün için konum izi yok")));
    }

    // A sheet opened after another never shows the first one's answers, and a trip without a
    // start time loads nothing rather than another day's data.
    void anEarlierSheetsAnswerIsDropped()
    {
        scriptBase();
        // The first sheet's marks take 500 ms while the second's come at once, so the older answer
        // arrives last, when it could overwrite the newer one.
        fake().on("GET", "servis/log_list.php?tarih=2025-03-14",
                  FakeBackend::Reply::ok(liste("kayitlar", {log(1, 1, "sabah", "Ada", "alindi", "07:42:10")})).delayed(500));
        fake().on("GET", "servis/log_list.php?tarih=2025-03-13",
                  FakeBackend::Reply::ok(liste("kayitlar", {log(9, 2, "aksam", "Emir", "birakildi", "16:58:00")})));
        open();
        // Both calls are made without returning to the event loop, so the second sheet opens
        // before any answer to the first can be handled.
        c().detayAc(c().seferler.value()[0]);
        c().detayAc(c().seferler.value()[1]);
        QTRY_VERIFY(c().gunKayitlari.hasValue());
        // Outlasts the 500 ms delay. Checked earlier, the test would pass before the late answer
        // had its chance.
        QTest::qWait(700);
        QCOMPARE(c().gunKayitlari.value().size(), 1);
        QCOMPARE(c().gunKayitlari.value().first().tamAd(), QStringLiteral("Emir Demir"));

        const int once = int(requests(QStringLiteral("servis/log_list.php")).size());
        c().detayAc(c().seferler.value()[2]);
        // Both values must be there as soon as detayAc() returns: empty but loaded, so the sheet
        // does not wait for an answer that was never asked for.
        QVERIFY(c().gunKayitlari.hasValue() && c().gunKayitlari.value().isEmpty());
        QVERIFY(c().rotaNoktalari.hasValue() && c().rotaNoktalari.value().isEmpty());
        QTest::qWait(100);
        // The count is compared with the one taken before the third sheet, after a short wait for
        // a request that might still go out.
        QCOMPARE(int(requests(QStringLiteral("servis/log_list.php")).size()), once);
    }

    // A failed marks read is an error with a retry, not "no marks".
    void failedMarksAreAnError()
    {
        scriptBase();
        fake().on("GET", "servis/log_list.php?tarih=2025-03-14", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        open();
        QVERIFY(click(window(), QStringLiteral("Kadıköy - Moda · Sabah")));
        QTRY_VERIFY(showsText(window(), QStringLiteral("Yoklama kayıtları yüklenemedi")));
        // The empty-state text would tell the driver that nobody was marked, which a failed read
        // cannot know.
        QVERIFY(!showsText(window(), QStringLiteral("Bu güne ait yoklama kaydı yok")));
    }

    // A start with a time is cut to minutes, a bare date stays as it is, and a text too short for
    // a full date becomes "-".
    void dateLabels_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("time") << QStringLiteral("2025-03-14 07:45:10") << QStringLiteral("2025-03-14 · 07:45");
        QTest::newRow("date") << QStringLiteral("2025-03-14") << QStringLiteral("2025-03-14");
        QTest::newRow("short") << QStringLiteral("2025-03") << QStringLiteral("-");
    }
    void dateLabels()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, etiket);
        QCOMPARE(SoforGecmisController::tarihEtiket(girdi), etiket);
    }
};

// Provides main() for the test class. The generated moc source follows because the Q_OBJECT class
// lives in this .cpp file.
QTEST_MAIN(tst_SoforGecmis)
#include "tst_sofor_gecmis.moc"
