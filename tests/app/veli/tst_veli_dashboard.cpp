// The parent's dashboard: today's tiles for the active child (attendance, payments, events),
// failures shown as failures, and a quick switch of child never showing the other child's
// figures; against the fake backend.
#include "support/page_fixture.h"

#include "app/core/format/app_format.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/controllers/veli_dashboard_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "app/routes/veli/veli_routes.h"
#include "platform/reactive/di.h"

#include <QAbstractButton>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;

namespace {

// Two children in a fixed order: Ada (5) comes first and is the one the tests expect to be active
// after signing in, and Can (6) is the one to switch to.
FakeBackend::Reply iki()
{
    return FakeBackend::Reply::ok(boost::json::object{{"cocuklar", boost::json::array{
        boost::json::object{{"id", 5}, {"ad", "Ada"}, {"soyad", "Demir"}, {"sinif_ad", "Papatyalar"}},
        boost::json::object{{"id", 6}, {"ad", "Can"}, {"soyad", "Demir"}, {"sinif_ad", "Laleler"}}}}});
}

// A null durum gives an empty list, meaning nothing was recorded today; an empty string would
// still give a row. gec_dakika is added only when gec has a value. The row says cocuk_id 5
// whichever child was asked for, so tests tell children apart by the status and not by this id.
FakeBackend::Reply yoklama(const char *durum, std::optional<int> gec = std::nullopt)
{
    if (!durum) return FakeBackend::Reply::ok(boost::json::object{{"yoklamalar", boost::json::array{}}});
    boost::json::object row{{"id", 1}, {"kres_id", 1}, {"sinif_id", 3}, {"cocuk_id", 5}, {"tarih", QDate::currentDate().toString(Qt::ISODate).toStdString()}, {"durum", durum}};
    if (gec) row["gec_dakika"] = *gec;
    return FakeBackend::Reply::ok(boost::json::object{{"yoklamalar", boost::json::array{row}}});
}

// The instalment list stays empty and the figures are in "ozet" alone. Nothing is paid, so the
// total equals what remains: odeme(1500.5, 2) means 1500.5 owed over 2 waiting instalments.
FakeBackend::Reply odeme(double kalan, int odenmedi = 0)
{
    return FakeBackend::Reply::ok(boost::json::object{{"odemeler", boost::json::array{}},
        {"ozet", boost::json::object{{"odenmedi", odenmedi}, {"kismi", 0}, {"toplam_tutar", kalan}, {"odenen", 0}, {"kalan", kalan}}}});
}

// Finds the tile by its accessible name and reads its figure from the accessible description. A
// tile that is not there yet gives an empty string, so a QTRY_COMPARE around this keeps polling
// instead of reading through a null pointer.
QString tileValue(QWidget *root, const QString &label)
{
    QWidget *w = byName(root, label);
    return w ? w->accessibleDescription() : QString();
}

// Without content "gun_sonu" is null in a successful reply, which the page shows as a report still
// awaited; a failed request is a different case.
FakeBackend::Reply gunSonu(bool icerik)
{
    if (!icerik) return FakeBackend::Reply::ok(boost::json::object{{"gun_sonu", nullptr}});
    return FakeBackend::Reply::ok(boost::json::object{{"gun_sonu", boost::json::object{
        {"id", 1}, {"cocuk_id", 5}, {"tarih", QDate::currentDate().toString(Qt::ISODate).toStdString()}, {"kahvalti", "yedi"}, {"uyku", "iyi"}}}});
}

// Goes through fromJson with the date as text, so the event is parsed like one from JSON and keeps
// whole seconds only.
Etkinlik etkinlik(const QDateTime &tarih)
{
    return Etkinlik::fromJson(boost::json::object{{"id", 1}, {"kres_id", 1}, {"ad", "Gezi"},
                                                  {"tarih", tarih.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()}});
}

} // namespace

// Most tests register their own replies, call signInWith and poll the tiles through tileValue.
// Those that need the children list, the day summary, the day-end report or the events to fail
// sign in directly instead, because signInWith registers successful replies for these four. Retry
// tests put a good reply in place, press, and check that the number of requests grew as well as
// the text.
class tst_VeliDashboard : public QObject {
    Q_OBJECT
    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Registers the replies that the dashboard needs besides attendance and payments, then signs
    // in. A later reply for the same path takes the place of an earlier one, so a test's own reply
    // for one of these four paths would be lost if it were registered before this call.
    void signInWith()
    {
        fake().on("GET", "cocuklar/list", iki());
        fake().on("GET", "cocuklar/veli_ozet", FakeBackend::Reply::ok(boost::json::object{{"ozet", boost::json::array{}}}));
        fake().on("GET", "etkinlik/list.php", FakeBackend::Reply::ok(boost::json::object{{"etkinlikler", boost::json::array{}}}));
        fake().on("GET", "gun_sonu/get", FakeBackend::Reply::ok(boost::json::object{{"gun_sonu", nullptr}}));
        // Handed to openAs as its signedIn step: it waits until the parent's home is the current
        // route.
        const auto landed = [this] { QTRY_COMPARE(m_app->route(), QStringLiteral("/veli/home")); };
        QVERIFY(m_app->openAs(QStringLiteral("veli"), AppRoutes::veliHome, {}, {.signedIn = landed}));
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        m_app.reset();
        // Done after the window is gone, so that the page actions registered during one test are
        // not left for the next.
        VeliPageActions::unregister();
    }

    // durum matters only for kind 0; the other kinds leave it empty. An empty secondary means that
    // no second line is checked.
    void yoklamaKutusu_data()
    {
        QTest::addColumn<int>("kind");   // 0 record, 1 no record, 2 failure
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("secondary");
        QTest::newRow("var") << 0 << "var" << "Geldi" << "";
        QTest::newRow("late 12") << 0 << "gec" << "Geç Geldi" << "12 dk geç";
        QTest::newRow("no record") << 1 << "" << "İşaretlenmedi" << "";
        QTest::newRow("failure is not 'not marked'") << 2 << "" << "Alınamadı" << "";
    }

    void yoklamaKutusu()
    {
        QFETCH(int, kind);
        QFETCH(QString, durum);
        QFETCH(QString, value);
        QFETCH(QString, secondary);
        const QByteArray d = durum.toUtf8();
        // Only "gec" carries minutes: the 12 here is what the row expects back as "12 dk geç".
        if (kind == 0) fake().on("GET", "yoklama/list", yoklama(d.constData(), durum == QLatin1String("gec") ? std::optional<int>(12) : std::nullopt));
        else if (kind == 1) fake().on("GET", "yoklama/list", yoklama(nullptr));
        else fake().on("GET", "yoklama/list", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        fake().on("GET", "odemeler/list", odeme(0));
        signInWith();
        QTRY_COMPARE(tileValue(m_app->page(), QStringLiteral("Bugünkü Yoklama")), value);
        if (!secondary.isEmpty()) QVERIFY(showsText(m_app->page(), secondary));
        // The value is compared again once the request is known to have gone out, so a text that
        // stood on the tile beforehand is not the only evidence.
        QTRY_VERIFY(!requests(QStringLiteral("yoklama/list")).isEmpty());
        QTRY_COMPARE(tileValue(m_app->page(), QStringLiteral("Bugünkü Yoklama")), value);
        const auto reqs = requests(QStringLiteral("yoklama/list"));
        // The last request must name the active child and today's date; a tile with the right text
        // for the wrong child or day would otherwise pass.
        QVERIFY(reqs.last().queryItems.contains({QStringLiteral("cocuk_id"), QStringLiteral("5")}));
        QVERIFY(reqs.last().queryItems.contains({QStringLiteral("tarih"), QDate::currentDate().toString(Qt::ISODate)}));
    }

    // The two successful rows both report 2 waiting instalments. With 0 owed the tile must still
    // say "Borç yok", so the amount decides and not the count. The owed amount is formatted with
    // AppFormat::currency, which keeps the expected text in step with the application's own
    // format.
    void odemeKutusu_data()
    {
        QTest::addColumn<int>("kind");   // 0 ok, 1 failure
        QTest::addColumn<double>("kalan");
        QTest::addColumn<QString>("value");
        QTest::newRow("nothing owed, waiting instalments counted") << 0 << 0.0 << "Borç yok";
        QTest::newRow("owed") << 0 << 1500.5 << AppFormat::currency(1500.5);
        QTest::newRow("failure is not a spinner for ever") << 1 << 0.0 << "Alınamadı";
    }

    void odemeKutusu()
    {
        QFETCH(int, kind);
        QFETCH(double, kalan);
        QFETCH(QString, value);
        fake().on("GET", "yoklama/list", yoklama(nullptr));
        fake().on("GET", "odemeler/list", kind == 0 ? odeme(kalan, 2) : FakeBackend::Reply::fail(QString(), 500));
        signInWith();
        QTRY_COMPARE(tileValue(m_app->page(), QStringLiteral("Bekleyen Ödeme")), value);
        // The count is shown only when something is owed. kalan is 0 in the failure row too, so a
        // failed load must not show a count either.
        if (kalan > 0) QVERIFY(showsText(m_app->page(), QStringLiteral("2 ödeme bekliyor")));
        else QVERIFY(!showsText(m_app->page(), QStringLiteral("ödeme bekliyor")));
    }

    // Checks that an answer for the child chosen earlier is dropped when it arrives after the
    // switch. Both tiles must hold Can's figures before and after Ada's late answers come in.
    void hizliCocukDegisimi()
    {
        // Ada's answer comes late; Can is chosen meanwhile and answered at once.
        fake().on("GET", "yoklama/list", [](const FakeBackend::Request &r) {
            const bool ada = r.queryItems.contains({QStringLiteral("cocuk_id"), QStringLiteral("5")});
            return (ada ? yoklama("var") : yoklama("hasta")).delayed(ada ? 400 : 0);
        });
        // The payments follow the same timing: 100 owed for child 5 after 400 ms, nothing owed for
        // child 6 at once.
        fake().on("GET", "odemeler/list", [](const FakeBackend::Request &r) {
            const bool ada = r.queryItems.contains({QStringLiteral("cocuk_id"), QStringLiteral("5")});
            return (ada ? odeme(100) : odeme(0)).delayed(ada ? 400 : 0);
        });
        signInWith();
        auto &c = Di::find<VeliCocuklarimController>();
        QTRY_COMPARE(c.aktifCocukId().value_or(0), qint64(5));
        QVERIFY(c.aktifSecId(6));
        QTRY_COMPARE(tileValue(m_app->page(), QStringLiteral("Bugünkü Yoklama")), QStringLiteral("Hasta"));
        QTRY_COMPARE(tileValue(m_app->page(), QStringLiteral("Bekleyen Ödeme")), QStringLiteral("Borç yok"));
        // 600 ms is longer than the 400 ms delay, and qWait keeps the event loop running, so Ada's
        // answers have time to arrive. The checks after it do not poll: the tiles must already be
        // right and not merely become so.
        QTest::qWait(600);
        QCOMPARE(tileValue(m_app->page(), QStringLiteral("Bugünkü Yoklama")), QStringLiteral("Hasta"));
        QCOMPARE(tileValue(m_app->page(), QStringLiteral("Bekleyen Ödeme")), QStringLiteral("Borç yok"));
        QVERIFY(showsText(m_app->page(), QStringLiteral("Can Demir")));
    }

    void etkinliklerBuAyin()
    {
        fake().on("GET", "yoklama/list", yoklama(nullptr));
        fake().on("GET", "odemeler/list", odeme(0));
        signInWith();
        QTRY_VERIFY(!requests(QStringLiteral("etkinlik/list.php")).isEmpty());
        // The current month, whatever the calendar page browses.
        QVERIFY(requests(QStringLiteral("etkinlik/list.php")).last().queryItems.contains(
            {QStringLiteral("ay"), QDate::currentDate().toString(QStringLiteral("yyyy-MM"))}));
        // An empty month is a real figure, "0" with "Bu ay yok", and not the "Alınamadı" of a
        // failed load.
        QTRY_COMPARE(tileValue(m_app->page(), QStringLiteral("Yaklaşan Etkinlik")), QStringLiteral("0"));
        QVERIFY(showsText(m_app->page(), QStringLiteral("Bu ay yok")));
    }

    // Signs in directly, because signInWith would replace the failing children list with a good
    // one.
    void cocukListesiHatasi()
    {
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        fake().on("GET", "etkinlik/list.php", FakeBackend::Reply::ok(boost::json::object{{"etkinlikler", boost::json::array{}}}));
        QVERIFY(signIn(QStringLiteral("veli")));
        QTRY_COMPARE(m_app->route(), QStringLiteral("/veli/home"));
        // Not "no child yet": the failure, with a retry that reaches the backend.
        QTRY_VERIFY(byName(m_app->page(), QStringLiteral("Çocuk listesi yüklenemedi")));
        QVERIFY(!showsText(m_app->page(), QStringLiteral("Henüz çocuk kaydı yok")));
        const int before = int(requests(QStringLiteral("cocuklar/list")).size());
        fake().on("GET", "cocuklar/list", iki());
        // The failure text is also the accessible name of what is pressed, so the message itself
        // is the retry. The good reply is registered before the press, since the press sends the
        // request.
        QVERIFY(click(m_app->page(), QStringLiteral("Çocuk listesi yüklenemedi")));
        QTRY_VERIFY(int(requests(QStringLiteral("cocuklar/list")).size()) > before);
        QTRY_VERIFY(showsText(m_app->page(), QStringLiteral("Ada Demir")));
    }

    // A failed load of the children's day says so and its retry reaches the backend; the strip
    // then shows each child.
    void cocuklarinGunuHatasi()
    {
        fake().on("GET", "yoklama/list", yoklama(nullptr));
        fake().on("GET", "odemeler/list", odeme(0));
        fake().on("GET", "cocuklar/list", iki());
        // The failing summary is the reason for not using signInWith here, as that would register
        // an empty but successful one.
        fake().on("GET", "cocuklar/veli_ozet", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        fake().on("GET", "etkinlik/list.php", FakeBackend::Reply::ok(boost::json::object{{"etkinlikler", boost::json::array{}}}));
        fake().on("GET", "gun_sonu/get", gunSonu(false));
        QVERIFY(signIn(QStringLiteral("veli")));
        QTRY_COMPARE(m_app->route(), QStringLiteral("/veli/home"));
        QTRY_VERIFY(byName(m_app->page(), QStringLiteral("Çocukların günü yüklenemedi")));
        // Counted while the failure is on the page, so that growth after the press can be put down
        // to the retry.
        const int before = int(requests(QStringLiteral("cocuklar/veli_ozet")).size());
        fake().on("GET", "cocuklar/veli_ozet", FakeBackend::Reply::ok(boost::json::object{{"ozet", boost::json::array{
            boost::json::object{{"cocuk_id", 5}, {"ad", "Ada"}, {"soyad", "Demir"}, {"bugun_durum", "var"}, {"odenmemis_tutar", 0}, {"bekleyen_olay", 0}},
            boost::json::object{{"cocuk_id", 6}, {"ad", "Can"}, {"soyad", "Demir"}, {"bugun_durum", "yok"}, {"odenmemis_tutar", 0}, {"bekleyen_olay", 0}}}}}));
        QVERIFY(click(m_app->page(), QStringLiteral("Çocukların günü yüklenemedi")));
        QTRY_VERIFY(int(requests(QStringLiteral("cocuklar/veli_ozet")).size()) > before);
        QTRY_VERIFY(byName(m_app->page(), QStringLiteral("Can Demir")));   // the strip's card of the other child
        QVERIFY(!byName(m_app->page(), QStringLiteral("Çocukların günü yüklenemedi")));
    }

    // Two announcements are sent, but the dashboard may name only the first, dated two hours (7200
    // s) ago. Pressing it must lead to the announcements page.
    void sonDuyuru()
    {
        fake().on("GET", "yoklama/list", yoklama(nullptr));
        fake().on("GET", "odemeler/list", odeme(0));
        fake().on("GET", "duyuru/list", FakeBackend::Reply::ok(boost::json::object{{"duyurular", boost::json::array{
            boost::json::object{{"id", 9}, {"kres_id", 1}, {"baslik", "Veli toplantısı Cuma"}, {"icerik", "Saat 17.00"},
                                {"created_at", QDateTime::currentDateTime().addSecs(-7200).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()}},
            boost::json::object{{"id", 8}, {"kres_id", 1}, {"baslik", "Eski duyuru"}, {"icerik", "-"},
                                {"created_at", "2026-11-01 10:00:00"}}}}}));
        signInWith();
        QTRY_VERIFY(byName(m_app->page(), QStringLiteral("Son duyuru: Veli toplantısı Cuma")));
        QVERIFY(!showsText(m_app->page(), QStringLiteral("Eski duyuru")));
        QVERIFY(click(m_app->page(), QStringLiteral("Son duyuru: Veli toplantısı Cuma")));
        // Compared without waiting, so the page must have changed by the time click returns.
        QCOMPARE(Di::find<VeliNavController>().page.peek(), VeliPage::duyurularBulten);
    }

    // Each figure that could not be read says so on its tile (the day-end report included: not
    // "awaited"), and the tile's own retry asks for it again.
    void kutuTekrarDene_data()
    {
        // Each row breaks one path and names the tile that depends on it, with the figure expected
        // once the retry has succeeded.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("after");
        QTest::newRow("attendance") << "yoklama/list" << "Bugünkü Yoklama" << "Geldi";
        QTest::newRow("payments") << "odemeler/list" << "Bekleyen Ödeme" << "Borç yok";
        QTest::newRow("day-end") << "gun_sonu/get" << "Gün Sonu Raporu" << "Paylaşıldı";
        QTest::newRow("events") << "etkinlik/list.php" << "Yaklaşan Etkinlik" << "0";
    }

    void kutuTekrarDene()
    {
        QFETCH(QString, path);
        QFETCH(QString, label);
        QFETCH(QString, after);
        // Gives the good reply for a path; anything not named falls through to an empty event
        // list, which is why the events row expects "0". It serves both the first setup and the
        // repaired reply later.
        const auto ok = [](const QString &p) {
            if (p == QLatin1String("yoklama/list")) return yoklama("var");
            if (p == QLatin1String("odemeler/list")) return odeme(0);
            if (p == QLatin1String("gun_sonu/get")) return gunSonu(true);
            return FakeBackend::Reply::ok(boost::json::object{{"etkinlikler", boost::json::array{}}});
        };
        fake().on("GET", "cocuklar/list", iki());
        fake().on("GET", "cocuklar/veli_ozet", FakeBackend::Reply::ok(boost::json::object{{"ozet", boost::json::array{}}}));
        for (const char *p : {"yoklama/list", "odemeler/list", "gun_sonu/get", "etkinlik/list.php"})
            fake().on("GET", QString::fromLatin1(p), ok(QString::fromLatin1(p)));
        // Must come after the loop: it takes the place of the good reply for this one path, while
        // the other three go on answering.
        fake().on("GET", path, FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        QVERIFY(signIn(QStringLiteral("veli")));
        QTRY_COMPARE(m_app->route(), QStringLiteral("/veli/home"));
        QTRY_COMPARE(tileValue(m_app->page(), label), QStringLiteral("Alınamadı"));
        if (path == QLatin1String("gun_sonu/get")) {
            // The summary is the failure with its retry, not "no report yet".
            QTRY_VERIFY(showsText(m_app->page(), QStringLiteral("Gün sonu alınamadı")));
            QVERIFY(!showsText(m_app->page(), QStringLiteral("Bugün henüz gün sonu raporu yok")));
        }
        const int before = int(requests(path).size());
        fake().on("GET", path, ok(path));
        // The tile's own retry: "Tekrar dene", described by the tile's label.
        const auto tekrar = [this, label]() -> QAbstractButton * {
            // The name "Tekrar dene" alone would not say which tile a retry belongs to, so the
            // description has to match the label as well. Hidden buttons are skipped, and the
            // search is made anew at each call, so the same function can later show that the
            // button has gone.
            for (QAbstractButton *b : m_app->page()->findChildren<QAbstractButton *>())
                if (b->accessibleName() == QLatin1String("Tekrar dene") && b->accessibleDescription() == label && b->isVisible()) return b;
            return nullptr;
        };
        // Checked first because mouseClick needs a real widget and the search may return null.
        QVERIFY(tekrar());
        QTest::mouseClick(tekrar(), Qt::LeftButton);
        QTRY_VERIFY(int(requests(path).size()) > before);
        QTRY_COMPARE(tileValue(m_app->page(), label), after);
        QVERIFY(!tekrar());
    }

    // F5 reloads the dashboard: the children list and today's figures are asked anew.
    void f5Yeniler()
    {
        // Keys reach the page of the active window only.
        m_app->window->activateWindow();
        QTRY_VERIFY(m_app->window->isActiveWindow());
        // "hasta" now and "var" before the key press: the two differ, so the later "Geldi" can
        // come only from a new answer.
        fake().on("GET", "yoklama/list", yoklama("hasta"));
        fake().on("GET", "odemeler/list", odeme(0));
        signInWith();
        QTRY_COMPARE(tileValue(m_app->page(), QStringLiteral("Bugünkü Yoklama")), QStringLiteral("Hasta"));
        QTRY_VERIFY(!requests(QStringLiteral("gun_sonu/get")).isEmpty());
        // The default day-end reply is null, so the summary says that there is no report yet and
        // the tile says "Bekleniyor". This is the state that the reload has to change.
        QTRY_VERIFY(showsText(m_app->page(), QStringLiteral("Bugün henüz gün sonu raporu yok")));
        QCOMPARE(tileValue(m_app->page(), QStringLiteral("Gün Sonu Raporu")), QStringLiteral("Bekleniyor"));
        const int cocuklar = int(requests(QStringLiteral("cocuklar/list")).size());
        // Makes sure that the first load did ask for the list, so the comparison after F5 measures
        // a second request.
        QVERIFY(cocuklar > 0);
        fake().on("GET", "yoklama/list", yoklama("var"));
        fake().on("GET", "gun_sonu/get", gunSonu(true));
        // The key pressed while the focus is on the page.
        QWidget *panel = m_app->page()->findChild<QWidget *>(QStringLiteral("veliDashboardView"));
        QVERIFY(panel);
        panel->setFocus();
        QTRY_VERIFY(panel->hasFocus());
        QTest::keyClick(panel, Qt::Key_F5);
        QTRY_VERIFY(int(requests(QStringLiteral("cocuklar/list")).size()) > cocuklar);
        QTRY_COMPARE(tileValue(m_app->page(), QStringLiteral("Bugünkü Yoklama")), QStringLiteral("Geldi"));
        QTRY_COMPARE(tileValue(m_app->page(), QStringLiteral("Gün Sonu Raporu")), QStringLiteral("Paylaşıldı"));
        // Comes from "uyku": "iyi" in gunSonu(true), so the report's content was read anew and not
        // just its presence.
        QVERIFY(showsText(m_app->page(), QStringLiteral("İyi uyudu")));
    }

    // days are offsets from the Monday of the current week, and counts are the events in each of
    // four weeks. Days 0 and 6 fall in the first week, 7 in the second and 27 in the fourth,
    // giving 2, 1, 0, 1. Day 28 is the first one past the four weeks and -2 lies before them.
    void haftalar_data()
    {
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("0 6 7 27") << QList<int>{0, 6, 7, 27} << QList<int>{2, 1, 0, 1};
        QTest::newRow("28 and -2 not counted") << QList<int>{28, -2} << QList<int>{0, 0, 0, 0};
    }

    // Calls the weekly count directly with a fixed "now", so the result does not depend on the day
    // the test is run.
    void haftalar()
    {
        QFETCH(QList<int>, days);
        QFETCH(QList<int>, counts);
        const QDateTime now(QDate(2026, 12, 17), QTime(10, 0));   // a Thursday
        // Three days before Thursday 17 December is Monday the 14th, still at 10:00, as addDays
        // keeps the time of day.
        const QDateTime weekStart = now.addDays(-3);
        QList<Etkinlik> events;
        // Each event is at 10:01 on its day. Offset 6 is Sunday the 20th and offset 7 is Monday
        // the 21st, which puts the two on either side of a week's end.
        for (int d : days) events << etkinlik(weekStart.addDays(d).addSecs(60));
        const auto got = VeliDashboardController::haftalikSayim(events, now);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE((QList<int>{got[0], got[1], got[2], got[3]}), counts);
    }
};

QTEST_MAIN(tst_VeliDashboard)
#include "tst_veli_dashboard.moc"
