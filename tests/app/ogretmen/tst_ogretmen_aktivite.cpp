// The teacher's activity permission slips: what the form refuses, what a new activity sends
// (the fee read the Turkish way), deleting, the parents' answers, and answers that cannot be
// read ending in an error with a retry rather than on the skeletons.
#include "support/page_fixture.h"

#include "app/core/format/app_input.h"
#include "app/modules/ogretmen/controllers/ogretmen_aktivite_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QTest>

#include <cmath>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

class tst_OgretmenAktivite : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        // One activity for each kind of ownership: 7 is in the teacher's class, 8 in class 2,
        // which is not in the class list above, and 9 has no class.
        fake().on("GET", QStringLiteral("aktiviteler/list"),
                  R::ok(json::object{{"aktiviteler", json::array{
                      json::object{{"id", 7}, {"kres_id", 1}, {"sinif_id", 1}, {"ad", "Gezi"}, {"tarih", "2027-01-15"}},
                      json::object{{"id", 8}, {"kres_id", 1}, {"sinif_id", 2}, {"ad", "Başka sınıf"}, {"tarih", "2027-01-16"}},
                      json::object{{"id", 9}, {"kres_id", 1}, {"sinif_id", nullptr}, {"ad", "Tüm kreş"}, {"tarih", "2027-01-17"}}}}}));
    }

    // The last column says what is expected: an empty text means the form is accepted, "*" means
    // some message whose wording is left open, and anything else must match exactly. An invalid
    // QDate in sonOnay stands for no deadline.
    void formRefuses_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("sinif");
        QTest::addColumn<QString>("ucret");
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<QDate>("sonOnay");
        QTest::addColumn<QString>("mesaj");
        const QDate gun(2027, 1, 15);
        // The name is two spaces, so a check for an empty string alone would let it through.
        QTest::newRow("no name") << QStringLiteral("  ") << true << QString() << gun << QDate() << QStringLiteral("Aktivite adı zorunlu");
        QTest::newRow("no class") << QStringLiteral("Gezi") << false << QString() << gun << QDate() << QStringLiteral("Sınıf seçin");
        QTest::newRow("fee not a number") << QStringLiteral("Gezi") << true << QStringLiteral("on beş") << gun << QDate() << QStringLiteral("*");
        // Each comma could be a decimal separator, so "1,5,0" has no single reading and must be
        // refused, not cut down to 1,5.
        QTest::newRow("fee with two separators") << QStringLiteral("Gezi") << true << QStringLiteral("1,5,0") << gun << QDate() << QStringLiteral("*");
        // The deadline is 16 January for an activity on 15 January, one day past the limit.
        QTest::newRow("deadline after the activity") << QStringLiteral("Gezi") << true << QString() << gun << gun.addDays(1)
                                                     << QStringLiteral("Son onay tarihi aktivite tarihinden sonra olamaz");
        // The limit includes the day itself, so a deadline equal to the activity date passes. The
        // fee "1.500" must be accepted as well.
        QTest::newRow("deadline on the day") << QStringLiteral("Gezi") << true << QStringLiteral("1.500") << gun << gun << QString();
        QTest::newRow("fine") << QStringLiteral("Gezi") << true << QStringLiteral("12,5") << gun << gun.addDays(-3) << QString();
    }
    void formRefuses()
    {
        QFETCH(QString, ad);
        QFETCH(bool, sinif);
        QFETCH(QString, ucret);
        QFETCH(QDate, tarih);
        QFETCH(QDate, sonOnay);
        QFETCH(QString, mesaj);
        // The table holds plain values, so false and an invalid date are turned into empty
        // optionals here, the way formHatasi is told that no class or no deadline was chosen.
        const auto hata = OgretmenAktiviteController::formHatasi(ad, sinif ? std::optional<int>(1) : std::nullopt, ucret, tarih,
                                                                 sonOnay.isValid() ? std::optional<QDate>(sonOnay) : std::nullopt);
        if (mesaj.isEmpty())
            QVERIFY(!hata);
        else if (mesaj == QLatin1String("*"))
            QVERIFY(hata && !hata->isEmpty());
        else
            QCOMPARE(hata.value_or(QString()), mesaj);
    }

    // The dot groups thousands and the comma starts the decimals, so "1.500,50" is 1500.5. Read
    // the other way, "1.500" would be sent as 1.5.
    void newActivitySendsTheFeeInLira_data()
    {
        QTest::addColumn<QString>("ucret");
        QTest::addColumn<double>("gonderilen");
        QTest::newRow("thousands with a dot") << QStringLiteral("1.500") << 1500.0;
        QTest::newRow("decimal comma") << QStringLiteral("12,5") << 12.5;
        QTest::newRow("both") << QStringLiteral("1.500,50") << 1500.5;
    }
    void newActivitySendsTheFeeInLira()
    {
        QFETCH(QString, ucret);
        QFETCH(double, gonderilen);
        fake().on("POST", QStringLiteral("aktiviteler/kaydet"), R::ok(json::object{{"id", 20}}));
        auto c = std::make_shared<OgretmenAktiviteController>();
        Di::put(c);
        // The first list must be in before the save, so that the request count at the end can tell
        // the reload from this load.
        QTRY_VERIFY(c->aktiviteler.hasValue() && c->aktiviteler.value().size() == 3);
        // The fee text passes the form's own check first, which ties what the form accepts to what
        // is then sent.
        QVERIFY(!OgretmenAktiviteController::formHatasi(QStringLiteral("Gezi"), 1, ucret, QDate(2027, 1, 15), {}));
        OgretmenAktiviteController::Yeni y;
        y.ad = QStringLiteral("Gezi");
        y.sinifId = 1;
        y.tarih = QDate(2027, 1, 15);
        y.saat = QStringLiteral("09:05:00");
        y.sonOnay = QDate(2027, 1, 10);
        // The parsed value is taken without a further test because formHatasi has just accepted
        // the same text.
        y.ucret = AppInput::money(ucret).value;
        // waitFor keeps the event loop running until the coroutine ends, so the request has been
        // made and answered when the body is read below.
        QVERIFY(QCoro::waitFor(c->kaydet(y)));
        const auto body = requests(QStringLiteral("aktiviteler/kaydet")).last().jsonObject();
        QCOMPARE(body.at("ucret").to_number<double>(), gonderilen);
        QCOMPARE(json::value_to<std::string>(body.at("tarih")), std::string("2027-01-15"));
        QCOMPARE(json::value_to<std::string>(body.at("son_onay_tarihi")), std::string("2027-01-10"));
        QCOMPARE(json::value_to<std::string>(body.at("saat")), std::string("09:05:00"));
        // A new activity is sent without an id, and the description, never set on y, is left out
        // instead of sent empty.
        QVERIFY(!body.contains("id"));
        QVERIFY(!body.contains("aciklama"));
        // A save asks for the list again, which makes two requests with the first load. The reload
        // may still be on its way when kaydet returns, hence the retrying check.
        QTRY_COMPARE(requests(QStringLiteral("aktiviteler/list")).size(), 2);
    }

    void onlyOwnClassesCanBeDeleted()
    {
        fake().on("POST", QStringLiteral("aktiviteler/sil"), R::ok());
        auto c = std::make_shared<OgretmenAktiviteController>();
        Di::put(c);
        QTRY_VERIFY(c->aktiviteler.hasValue() && c->aktiviteler.value().size() == 3);
        // The class list arrives by a request of its own. sahibiMi is asked only once it is there,
        // since an empty list could not show class 1 as the teacher's.
        QTRY_VERIFY(!OgretmenSinifSecimController::shared().siniflarListesi().isEmpty());
        QVERIFY(c->sahibiMi(1));
        QVERIFY(!c->sahibiMi(2));
        // An activity without a class is for the whole institution and does not count as the
        // teacher's own.
        QVERIFY(!c->sahibiMi(std::nullopt));
        QVERIFY(QCoro::waitFor(c->sil(7)));
        // The deleted activity leaves the loaded list directly, from three entries to two. The
        // request count on the next line stays at 1, so unlike a save this does not fetch the list
        // again.
        QCOMPARE(c->aktiviteler.value().size(), 2);
        QCOMPARE(requests(QStringLiteral("aktiviteler/list")).size(), 1);
    }

    // The rate is onay divided by hedef: 3 of 4 gives 75. A target of 0 gives 0 instead of a
    // division by zero, and 5 of 2, which would be 250, is held at 100. The var column is false
    // where the answer has no counts at all.
    void answerRate_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<int>("yuzde");
        QTest::addColumn<bool>("var");
        QTest::newRow("3 of 4") << QByteArray(R"({"istatistikler":[{"hedef":4,"onay":3,"red":1,"bekleme":0}]})") << 75 << true;
        QTest::newRow("no target") << QByteArray(R"({"istatistikler":[{"hedef":0,"onay":0}]})") << 0 << true;
        QTest::newRow("more than asked") << QByteArray(R"({"istatistikler":[{"hedef":2,"onay":5}]})") << 100 << true;
        QTest::newRow("empty list") << QByteArray(R"({"istatistikler":[]})") << 0 << false;
        QTest::newRow("no list") << QByteArray(R"({})") << 0 << false;
    }
    void answerRate()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(int, yuzde);
        QFETCH(bool, var);
        // The body is put together as raw text so that each row reaches the parser exactly as
        // written, including the one whose data object has no list.
        fake().on("GET", QStringLiteral("aktiviteler/istatistik"), 200, QByteArray(R"({"success":true,"data":)") + cevap + "}");
        auto c = std::make_shared<OgretmenAktiviteController>();
        Di::put(c);
        QCoro::waitFor(c->istatistikYukle(7));
        // An answer without counts is a failure, never a rate of 0.
        QCOMPARE(c->istatistik.peekPhase(), var ? LoadPhase::data : LoadPhase::error);
        // The value is read only in the data phase, since the failed rows have none. onayOrani is
        // a fraction, so 0.75 is scaled and rounded to 75 before the comparison.
        if (var)
            QCOMPARE(int(std::lround(c->istatistik.value().onayOrani() * 100)), yuzde);
        QCOMPARE(requests(QStringLiteral("aktiviteler/istatistik")).last().queryValue(QStringLiteral("aktivite_id")), QStringLiteral("7"));
    }

    // An activity whose id came as text, and counts that cannot be read: the page and the
    // detail each end in the failure with "Tekrar dene", never on their skeletons, and the
    // retry shows what the mended backend sends.
    void unreadableAnswersEndInAnError()
    {
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
        // The id is passed as a JSON value so that the same activity can be sent first with the
        // text "7" and later with the number 7, leaving the type as the only difference.
        const auto aktivite = [](const json::value &id) {
            return json::object{{"aktiviteler", json::array{json::object{
                {"id", id}, {"kres_id", 1}, {"sinif_id", 1}, {"ad", "Gezi"}, {"tarih", "2027-01-15"}}}}};
        };
        fake().on("GET", QStringLiteral("aktiviteler/list"), R::ok(aktivite(json::value("7"))));
        // The list is present and not empty, but its element is a string where an object with
        // counts is expected. This differs from the missing and empty lists in answerRate.
        fake().on("GET", QStringLiteral("aktiviteler/istatistik"), R::ok(json::object{{"istatistikler", json::array{"3/4"}}}));
        auto shell = std::make_unique<Shell>(QSize(1280, 900));
        QVERIFY(shell->openAs(QStringLiteral("ogretmen"), AppRoutes::ogretmenAktivite));
        QWidget *w = shell->window.get();
        QWidget *sayfa = shell->page();
        QVERIFY(sayfa);
        QTRY_COMPARE(innermostLoadPhaseOf(sayfa), QStringLiteral("loadError"));
        QVERIFY(showsText(sayfa, QStringLiteral("Liste yüklenemedi")));
        // The activity with the unreadable id must not appear half read beside the error.
        QVERIFY(!showsText(sayfa, QStringLiteral("Gezi")));

        // The mended reply is registered before the click, because the retry sends its request
        // from there.
        fake().on("GET", QStringLiteral("aktiviteler/list"), R::ok(aktivite(json::value(7))));
        QVERIFY(click(sayfa, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(innermostLoadPhaseOf(sayfa), QStringLiteral("loadContent"));
        QTRY_VERIFY(showsText(sayfa, QStringLiteral("Gezi")));

        QVERIFY(click(sayfa, QStringLiteral("Veli kararları")));
        // The failure of the detail is looked for in the whole window, while the list was checked
        // within the page.
        QTRY_VERIFY(showsText(w, QStringLiteral("İstatistik alınamadı")));
        // No rate may be drawn while the counts are unknown, as it could be taken for a real
        // answer from the parents.
        QVERIFY(!PageFixture::findChild<QWidget>(w, QStringLiteral("onayOrani")));
        fake().on("GET", QStringLiteral("aktiviteler/istatistik"),
                  R::ok(json::object{{"istatistikler", json::array{json::object{{"hedef", 4}, {"onay", 3}, {"red", 1}}}}}));
        // Only the counts are asked for again here. With 3 of 4 approvals the text becomes "%75
        // onay", and the error has to disappear with it.
        QVERIFY(click(w, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(showsText(w, QStringLiteral("%75 onay")));
        QVERIFY(!showsText(w, QStringLiteral("İstatistik alınamadı")));
        // The window is closed before the wait, so theme clears still pending from this shell
        // finish inside this test.
        shell.reset();
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
    }
};

QTEST_MAIN(tst_OgretmenAktivite)
#include "tst_ogretmen_aktivite.moc"
