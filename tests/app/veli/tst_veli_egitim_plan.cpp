// The parent's education plans against the fake backend: plans, opening one loads its
// activities, and a failed activity load is an error with a retry, not "no activities".
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/modules/veli/controllers/veli_egitim_plan_controller.h"
#include "app/routes/veli/veli_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// The same path strings key the stubbed replies and the requests() lookups, so a stub and the
// check on its traffic can't drift apart.
const QString kList = QStringLiteral("egitim_plan/list.php");
const QString kAkt = QStringLiteral("egitim_plan/aktivite_list.php");

// The id comes back as the plan_id query value and baslik as part of the button name the test
// clicks. aktivite_sayisi stays 2 even where the activity reply is empty, so the "no activities"
// text has to come from that reply and not from this count.
json::object plan(int id, const char *baslik)
{
    return json::object{{"id", id}, {"sinif_id", 3}, {"sinif_ad", "Papatyalar"}, {"baslik", baslik}, {"hafta_baslangic", "2026-12-14"},
                        {"hafta_bitis", "2026-12-18"}, {"tema", "Kış"}, {"durum", "aktif"}, {"aktivite_sayisi", 2}, {"uygulanan_sayisi", 1}};
}
} // namespace

// init() and cleanup() run around each data row, so a row gets its own window. A test registers
// its replies first and calls open() after, because the page's load phase is awaited straight
// away.
class tst_VeliEgitimPlan : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    QWidget *open()
    {
        VeliCocukSecimi::cocuklar({7});
        return m_app->openAs(QStringLiteral("veli"), AppRoutes::veliEgitimPlani, {}, {.push = true});
    }

private Q_SLOTS:
    // The fake backend is one shared instance, so reset() runs before the new window is built.
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    void aktiviteler_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("etkinlikler") << QByteArray(R"({"success":true,"data":{"aktiviteler":[{"id":1,"plan_id":1,"gun":"sal","etkinlik_adi":"Kar tanesi","gelisim_alani":"sanat","saat_baslangic":"09:30:00","saat_bitis":"10:15:00"}]}})")
                                     << "Kar tanesi";
        QTest::newRow("etkinlik yok") << QByteArray(R"({"success":true,"data":{"aktiviteler":[]}})") << "Bu plana henüz etkinlik girilmemiş.";
        QTest::newRow("hata") << QByteArray(R"({"success":false,"message":"Sunucu hatası"})") << "Sunucu hatası";
        // The envelope reports success but data is an array, not an object holding aktiviteler.
        // That has to surface as a read error rather than as an empty plan.
        QTest::newRow("okunamaz") << QByteArray(R"({"success":true,"data":[1,2]})") << "Etkinlikler okunamadı";
    }
    void aktiviteler()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, gorunen);
        fake().on("GET", kList, R::ok(json::object{{"planlar", json::array{plan(1, "Kış haftası")}}}));
        // The body goes out with status 200 in all four rows, so the "hata" row fails through its
        // envelope alone.
        fake().on("GET", kAkt, R::json(200, cevap));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(showsText(page, QStringLiteral("Kış haftası")));
        QVERIFY(click(page, QStringLiteral("Etkinlikler: Kış haftası")));
        QTRY_VERIFY2(showsText(page, gorunen), qPrintable(visibleTexts(page).join(QLatin1Char(';'))));
        QCOMPARE(requests(kAkt).last().queryValue(QStringLiteral("plan_id")), QStringLiteral("1"));
        // Derived from the expected text: a new error row must be added to this condition too, or
        // its retry is not exercised.
        const bool hata = gorunen == QStringLiteral("Sunucu hatası") || gorunen == QStringLiteral("Etkinlikler okunamadı");
        // The empty text may show in the "etkinlik yok" row alone. For "Kar tanesi", hata is false
        // but startsWith is false as well, so its absence is expected.
        QCOMPARE(showsText(page, QStringLiteral("Bu plana henüz etkinlik girilmemiş.")), !hata && gorunen.startsWith(QStringLiteral("Bu plana")));
        if (hata) {
            // Registering the path again changes the answer, so the empty text can appear only if
            // the retry button really sends a second request.
            fake().on("GET", kAkt, R::ok(json::object{{"aktiviteler", json::array{}}}));
            QVERIFY(click(page, QStringLiteral("Etkinlikleri tekrar yükle")));
            QTRY_VERIFY(showsText(page, QStringLiteral("Bu plana henüz etkinlik girilmemiş.")));
        }
    }

    void planYokHata_data()
    {
        QTest::addColumn<bool>("basarili");
        QTest::addColumn<QString>("faz");
        QTest::newRow("boş") << true << "loadEmpty";
        QTest::newRow("hata") << false << "loadError";
    }
    void planYokHata()
    {
        QFETCH(bool, basarili);
        QFETCH(QString, faz);
        // Both replies carry no plans; what separates loadEmpty from loadError is whether the
        // request succeeded.
        fake().on("GET", kList, basarili ? R::ok(json::object{{"planlar", json::array{}}}) : R::fail(QStringLiteral("Sunucu hatası")));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), faz);
    }
};

QTEST_MAIN(tst_VeliEgitimPlan)
#include "tst_veli_egitim_plan.moc"
