// The dashboard's figures against the fake backend: which read keeps which value when another
// fails, the error (not zeros) of a first load that brought nothing, the refresh gate, and a load
// that a newer one overtakes.
#include "support/page_fixture.h"

#include "app/core/refresh/refresh_gate.h"
#include "app/core/refresh/refresh_registry.h"
#include "app/modules/kres/bindings/kres_home_binding.h"
#include "app/modules/kres/controllers/kres_dashboard_controller.h"
#include "app/modules/kres/navigation/kres_page.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;

namespace {
// The four reads behind one load. Replies are registered and requests counted under these strings,
// so they have to equal the controller's own paths.
const QString kOzet = QStringLiteral("kres/istatistik/ozet.php");
const QString kGunSonu = QStringLiteral("gun_sonu/kres_ozet");
const QString kGelisim = QStringLiteral("gelisim/tamamlanma");
const QString kUyum = QStringLiteral("kres/istatistik/uyumluluk.php");

// Only two of the summary's fields are sent. The child count varies so that a check can tell which
// answer a value came from.
boost::json::object ozetData(int cocuk) { return {{"aktif_cocuk_sayisi", cocuk}, {"bu_ay_tahsilat", 18500.5}}; }
boost::json::object uyumData(int ihlal)
{
    return {{"meb_oran", {{"ozet", {{"ihlal_sinif", ihlal}}}}}, {"denetim", {{"ozet", {{"dolmus", 1}, {"yaklasan_30", 2}}}}}};
}
} // namespace

// Each test registers its replies first and then builds a controller, because a load already
// starts with creation. Registering after make() would let that load meet the replies left by
// reset().
class tst_KresDashboard : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }

    // The controller goes into the container as well as to the caller, so the test's pointer stays
    // valid even after Di::remove. No yukle() is called here, yet the creation load is under way
    // when this returns.
    std::shared_ptr<KresDashboardController> make()
    {
        auto c = std::make_shared<KresDashboardController>();
        Di::put(c);
        return c;
    }

    static void waitIdle(KresDashboardController &c) { QTRY_VERIFY(!c.yukleniyor()); }

    // The child count goes into three of the reads and the violation count only into compliance,
    // so one call gives every block a value that can be recognised later.
    void answerAll(int cocuk, int ihlal)
    {
        fake().on("GET", kOzet, R::ok(ozetData(cocuk)));
        fake().on("GET", kGunSonu, R::ok(boost::json::object{{"toplam_cocuk", cocuk}, {"girilen", 3}, {"oran", 25.0}}));
        fake().on("GET", kGelisim, R::ok(boost::json::object{{"toplam_cocuk", cocuk}, {"raporlu", 2}}));
        fake().on("GET", kUyum, R::ok(uyumData(ihlal)));
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init() { reset(); }
    // The gate test installs a clock that refers to one of its local variables. Dropping it here,
    // also after a failed check, keeps later tests from reading a variable that is gone.
    void cleanup() { RefreshGate::setClockForTests({}); }

    void firstLoadThatFailsIsAnErrorNotZeros()
    {
        // The default reply answers any path without one of its own, so a single line makes all
        // four reads fail.
        fake().setDefaultReply(R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto c = make();
        waitIdle(*c);
        // Every block is an error without a value: nothing reads as a record of zeros.
        QCOMPARE(c->ozet.phase(), LoadPhase::error);
        QCOMPARE(c->gunSonu.phase(), LoadPhase::error);
        QCOMPARE(c->gelisim.phase(), LoadPhase::error);
        QCOMPARE(c->uyumluluk.phase(), LoadPhase::error);
        QVERIFY(!c->ozet.hasValue());
        QVERIFY(!c->gunSonu.hasValue());
        QVERIFY(!c->gelisim.hasValue());
        QVERIFY(!c->uyumluluk.hasValue());
        QCOMPARE(c->ozet.error(), QStringLiteral("Sunucu hatası"));
        // Exactly one request shows two things: the failed summary did not stop the compliance
        // read, and nothing was retried without being asked.
        QCOMPARE(fake().requests(kUyum).size(), 1);

        // The retry that succeeds clears the error.
        fake().setDefaultReply(R::ok());
        answerAll(12, 0);
        c->retry();
        waitIdle(*c);
        QTRY_COMPARE(c->ozet.phase(), LoadPhase::data);
        QCOMPARE(c->ozet.value().aktifCocukSayisi(), 12);
        QVERIFY(c->ozet.error().isEmpty());
        QCOMPARE(c->uyumluluk.phase(), LoadPhase::data);
    }

    void answerWithoutMessageGetsTheBlocksOwn()
    {
        // Status 200 with success false is still a failure. As the body has no message, the error
        // text must come from the controller's constant.
        fake().on("GET", kOzet, 200, QByteArray(R"({"success":false})"));
        auto c = make();
        waitIdle(*c);
        QCOMPARE(c->ozet.error(), QString::fromUtf8(KresDashboardController::kOzetHatasi));
    }

    void emptySummaryIsARecordOfZeros()
    {
        // The data object is present but empty, which counts as an answer: missing fields read as
        // 0 and the phase is data, not error.
        fake().on("GET", kOzet, R::ok(boost::json::object{}));
        auto c = make();
        waitIdle(*c);
        QCOMPARE(c->ozet.phase(), LoadPhase::data);
        QCOMPARE(c->ozet.value().aktifCocukSayisi(), 0);
        QCOMPARE(c->ozet.value().buAyTahsilat(), 0.0);
    }

    void failedReadKeepsItsEarlierValue_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        // The first row is a refusal by the server. The second is a success whose count is the
        // text "12": it must be rejected as a failed read, not converted to 12.
        QTest::newRow("compliance fails") << kUyum << QByteArray(R"({"success":false,"message":"x"})");
        QTest::newRow("summary count sent as text")
            << kOzet << QByteArray(R"({"success":true,"data":{"aktif_cocuk_sayisi":"12"}})");
    }

    void failedReadKeepsItsEarlierValue()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        answerAll(10, 1);
        auto c = make();
        waitIdle(*c);
        QCOMPARE(c->ozet.value().aktifCocukSayisi(), 10);
        QCOMPARE(c->uyumluluk.value().mebOran().ozet().ihlalSinif(), 1);

        fake().clear();
        answerAll(20, 3);
        // Registered after answerAll, so this reply takes the place of the good one for the path
        // under test while the other three keep answering.
        fake().on("GET", path, 200, body);
        QCoro::waitFor(c->yukle());
        QVERIFY(!c->yukleniyor());
        const bool ozetFailed = path == kOzet;
        // With the summary failing, its count stays 10 while compliance moves on to 3. With
        // compliance failing, the summary moves to 20 and compliance stays at 1.
        QCOMPARE(c->ozet.value().aktifCocukSayisi(), ozetFailed ? 10 : 20);
        QCOMPARE(c->uyumluluk.value().mebOran().ozet().ihlalSinif(), ozetFailed ? 3 : 1);
        QCOMPARE(c->gunSonu.value().toplamCocuk(), 20);
        QCOMPARE(c->gelisim.value().toplamCocuk(), 20);
        // The page had figures: a later failure keeps them on screen and only notes the message.
        const LoadPhase ozetPhase = c->ozet.phase();
        QCOMPARE(ozetPhase, LoadPhase::data);
        QCOMPARE(c->uyumluluk.phase(), LoadPhase::data);
        QCOMPARE(ozetFailed ? !c->ozet.error().isEmpty() : !c->uyumluluk.error().isEmpty(), true);
    }

    void newerLoadOwnsTheFigures()
    {
        // The first request gets 5 after 300 ms and the next gets 7 at once, so the answers arrive
        // in the reverse order of the requests.
        fake().on("GET", kOzet, R::ok(ozetData(5)).delayed(300)).times(1).then(R::ok(ozetData(7)));
        auto c = make();            // the creation load waits on the slow first answer
        QCoro::waitFor(c->yukle()); // overtakes it
        QCOMPARE(c->ozet.value().aktifCocukSayisi(), 7);
        // Longer than the 300 ms delay, so the late answer has had its chance to overwrite the 7.
        QTest::qWait(400);
        // The older answer arrived last and was dropped; the flag stays as the newer load left it.
        QCOMPARE(c->ozet.value().aktifCocukSayisi(), 7);
        QVERIFY(!c->yukleniyor());
    }

    void refreshThroughTheRegistryIsGated()
    {
        // The gate's clock counts microseconds and moves only when the test changes this variable,
        // so no real waiting is needed.
        qint64 now = 1'000'000'000;
        RefreshGate::setClockForTests([&now] { return RefreshGate::Micros(now); });
        answerAll(3, 0);
        auto c = make();
        waitIdle(*c);
        QCOMPARE(RefreshRegistry::sayfa(RefreshKey(KresPage::home)), static_cast<GorunurdeTazelenir *>(c.get()));
        // The creation load is already in this count. It does not close the gate: of the two calls
        // below, made at the same instant, the first still reads and only the second is held back.
        const int before = int(fake().requests(kOzet).size());
        QCoro::waitFor(RefreshRegistry::tazele(RefreshKey(KresPage::home)));
        QCoro::waitFor(RefreshRegistry::tazele(RefreshKey(KresPage::home)));
        QCOMPARE(int(fake().requests(kOzet).size()), before + 1);
        now += 10'000'000;
        // Ten seconds later, the second argument set to true gets a read through.
        QCoro::waitFor(RefreshRegistry::tazele(RefreshKey(KresPage::home), true));
        QCOMPARE(int(fake().requests(kOzet).size()), before + 2);
        now += 31'000'000;
        // A call without that argument reads again 31 seconds after the last one, so the gate's
        // interval may not grow beyond that.
        QCoro::waitFor(RefreshRegistry::tazele(RefreshKey(KresPage::home)));
        QCOMPARE(int(fake().requests(kOzet).size()), before + 3);

        // The test still holds the controller through c, so leaving the registry has to happen on
        // removal from the container, not in the destructor.
        Di::remove<KresDashboardController>();
        QVERIFY(!RefreshRegistry::sayfa(RefreshKey(KresPage::home)));
    }

    void bindingRebuildsTheControllerAfterRelease()
    {
        answerAll(4, 0);
        KresHomeBinding::dependencies();
        auto &first = Di::find<KresDashboardController>();
        waitIdle(first);
        QCOMPARE(first.ozet.value().aktifCocukSayisi(), 4);
        // The reference first must not be used from here on. Removal drops the instance but keeps
        // the registration, which is what lets the next find build a new controller.
        Di::remove<KresDashboardController>();
        QVERIFY(Di::isRegistered<KresDashboardController>());
        auto &second = Di::find<KresDashboardController>();
        // A fresh controller starts empty and loads again.
        QVERIFY(!second.ozet.hasValue() || second.yukleniyor());
        waitIdle(second);
        QCOMPARE(second.ozet.value().aktifCocukSayisi(), 4);
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_KresDashboard)
#include "tst_kres_dashboard.moc"
