// The parent's children and the active child: the stored choice, the summaries, who is told of
// a change, failed loads, logout and the next parent, and the selector; against the fake
// backend.
#include "support/page_fixture.h"

#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/widgets/veli_cocuk_secici.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/di.h"
#include "platform/storage/preferences.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;

namespace {

// Builds one row of the children's list. The surname is fixed, so the selector tests look for "Ada
// Demir" and "Can Demir"; the class name can be passed empty for a child without one.
boost::json::object cocuk(qint64 id, const char *ad, const char *sinif = "Papatyalar")
{
    return boost::json::object{{"id", id}, {"kres_id", 1}, {"sinif_id", 3}, {"sinif_ad", sinif},
                               {"ad", ad}, {"soyad", "Demir"}, {"foto_url", nullptr}, {"aktif", 1}};
}

// Keeps the order of the rows, which matters: without a usable stored pick the first child becomes
// the active one.
boost::json::object liste(std::initializer_list<boost::json::object> rows)
{
    boost::json::array a;
    for (const auto &r : rows) a.push_back(r);
    return boost::json::object{{"cocuklar", a}};
}

// Keeps the list's order, so comparing the result checks the order of the children as well as who
// is in it.
QList<qint64> ids(const QList<CocukRef> &list)
{
    QList<qint64> out;
    for (const auto &c : list) out << c->id();
    return out;
}

} // namespace

// Tests the controller of the parent's children mostly without the full application window:
// replies and the stored pick are set first, then a fresh controller is registered and its first
// load awaited. Its phase, its children and the active child are then compared with what the
// backend was asked and what Preferences holds. The tests that look for toasts or open the
// selector also create a Shell, before the controller, so that there is a window to show them in.
class tst_VeliCocuklarim : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }

    // Registers a new controller on each call, so a test calls it once and keeps the reference.
    // The first load starts without a call to yukle(), which is why replies and the stored pick
    // must be in place beforehand.
    VeliCocuklarimController &controller()
    {
        return Di::put(std::make_shared<VeliCocuklarimController>(), {.permanent = true});
    }

    // Waits until the first load has ended, whether with data, empty or with an error, then lets
    // the work that follows it run. A timeout returns from this helper alone; the calling test
    // goes on and fails at its own checks.
    void waitLoaded(VeliCocuklarimController &c)
    {
        QTRY_VERIFY(c.liste.peekPhase() != LoadPhase::loading);
        settle(4);
    }

private Q_SLOTS:
    // The session is set up once for the class, while init() resets the fixture before every row.
    void initTestCase() { initSession(); }
    void init() { reset(); }

    void aktifCocukSecimi_data()
    {
        QTest::addColumn<QVariant>("stored");     // the stored pick, or invalid
        QTest::addColumn<QList<qint64>>("list");
        QTest::addColumn<qint64>("active");       // 0: none
        QTest::newRow("no pick: the first") << QVariant() << QList<qint64>{5, 6} << qint64(5);
        QTest::newRow("stored pick") << QVariant(6) << QList<qint64>{5, 6} << qint64(6);
        QTest::newRow("stored child no longer linked") << QVariant(9) << QList<qint64>{5, 6} << qint64(5);
        QTest::newRow("no children") << QVariant(6) << QList<qint64>{} << qint64(0);
    }

    void aktifCocukSecimi()
    {
        QFETCH(QVariant, stored);
        QFETCH(QList<qint64>, list);
        QFETCH(qint64, active);
        // Written before the controller exists, because its first load already decides on the
        // active child.
        if (stored.isValid()) Preferences::setInt(QString::fromLatin1(VeliCocuklarimController::kPrefKey), stored.toInt());
        boost::json::array rows;
        for (qint64 id : list) rows.push_back(cocuk(id, id == 5 ? "Ada" : "Can"));
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(boost::json::object{{"cocuklar", rows}}));
        fake().on("GET", "cocuklar/veli_ozet", FakeBackend::Reply::ok(boost::json::object{{"ozet", boost::json::array{}}}));
        auto &c = controller();
        waitLoaded(c);
        QCOMPARE(ids(c.cocuklar.peek()), list);
        // No active child reads as 0, the value the table uses for it.
        QCOMPARE(c.aktifCocukId().value_or(0), active);
        // A fallback never writes the stored pick.
        const auto pref = Preferences::getInt(QString::fromLatin1(VeliCocuklarimController::kPrefKey));
        // With 9 stored and children 5 and 6, child 5 becomes active but 9 must still be stored;
        // with nothing stored, child 5 is active and the key must still be absent.
        QCOMPARE(pref.has_value(), stored.isValid());
        if (stored.isValid()) QCOMPARE(*pref, stored.toInt());
        // A parent without children ends in the empty phase, which is a different outcome from the
        // error phase of a failed load.
        QCOMPARE(c.liste.peekPhase(), list.isEmpty() ? LoadPhase::empty : LoadPhase::data);
    }

    void ozetlerSadeceBirdenFazlaCocukta_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("ozetRequests");
        QTest::newRow("one child") << 1 << 0;
        QTest::newRow("two children") << 2 << 1;
    }

    // Loads one or two children and counts the requests for summaries: none for one child, exactly
    // one request for two.
    void ozetlerSadeceBirdenFazlaCocukta()
    {
        QFETCH(int, count);
        QFETCH(int, ozetRequests);
        boost::json::array rows;
        for (int i = 0; i < count; ++i) rows.push_back(cocuk(10 + i, "Ada"));
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(boost::json::object{{"cocuklar", rows}}));
        // Scripted in both rows, so that for one child a missing summary means it was not asked
        // for. The reply has a single row, for child 10, even when children 10 and 11 are listed;
        // the size of 1 checked below counts summary rows, not children.
        fake().on("GET", "cocuklar/veli_ozet",
                  FakeBackend::Reply::ok(boost::json::object{{"ozet", boost::json::array{
                      boost::json::object{{"cocuk_id", 10}, {"ad", "Ada"}, {"soyad", "Demir"}, {"bugun_durum", "var"},
                                          {"odenmemis_tutar", 1500.5}, {"bekleyen_olay", 1}}}}}));
        auto &c = controller();
        waitLoaded(c);
        // For one child the expected 0 is met straight away; the settling in waitLoaded() is what
        // gives an unwanted request time to show up.
        QTRY_COMPARE(int(requests(QStringLiteral("cocuklar/veli_ozet")).size()), ozetRequests);
        if (ozetRequests) {
            QTRY_COMPARE(c.ozetler.peekPhase(), LoadPhase::data);
            QCOMPARE(int(c.ozetler.value().size()), 1);
        } else {
            QVERIFY(!c.ozetler.hasValue());
        }
    }

    void kimeHaberVerilir()
    {
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({cocuk(5, "Ada"), cocuk(6, "Can")})));
        fake().on("GET", "cocuklar/veli_ozet", FakeBackend::Reply::ok(boost::json::object{{"ozet", boost::json::array{}}}));
        auto &c = controller();
        waitLoaded(c);
        int heard = 0;
        // Listening starts after the first load, so the counter leaves out the delivery that made
        // Ada active.
        auto sub = c.aktifCocuk.listen([&heard](const CocukRef &) { ++heard; });
        // The very record that is active: nobody hears of it.
        QCoro::waitFor(c.aktifSec(c.aktifCocuk.peek()));
        // Zero also shows that listen() does not hand over the current value on subscribing.
        QCOMPARE(heard, 0);
        // The other child: heard, and stored.
        QCoro::waitFor(c.aktifSec(c.cocuklar.peek().at(1)));
        // Index 1 is Can, whose id 6 is then expected in Preferences.
        QCOMPARE(heard, 1);
        QCOMPARE(Preferences::getInt(QString::fromLatin1(VeliCocuklarimController::kPrefKey)).value_or(0), 6);
        // A forced reload with the same active child delivers new records twice (the cached
        // list, then the fresh one): heard once per delivery.
        QCoro::waitFor(c.yukle(true));
        settle(4);
        // One from the choice plus two from the reload makes 3. The id is 6 in both deliveries, so
        // listeners are told when the record is a new one, not just when the id changes.
        QCOMPARE(heard, 3);
        QCOMPARE(c.aktifCocukId().value_or(0), qint64(6));
    }

    void basarisizYukleme_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("toast");
        QTest::newRow("not forced: silent") << false << false;
        QTest::newRow("forced: toast") << true << true;
    }

    // The load the controller starts by itself fails in both rows and must stay silent. One row
    // then adds a forced load, so a toast can be put down to that call.
    void basarisizYukleme()
    {
        QFETCH(bool, forced);
        QFETCH(bool, toast);
        Shell shell;
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        auto &c = controller();
        waitLoaded(c);
        if (forced) {
            QCoro::waitFor(c.yukle(true));
            settle(4);
        }
        // A failed load is an error, never "no child".
        QCOMPARE(c.liste.peekPhase(), LoadPhase::error);
        QVERIFY(c.cocuklar.peek().isEmpty());
        QVERIFY(!c.aktifCocuk.peek());
        // Compared in both directions: the row that is not forced fails if the toast does appear.
        QCOMPARE(toastShows(QStringLiteral("Çocuk listesi yüklenemedi")), toast);
    }

    void cacheVarkenHataListeyiKorur()
    {
        Shell shell;
        // Good for one answer; the failure scripted below then meets the forced load.
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({cocuk(5, "Ada")}))).times(1);
        auto &c = controller();
        waitLoaded(c);
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::fail(QStringLiteral("Bağlantı hatası"), 500));
        QCoro::waitFor(c.yukle(true));
        settle(4);
        QCOMPARE(ids(c.cocuklar.peek()), QList<qint64>{5});
        QCOMPARE(c.liste.peekPhase(), LoadPhase::data);
        // With a list to keep, the toast carries the backend's own message; with no list at all,
        // basarisizYukleme() expects the general text that the list could not be loaded.
        QVERIFY(toastShows(QStringLiteral("Bağlantı hatası")));
    }

    // Follows one controller through two sign-ins: the first parent's pick is restored, logout
    // clears the children, the active child and the stored pick, and the second parent starts from
    // their own list.
    void cikisVeBaskaVeli()
    {
        // Picks the second child, so that the restored choice can be told from the fallback to the
        // first.
        Preferences::setInt(QString::fromLatin1(VeliCocuklarimController::kPrefKey), 6);
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({cocuk(5, "Ada"), cocuk(6, "Can")}))).times(1);
        fake().on("GET", "cocuklar/veli_ozet", FakeBackend::Reply::ok(boost::json::object{{"ozet", boost::json::array{}}}));
        QVERIFY(signIn(QStringLiteral("veli")));
        auto &c = controller();
        waitLoaded(c);
        QCOMPARE(c.aktifCocukId().value_or(0), qint64(6));
        auto &auth = Di::find<VeliAuthController>();
        // The auth controller has its own copy of the active child's id, which must follow the
        // choice and be cleared with it.
        QCOMPARE(auth.aktifCocukId.peek().value_or(0), qint64(6));

        QCoro::waitFor(auth.logout());
        // The stored key may go slightly after logout() has returned, so this is waited for.
        QTRY_VERIFY(!Preferences::contains(QString::fromLatin1(VeliCocuklarimController::kPrefKey)));
        QVERIFY(c.cocuklar.peek().isEmpty());
        QVERIFY(!c.aktifCocuk.peek());
        QVERIFY(!auth.aktifCocukId.peek());

        // The next parent: a forced load through the user subscription, the first child active.
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({cocuk(8, "Ela"), cocuk(6, "Can")})));
        // Counted before the second sign-in, since the first parent's load is already in the log.
        const int before = int(requests(QStringLiteral("cocuklar/list")).size());
        QVERIFY(signIn(QStringLiteral("veli"), 9));
        QTRY_VERIFY(int(requests(QStringLiteral("cocuklar/list")).size()) > before);
        // Child 6 is in this list too: had the first parent's pick survived the logout, 6 would be
        // active here instead of 8.
        QTRY_COMPARE(c.aktifCocukId().value_or(0), qint64(8));
    }

    void seciciTekCocuktaAcilmaz()
    {
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({cocuk(5, "Ada")})));
        Shell shell;
        auto &c = controller();
        waitLoaded(c);
        // The call can be awaited because with one child it ends after the toast; an opened
        // selector would wait for a choice that this test does not make.
        QCoro::waitFor(showVeliCocukSecici(shell.window.get()));
        QVERIFY(toastShows(QStringLiteral("Hesabınıza bağlı tek çocuk var.")));
        QVERIFY(!byName(shell.window.get(), QStringLiteral("Ada Demir")));
    }

    void seciciSecerVeKapanir()
    {
        // Can has no class name, so the "Sınıf: Papatyalar" looked for below has to come from
        // Ada's row.
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({cocuk(5, "Ada"), cocuk(6, "Can", "")})));
        fake().on("GET", "cocuklar/veli_ozet", FakeBackend::Reply::ok(boost::json::object{{"ozet", boost::json::array{}}}));
        Shell shell;
        auto &c = controller();
        waitLoaded(c);
        // Started without waiting, as the test itself has to make the choice that closes the
        // selector.
        openVeliCocukSecici(shell.window.get());
        QTRY_VERIFY(byName(shell.window.get(), QStringLiteral("Can Demir")));
        QVERIFY(showsText(shell.window.get(), QStringLiteral("Çocuğunuzu Seçin")));
        QVERIFY(showsText(shell.window.get(), QStringLiteral("Sınıf: Papatyalar")));
        QVERIFY(click(shell.window.get(), QStringLiteral("Can Demir")));
        QTRY_COMPARE(c.aktifCocukId().value_or(0), qint64(6));
        // Can's entry disappearing is the sign that the selector has closed, which may happen a
        // moment after the child has changed.
        QTRY_VERIFY(!byName(shell.window.get(), QStringLiteral("Can Demir")));
        QCOMPARE(Preferences::getInt(QString::fromLatin1(VeliCocuklarimController::kPrefKey)).value_or(0), 6);
    }

    void saglikKaydi_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("toast");
        QTest::newRow("saved") << true << QStringLiteral("Sağlık ve acil bilgileri güncellendi.");
        QTest::newRow("refused") << false << QStringLiteral("Yetkisiz");
    }

    // Sends one health record and checks the result, the toast, the body that went out and whether
    // the children's list was fetched again, which is expected after a successful save but not
    // after a refusal.
    void saglikKaydi()
    {
        QFETCH(bool, ok);
        QFETCH(QString, toast);
        Shell shell;
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(liste({cocuk(5, "Ada")})));
        fake().on("POST", "cocuklar/veli_guncelle",
                  ok ? FakeBackend::Reply::ok() : FakeBackend::Reply::fail(QStringLiteral("Yetkisiz"), 403));
        auto &c = controller();
        waitLoaded(c);
        const int before = int(requests(QStringLiteral("cocuklar/list")).size());
        const bool saved = QCoro::waitFor(c.saglikGuncelle({.cocukId = 5, .kanGrubu = QStringLiteral("A Rh+"),
                                                            .alerjiler = QString(), .kronik = QString(),
                                                            .ilaclar = QString(), .acilKisi = QStringLiteral("Ayşe"),
                                                            .acilTelefon = QStringLiteral("05321234567")}));
        QCOMPARE(saved, ok);
        // The success text is not in the scripted reply, so the app supplies it; the refusal shows
        // the backend's own message.
        QVERIFY(toastShows(toast));
        const auto sent = requests(QStringLiteral("cocuklar/veli_guncelle"));
        QCOMPARE(sent.size(), 1);
        const auto body = boost::json::parse(sent.first().body.toStdString()).as_object();
        QCOMPARE(body.at("cocuk_id").to_number<int>(), 5);
        // An allergy field left blank must still be sent, as an empty string: at() throws if the
        // key is missing, and a null would not be a string.
        QCOMPARE(QString::fromStdString(std::string(body.at("alerjiler").as_string())), QString());
        // Saved: the list is fetched again, forced.
        QCOMPARE(int(requests(QStringLiteral("cocuklar/list")).size()) > before, ok);
    }
};

QTEST_MAIN(tst_VeliCocuklarim)
#include "tst_veli_cocuklarim.moc"
