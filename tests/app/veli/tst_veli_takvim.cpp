// The parent's calendars against the fake backend: a month's events never show under another
// month, answers roll back and keep their own buttons busy, and the academic term.
#include "platform/reactive/di.h"
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/modules/veli/controllers/veli_takvim_controller.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/veli/veli_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("etkinlik/list.php");
const QString kKatilim = QStringLiteral("etkinlik/katilim_ver");

// Builds one event of the list reply, dated as ISO text. The empty kararlarim object means that no
// child has an answer yet, which is the state katilim expects back after a refusal.
json::object etkinlik(int id, const char *ad, QDate gun, const char *tip = "etkinlik")
{
    return json::object{{"id", id}, {"kres_id", 1}, {"ad", ad}, {"tarih", gun.toString(Qt::ISODate).toStdString()},
                        {"tip", tip}, {"ozel_gun", 0}, {"kararlarim", json::object{}}};
}

json::object ay(std::initializer_list<json::object> l)
{
    json::array a;
    for (const auto &e : l) a.push_back(e);
    return json::object{{"etkinlikler", a}};
}
} // namespace

class tst_VeliTakvim : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    VeliEtkinlikController &c() { return Di::find<VeliEtkinlikController>(); }

    QWidget *open(const QString &route)
    {
        VeliCocukSecimi::cocuklar({7});
        return m_app->openAs(QStringLiteral("veli"), route, {}, VeliCocukSecimi::aktifCocukla(7));
    }

private Q_SLOTS:
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    // Qt Test runs this after each data row, also after a failed check, so the window is gone
    // before the next init.
    void cleanup() { m_app.reset(); }

    // The next month fails: an error, not this month's events; a late answer for this month
    // never lands on the next.
    void ayDegisir_data()
    {
        QTest::addColumn<bool>("sonrakiHatali");
        QTest::newRow("sonraki ay hatalı") << true;
        QTest::newRow("geç gelen cevap") << false;
    }
    void ayDegisir()
    {
        QFETCH(bool, sonrakiHatali);
        const QDate bugun = QDate::currentDate();
        const QString buAy = bugun.toString(QStringLiteral("yyyy-MM"));
        fake().on("GET", kList, [=](const FakeBackend::Request &r) {
            // The reply is picked by the month asked for. In the failing row this month answers at
            // once; in the late row it takes 400 ms, so the next month's empty reply overtakes it.
            if (r.queryValue(QStringLiteral("ay")) == buAy)
                return R::ok(ay({etkinlik(1, "Kış şenliği", bugun)})).delayed(sonrakiHatali ? 0 : 400);
            return sonrakiHatali ? R::fail(QStringLiteral("Bağlantı yok")) : R::ok(ay({}));
        });
        QWidget *page = open(AppRoutes::veliEtkinlikTakvimi);
        // Only the failing row can wait for the event, which must be on screen for its later
        // absence to mean anything. In the late row the click has to come while this month's
        // request is still out.
        if (sonrakiHatali)
            QTRY_VERIFY(showsText(page, QStringLiteral("Kış şenliği")));
        QVERIFY(click(page, QStringLiteral("Sonraki ay")));
        QTRY_COMPARE(loadPhaseOf(page), sonrakiHatali ? QStringLiteral("loadError") : QStringLiteral("loadEmpty"));
        // Outlasts the 400 ms delay, so the late reply has arrived by the time the event is
        // checked to be absent. Without the wait the check would pass too early.
        QTest::qWait(500);
        QVERIFY(!showsText(page, QStringLiteral("Kış şenliği")));
        // addMonths shortens the day where needed: 31 January gives the last day of February, so
        // the expected text never slips into March.
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("ay")), bugun.addMonths(1).toString(QStringLiteral("yyyy-MM")));
        QTRY_VERIFY(byName(page, QStringLiteral("Bu ay")));
    }

    // An answer shows at once; a refusal puts the earlier answer back; while one event's answer
    // runs a second event's answer does not free the first one's buttons.
    void katilim()
    {
        const QDate yarin = QDate::currentDate().addDays(1);
        fake().on("GET", kList, R::ok(ay({etkinlik(1, "Gezi", yarin), etkinlik(2, "Tiyatro", yarin)})));
        fake().on("POST", kKatilim, [](const FakeBackend::Request &r) {
            const auto id = r.jsonObject().at("etkinlik_id").to_number<qint64>();
            // The second event's success arrives about 300 ms before the first one's refusal,
            // which leaves a window to look at both busy states.
            return id == 1 ? R::fail(QStringLiteral("Kontenjan dolu")).delayed(400) : R::ok().delayed(100);
        });
        QWidget *page = open(AppRoutes::veliEtkinlikTakvimi);
        QTRY_VERIFY(showsText(page, QStringLiteral("Gezi")));
        // Each flag starts as the opposite of its expected result, so a coroutine that never
        // finished would fail the checks at the end.
        bool bir = true, iki = false;
        // The lambda captures nothing and takes the controller and the result as parameters: a
        // coroutine keeps its parameters, while captures would die with the temporary lambda at
        // the end of this statement.
        c().spawn([](VeliEtkinlikController &c, bool &sonuc) -> QCoro::Task<> { sonuc = co_await c.katilimVer(7, QStringLiteral("geliyor"), 1); }(c(), bir));
        const auto cevap = [this](qint64 id) { for (const Etkinlik &e : c().etkinlikler.value()) if (e.id() == id) return e.kararlarim().value(7); return QString(); };
        QCOMPARE(cevap(1), QStringLiteral("geliyor"));   // at once
        c().spawn([](VeliEtkinlikController &c, bool &sonuc) -> QCoro::Task<> { sonuc = co_await c.katilimVer(7, QStringLiteral("gelmiyor"), 2); }(c(), iki));
        QTRY_VERIFY(!c().katilimlar.peekBusy(2));
        QVERIFY(c().katilimlar.peekBusy(1));   // the first still runs
        QTRY_VERIFY(!c().katilimlar.peekBusy(1));
        QTRY_VERIFY(toastShows(QStringLiteral("Katılım kaydedilemedi|Kontenjan dolu")));
        QCOMPARE(cevap(1), QString());               // restored: no answer
        // Event 1 is rolled back after event 2 was accepted, so this fails if the rollback
        // restores the whole earlier list instead of the one event.
        QCOMPARE(cevap(2), QStringLiteral("gelmiyor"));
        QVERIFY(!bir);
        QVERIFY(iki);
    }

    // The year turns in both directions: December 2025 steps to January 2026 and back. Both
    // methods return the month they moved to.
    void ayHareketleri()
    {
        fake().on("GET", kList, R::ok(ay({})));
        open(AppRoutes::veliEtkinlikTakvimi);
        c().ay = QDate(2025, 12, 1);
        QCOMPARE(c().sonrakiAy(), QDate(2026, 1, 1));
        QCOMPARE(c().oncekiAy(), QDate(2025, 12, 1));
        QTRY_COMPARE(requests(kList).last().queryValue(QStringLiteral("ay")), QStringLiteral("2025-12"));
    }

    void donem_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("donem");
        // The term changes on 1 August: 31 July 2026 still belongs to the term that began in 2025,
        // the next day to the one starting in 2026.
        QTest::newRow("31 Temmuz") << QDate(2026, 7, 31) << "2025-2026";
        QTest::newRow("1 Ağustos") << QDate(2026, 8, 1) << "2026-2027";
    }
    void donem()
    {
        QFETCH(QDate, gun);
        QFETCH(QString, donem);
        QCOMPARE(VeliAkademikTakvimController::donemOf(gun), donem);
    }

    // A failed first load of the term is the calendar's error, not an empty term.
    void akademikHata()
    {
        fake().on("GET", QStringLiteral("akademik_takvim/list.php"), R::fail(QStringLiteral("Sunucu hatası")));
        QWidget *page = open(AppRoutes::veliAkademikTakvim);
        QVERIFY(page);
        auto &ak = Di::find<VeliAkademikTakvimController>();
        QTRY_COMPARE(ak.durum.peekPhase(), LoadPhase::error);
        // The message must pass unchanged from the reply to the controller, then to the page.
        QCOMPARE(ak.durum.error(), QStringLiteral("Sunucu hatası"));
        QTRY_VERIFY(showsText(page, QStringLiteral("Sunucu hatası")));
        QVERIFY(byName(page, QStringLiteral("Tekrar dene")));
    }
};

QTEST_MAIN(tst_VeliTakvim)
#include "tst_veli_takvim.moc"
