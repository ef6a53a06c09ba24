// The teacher's day-end report against the fake backend: what a save sends (cleared values
// included), that one child's values never reach another child's save, the sleep times, and
// two pages sharing one controller.
#include "support/page_fixture.h"

#include "app/modules/ogretmen/controllers/ogretmen_gun_sonu_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/views/ogretmen_gun_sonu_view.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
// QVariant must know Reply before addColumn<R> and QFETCH in failedSaveSaysWhy can carry one as a
// test column. The macro specialises a Qt template, so it stays outside the anonymous namespace.
Q_DECLARE_METATYPE(FakeBackend::Reply)
namespace json = boost::json;

namespace {

const QString kGet = QStringLiteral("gun_sonu/get");
const QString kKaydet = QStringLiteral("gun_sonu/kaydet");
const QString kToplu = QStringLiteral("gun_sonu/toplu_kaydet");

// One child as the list endpoint returns it. The class defaults to 1, the class that baslat()
// passes and init() serves, so a child of another class has to name its own, as Eda does with 2.
json::object cocuk(int id, const char *ad, int sinif = 1)
{
    return json::object{{"id", id}, {"ad", ad}, {"soyad", "Yılmaz"}, {"sinif_id", sinif}, {"kres_id", 1}};
}

// The order matters: the tests take index 1 as Ela with id 2, and expect a save with no child
// chosen to go out for Ada, id 1. The class-wide tests also count on exactly two entries.
json::object cocuklar()
{
    return json::object{{"cocuklar", json::array{cocuk(1, "Ada"), cocuk(2, "Ela")}}};
}

// A stored report wrapped under "gun_sonu"; an answer of plain {} stands for no report at all. The
// report's id is 50 above the child's, 52 for child 2, so the two ids cannot be taken for each
// other in a request body.
json::object kayit(int cocukId, json::object alanlar)
{
    json::object o{{"id", 50 + cocukId}, {"cocuk_id", cocukId}, {"tarih", "2026-12-17"}};
    // operator[] inserts or overwrites, so a field passed in alanlar wins over a base field of the
    // same key.
    for (auto &kv : alanlar)
        o[kv.key()] = kv.value();
    return json::object{{"gun_sonu", std::move(o)}};
}

} // namespace

// Tests work at two levels. Those about what the teacher sees open the real page with ac() and
// click by accessible name; those about what is sent build the controller alone with baslat() and
// set its fields directly. Both read the result back from the requests the fake backend recorded.
// Loading is asynchronous, so a test waits for formHazir() before it relies on the form's values
// or saves them.
class tst_OgretmenGunSonu : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // The page as a teacher opens it, on a wide window (the child list beside the form).
    QWidget *ac()
    {
        m_shell = std::make_unique<Shell>(QSize(1400, 900));
        // Both limits are static and stay in force for the tests that follow. The short theme
        // delay also bounds the wait in cleanup().
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
        return m_shell->openAs(QStringLiteral("ogretmen"), AppRoutes::ogretmenGunSonu);
    }

    // The class-wide apply, whatever count its label shows.
    AppActionButton *uygulaButonu(QWidget *page)
    {
        // Matches on the start of the accessible name because the count in brackets changes with
        // the class, from "(2)" to "(1)" for instance. Hidden buttons are passed over, and the
        // result is null when none is showing, so callers look the button up again instead of
        // keeping the pointer.
        for (auto *b : page->findChildren<AppActionButton *>()) {
            if (b->accessibleName().startsWith(QStringLiteral("Bu değerleri tüm sınıfa uygula")) && b->isVisibleTo(page->window()))
                return b;
        }
        return nullptr;
    }

    // The controller without its page, for class 1 and optionally a given child. It is registered
    // under the tag the view would compute, so lookups through Di reach this same object, and the
    // returned pointer keeps it alive for the test.
    std::shared_ptr<OgretmenGunSonuController> baslat(std::optional<int> cocukArg = {})
    {
        auto c = std::make_shared<OgretmenGunSonuController>(cocukArg, std::optional<int>(1));
        Di::put(c, {.tag = OgretmenGunSonuView::tagOf(cocukArg)});
        return c;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        // QTest runs init() before each data row as well as each plain test. The reset comes first
        // so that the default answers below are in place when the test starts; a test that needs
        // others registers them again for the same path, and the later one counts.
        reset();
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        fake().on("GET", QStringLiteral("cocuklar/list"), R::ok(cocuklar()));
    }
    void cleanup()
    {
        // Tests that used baslat() have no m_shell and skip this. Otherwise the shell goes first,
        // and the wait lets theme clears still pending run out before the next test opens a shell
        // of its own.
        if (m_shell) {
            m_shell.reset();
            QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        }
    }

    // The children list while it loads shows progress, and a failed load shows the failure with
    // a retry that loads it again; neither reads as an empty class.
    void childrenLoadShowsProgressThenFailureWithRetry()
    {
        fake().on("GET", kGet, R::ok(json::object{}));
        // The 300 ms delay holds the panel in its loading phase long enough for the skeleton to be
        // seen before the failure arrives.
        fake().on("GET", QStringLiteral("cocuklar/list"), R::fail(QStringLiteral("Sunucu hatası"), 500).delayed(300));
        QWidget *page = ac();
        QVERIFY(page);
        auto *panel = PageFixture::findChild<QWidget>(page, QStringLiteral("gunSonuCocuklari"));
        QVERIFY(panel);
        QTRY_COMPARE(loadPhaseOf(panel), QStringLiteral("loadSkeleton"));
        QVERIFY(!showsText(page, QStringLiteral("Henüz çocuk yok")));
        QTRY_COMPARE(loadPhaseOf(panel), QStringLiteral("loadError"));
        QVERIFY(showsText(panel, QStringLiteral("Sunucu hatası")));
        QVERIFY(!showsText(page, QStringLiteral("Henüz çocuk yok")));
        // The good answer has to replace the failing one before the retry is clicked, or the
        // second load would fail as well.
        fake().on("GET", QStringLiteral("cocuklar/list"), R::ok(cocuklar()));
        QVERIFY(click(panel, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(panel), QStringLiteral("loadContent"));
        QVERIFY(showsText(panel, QStringLiteral("Ela Yılmaz")));
    }

    // After a class change the apply waits for the new class's children: it never sends the
    // previous class's children (or its count) under the new class.
    void classWideApplyWaitsForTheNewClassChildren()
    {
        // Replaces the single class from init(), since the switch needs a second class to click.
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}},
                                                              json::object{{"id", 2}, {"ad", "Kelebekler"}}}}}));
        fake().on("GET", QStringLiteral("cocuklar/list?sinif_id=1"), R::ok(cocuklar()));
        // The 400 ms delay opens the window this test is about: the class is already changed while
        // its list is still on the way. One child here against two in class 1 makes a stale count
        // or a stale child visible.
        fake().on("GET", QStringLiteral("cocuklar/list?sinif_id=2"),
                  R::ok(json::object{{"cocuklar", json::array{cocuk(21, "Eda", 2)}}}).delayed(400));
        fake().on("GET", kGet, R::ok(json::object{}));
        fake().on("POST", kToplu, R::ok(json::object{}));
        QWidget *page = ac();
        QVERIFY(page);
        QTRY_VERIFY(uygulaButonu(page) && uygulaButonu(page)->accessibleName().endsWith(QStringLiteral("(2)")));
        QVERIFY(uygulaButonu(page)->isEnabled());
        QVERIFY(click(page, QStringLiteral("Kelebekler")));
        // Disabled while the list of class 2 is pending; the next line waits until the name ends
        // in "(1)" and the button is enabled again.
        QTRY_VERIFY(!uygulaButonu(page)->isEnabled());
        QTRY_VERIFY(uygulaButonu(page)->accessibleName().endsWith(QStringLiteral("(1)")) && uygulaButonu(page)->isEnabled());
        auto &c = Di::find<OgretmenGunSonuController>(OgretmenGunSonuView::tagOf(std::nullopt));
        QTRY_VERIFY(c.formHazir());
        // A value has to be chosen first, because an apply with nothing chosen is refused without
        // a request.
        QTRY_VERIFY(click(page, QStringLiteral("Ruh Hali: Sakin")));
        QVERIFY(click(page, uygulaButonu(page)->accessibleName()));
        AppButton *ok = nullptr;
        // The apply asks for confirmation, so nothing is posted until this button is clicked. The
        // dialog hangs under the shell's window and not under the page, and may appear a little
        // later, hence the retried lookup.
        QTRY_VERIFY((ok = m_shell->window->findChild<AppButton *>(QStringLiteral("confirmOk"))));
        ok->click();
        QTRY_COMPARE(requests(kToplu).size(), 1);
        const auto body = requests(kToplu).last().jsonObject();
        QCOMPARE(body.at("sinif_id").to_number<int>(), 2);
        const auto &kayitlar = body.at("kayitlar").as_array();
        QCOMPARE(kayitlar.size(), std::size_t(1));
        QCOMPARE(kayitlar.front().as_object().at("cocuk_id").to_number<int>(), 21);
    }

    // A failed save says that it failed, also when the answer carries no message; an answer
    // cut short says so instead of blaming the connection.
    void failedSaveSaysWhy_data()
    {
        QTest::addColumn<R>("answer");
        QTest::addColumn<QString>("toast");
        const QString fallback = QStringLiteral("Gün sonu raporu kaydedilemedi");
        const QByteArray envelope = R"({"success":true,"message":"Kaydedildi","data":{}})";
        // Each row pairs an answer with the toast it must lead to. The null message, the blank
        // one, the empty 500 and the HTML 502 have no usable text and share the fallback; a real
        // message is shown as it is.
        QTest::newRow("no message") << R::fail(QString()) << fallback;
        QTest::newRow("blank message") << R::fail(QStringLiteral("  ")) << fallback;
        QTest::newRow("server error without a body") << R::json(500, QByteArray()) << fallback;
        QTest::newRow("not JSON") << R::bytes("<html>Bad Gateway</html>", "text/html", 502) << fallback;
        QTest::newRow("the server's message") << R::fail(QStringLiteral("Rapor kilitli")) << QStringLiteral("Rapor kilitli");
        // The envelope has 49 bytes, so cutShort gets 24, which falls inside the "message" key.
        // The status is 200 and the start reads like a success, so the missing rest is what must
        // turn it into a failure.
        QTest::newRow("cut short") << R::json(200, envelope).cutShort(envelope.size() / 2)
                                   << QStringLiteral("Sunucunun yanıtı eksik geldi");
    }

    void failedSaveSaysWhy()
    {
        QFETCH(R, answer);
        QFETCH(QString, toast);
        fake().on("GET", kGet, R::ok(json::object{}));
        fake().on("POST", kKaydet, answer);
        QWidget *page = ac();
        QVERIFY(page);
        auto &c = Di::find<OgretmenGunSonuController>(OgretmenGunSonuView::tagOf(std::nullopt));
        QTRY_VERIFY(c.formHazir());
        QTRY_VERIFY(click(page, QStringLiteral("Ruh Hali: Sakin")));
        QVERIFY(click(page, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        QTRY_VERIFY(toastShows(toast));
        QVERIFY(!toastShows(QStringLiteral("İnternet bağlantısı yok")));
        // The choice survives the failed save, so the teacher can press save again without filling
        // in the form anew.
        QCOMPARE(c.mood.peek(), std::optional<MoodSonuc>(MoodSonuc::sakin));
    }

    // A value the stored report had and the teacher cleared is sent as null, so the backend
    // clears it too; untouched values go as they are.
    void clearedValuesAreSentAsCleared_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("meal") << QStringLiteral("kahvalti");
        QTest::newRow("sleep") << QStringLiteral("uyku");
        QTest::newRow("sleep start") << QStringLiteral("uyku_baslangic");
        QTest::newRow("nappy") << QStringLiteral("bez");
        QTest::newRow("toilet") << QStringLiteral("tuvalet");
        QTest::newRow("mood") << QStringLiteral("mood");
        QTest::newRow("feeding note emptied") << QStringLiteral("mama_not");
        QTest::newRow("general note emptied") << QStringLiteral("genel_not");
    }
    void clearedValuesAreSentAsCleared()
    {
        QFETCH(QString, key);
        // The stored report sets all eight fields that the rows clear, so whichever one a row
        // picks, there is a stored value to clear.
        fake().on("GET", kGet, R::ok(kayit(1, {{"kahvalti", "yedi"}, {"uyku", "az"}, {"uyku_baslangic", "13:05:00"},
                                               {"bez", "kuru"}, {"tuvalet", "yapti"}, {"mood", "mutlu"},
                                               {"mama_not", "180ml"}, {"genel_not", "Neşeli"}})));
        fake().on("POST", kKaydet, R::ok());
        auto c = baslat();
        QTRY_VERIFY(c->formHazir());
        // The backend stores seconds and the form keeps hours and minutes: "13:05:00" is loaded as
        // "13:05".
        QCOMPARE(c->uykuBaslangic.peek(), std::optional<QString>(QStringLiteral("13:05")));
        // One of these conditions holds per row, so a single field is cleared. Notes have no unset
        // state here: spaces alone in one row and an empty string in the other both have to count
        // as cleared.
        if (key == QLatin1String("kahvalti")) c->kahvalti = std::nullopt;
        if (key == QLatin1String("uyku")) c->uyku = std::nullopt;
        if (key == QLatin1String("uyku_baslangic")) c->uykuBaslangic = std::nullopt;
        if (key == QLatin1String("bez")) c->bez = std::nullopt;
        if (key == QLatin1String("tuvalet")) c->tuvalet = std::nullopt;
        if (key == QLatin1String("mood")) c->mood = std::nullopt;
        if (key == QLatin1String("mama_not")) c->mamaNot = QStringLiteral("   ");
        if (key == QLatin1String("genel_not")) c->genelNot = QString();
        QVERIFY(QCoro::waitFor(c->kaydet()));
        const auto body = requests(kKaydet).last().jsonObject();
        const std::string k = key.toStdString();
        // The key must be present and null. Were it left out, the backend could not tell a cleared
        // value from one that was not touched.
        QVERIFY(body.contains(k));
        QVERIFY(body.at(k).is_null());
        // Everything else goes as it was.
        for (const char *other : {"kahvalti", "uyku", "bez", "tuvalet", "mood"}) {
            // Checks the choice fields except the one just cleared; in the rows for the sleep
            // start and the notes that is all five. The field's name is the failure message.
            if (k != other)
                QVERIFY2(body.contains(other) && body.at(other).is_string(), other);
        }
    }

    // With no stored report, unset values are simply left out.
    void withoutStoredReportOnlySetValuesGo()
    {
        fake().on("GET", kGet, R::ok(json::object{}));
        fake().on("POST", kKaydet, R::ok());
        auto c = baslat();
        QTRY_VERIFY(c->formHazir());
        c->uyku = UykuSonuc::az;
        c->genelNot = QStringLiteral("   ");
        QVERIFY(QCoro::waitFor(c->kaydet()));
        const auto body = requests(kKaydet).last().jsonObject();
        // The exact size shows that neither the blank note nor an unset field went along, not even
        // as null. Null is for values the stored report had, as in clearedValuesAreSentAsCleared.
        QCOMPARE(body.size(), std::size_t(3));
        QCOMPARE(json::value_to<std::string>(body.at("uyku")), std::string("az"));
        QCOMPARE(body.at("cocuk_id").to_number<int>(), 1);
    }

    // The record of a newly chosen child that cannot be loaded never leaves the previous
    // child's values on the form, and nothing can be saved until it is known.
    void failedLoadForAnotherChildNeverSavesTheFirstChildsValues()
    {
        // Answers keyed by the query string let one child's report load while the other's fails.
        fake().on("GET", kGet + QStringLiteral("?cocuk_id=1"), R::ok(kayit(1, {{"kahvalti", "yedi"}, {"genel_not", "Ada'nın notu"}})));
        fake().on("GET", kGet + QStringLiteral("?cocuk_id=2"), R::fail(QStringLiteral("Sunucu hatası"), 500));
        fake().on("POST", kKaydet, R::ok());
        auto c = baslat();
        QTRY_VERIFY(c->formHazir());
        QCOMPARE(c->genelNot.peek(), QStringLiteral("Ada'nın notu"));
        const CocukModel ela = c->cocuklar.value().at(1);
        // waitFor returns once the change has run to its end, so the failed load is already on the
        // form when the checks below read it.
        QCoro::waitFor(c->secilenDegisti(ela));
        QVERIFY(!c->formHazir());
        QCOMPARE(c->mevcut.peekPhase(), LoadPhase::error);
        QCOMPARE(c->genelNot.peek(), QString());
        QCOMPARE(c->kahvalti.peek(), std::nullopt);
        // The refusal comes before the network: the save returns false and no request is recorded.
        QVERIFY(!QCoro::waitFor(c->kaydet()));
        QCOMPARE(requests(kKaydet).size(), 0);
    }

    // An answer for the child chosen before lands after the newer child's answer: dropped.
    void lateAnswerForAnEarlierChildIsDropped()
    {
        fake().on("GET", kGet + QStringLiteral("?cocuk_id=1"), R::ok(kayit(1, {{"mood", "yorgun"}})).delayed(400));
        fake().on("GET", kGet + QStringLiteral("?cocuk_id=2"), R::ok(kayit(2, {{"mood", "mutlu"}})));
        auto c = baslat();
        // Waits for the list and not for formHazir(), because the report of the child selected at
        // first is still held back for 400 ms, and Ela has to be chosen in that time.
        QTRY_VERIFY(c->cocuklar.hasValue() && c->cocuklar.value().size() == 2);
        const CocukModel ela = c->cocuklar.value().at(1);
        QCoro::waitFor(c->secilenDegisti(ela));
        QCOMPARE(c->mood.peek(), std::optional<MoodSonuc>(MoodSonuc::mutlu));
        // 600 ms outlasts the 400 ms delay, so Ada's "yorgun" has arrived by now. If it were
        // applied, the mood below would no longer be mutlu.
        QTest::qWait(600);
        QCOMPARE(c->secilen.peek()->id(), qint64(2));
        QCOMPARE(c->mood.peek(), std::optional<MoodSonuc>(MoodSonuc::mutlu));
    }

    // The sleep start is typed as it reads and Enter applies it; a time that cannot be taken
    // says why under the field and the dialog stays.
    void sleepStartIsTypedAndEnterApplies_data()
    {
        // The entries are typed one after another into the same dialog. The last one must be
        // accepted, and those before it must be refused with mesaj.
        QTest::addColumn<QStringList>("girilen");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("as it reads") << QStringList{QStringLiteral("14:30")} << QString();
        QTest::newRow("no hour 25") << QStringList{QStringLiteral("25:30"), QStringLiteral("14:30")} << QStringLiteral("Böyle bir saat yok");
        // "1430" without a colon is accepted and has to read 14:30 afterwards, while "ogle" is
        // refused for its form, with another message than the impossible hour in the row above.
        QTest::newRow("not a time") << QStringList{QStringLiteral("ogle"), QStringLiteral("1430")}
                                    << QStringLiteral("Saati SS:dd biçiminde girin (ör. 14:30)");
    }
    void sleepStartIsTypedAndEnterApplies()
    {
        QFETCH(QStringList, girilen);
        QFETCH(QString, mesaj);
        fake().on("GET", kGet, R::ok(json::object{}));
        fake().on("POST", kKaydet, R::ok());
        QWidget *page = ac();
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Uyku başlangıcı")) && byName(page, QStringLiteral("Uyku başlangıcı"))->isEnabled());
        QVERIFY(click(page, QStringLiteral("Uyku başlangıcı")));
        QLineEdit *alan = nullptr;
        QTRY_VERIFY((alan = byName<QLineEdit>(m_shell->window.get(), QStringLiteral("Saat"))));
        // The dialog has to put the focus into the field by itself, so the teacher can type at
        // once.
        QTRY_COMPARE(QApplication::focusWidget(), alan);
        for (const QString &metin : girilen) {
            // What is shown is selected: the typed time takes its place.
            if (metin != girilen.first()) alan->selectAll();
            QTest::keyClicks(alan, metin);
            QTest::keyClick(alan, Qt::Key_Return);
            // Entries are compared by value, which works because no row repeats one. After a
            // refused entry the field must still be there with its message; after the last one the
            // dialog closes.
            if (metin != girilen.last()) {
                auto *saat = m_shell->window->findChild<AppFormTextField *>(QStringLiteral("saatSecici"));
                QVERIFY(saat);
                QCOMPARE(saat->errorText().value_or(QString()), mesaj);
            }
        }
        QTRY_VERIFY(!byName<QLineEdit>(m_shell->window.get(), QStringLiteral("Saat")));
        QTRY_VERIFY(showsText(page, QStringLiteral("14:30")));
        QVERIFY(click(page, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        QCOMPARE(requests(kKaydet).last().jsonObject().at("uyku_baslangic").as_string(), "14:30");
    }

    // Equal times are allowed, and an end before the start is refused: 14:00 to 13:30 is not
    // saved, 13:00 to 13:00 is. The expectation holds for the single save and the class-wide apply
    // alike.
    void sleepEndMayNotLieBeforeItsStart_data()
    {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<bool>("saved");
        QTest::newRow("end before start") << QStringLiteral("14:00") << QStringLiteral("13:30") << false;
        QTest::newRow("same minute") << QStringLiteral("13:00") << QStringLiteral("13:00") << true;
        QTest::newRow("in order") << QStringLiteral("13:05") << QStringLiteral("14:40") << true;
    }
    void sleepEndMayNotLieBeforeItsStart()
    {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(bool, saved);
        fake().on("GET", kGet, R::ok(json::object{}));
        fake().on("POST", kKaydet, R::ok());
        fake().on("POST", kToplu, R::ok(json::object{{"kayit_sayisi", 2}}));
        auto c = baslat();
        QTRY_VERIFY(c->formHazir());
        c->uykuBaslangic = bas;
        c->uykuBitis = bit;
        QCOMPARE(QCoro::waitFor(c->kaydet()), saved);
        // A save reloads the (empty) stored report: the times are chosen again.
        c->uykuBaslangic = bas;
        c->uykuBitis = bit;
        QCOMPARE(QCoro::waitFor(c->tumSinifaUygula()), saved);
        // A refused pair leaves both counts at 0, so the check runs before anything is sent; an
        // accepted pair gives one request to each endpoint.
        QCOMPARE(requests(kKaydet).size(), saved ? 1 : 0);
        QCOMPARE(requests(kToplu).size(), saved ? 1 : 0);
    }

    // The general note belongs to one child, so the class-wide apply leaves it out although it is
    // filled in. The local Shell gives the toast a window to appear in.
    void classWideApplySendsSharedValuesOnly()
    {
        fake().on("GET", kGet, R::ok(json::object{}));
        fake().on("POST", kToplu, R::ok(json::object{}));
        Shell shell;
        auto c = baslat();
        QTRY_VERIFY(c->formHazir());
        QVERIFY(!QCoro::waitFor(c->tumSinifaUygula()));   // nothing chosen yet
        QCOMPARE(requests(kToplu).size(), 0);
        c->mood = MoodSonuc::sakin;
        c->genelNot = QStringLiteral("Her çocuğa özel");
        QVERIFY(QCoro::waitFor(c->tumSinifaUygula()));
        const auto body = requests(kToplu).last().jsonObject();
        const auto &kayitlar = body.at("kayitlar").as_array();
        QCOMPARE(kayitlar.size(), std::size_t(2));
        for (const auto &k : kayitlar) {
            // Two keys per child, cocuk_id and mood; a third would mean that the note slipped in.
            QCOMPARE(k.as_object().size(), std::size_t(2));
            QCOMPARE(json::value_to<std::string>(k.as_object().at("mood")), std::string("sakin"));
        }
        // The fake answer carries no count, so the 2 has to come from the children that were sent.
        QVERIFY(toastShows(QStringLiteral("2 çocuğa uygulandı")));
    }

    // Two pages without a child share the controller tagged "kok"; closing one leaves the
    // other with a live controller, and the last one takes it away.
    void pagesSharingTheRootTagKeepTheirController()
    {
        fake().on("GET", kGet, R::ok(json::object{}));
        Shell shell;
        auto *a = new OgretmenGunSonuView;
        auto *b = new OgretmenGunSonuView;
        QCOMPARE(a->tag(), QStringLiteral("gun_sonu_kok"));
        QCOMPARE(&a->controller(), &b->controller());
        // The plain pointer stays valid past the deletion of a, because b still uses the
        // controller. After b is deleted it must not be touched, so the last check asks Di by tag.
        OgretmenGunSonuController *shared = &b->controller();
        delete a;
        QVERIFY(Di::isRegistered<OgretmenGunSonuController>(QStringLiteral("gun_sonu_kok")));
        QVERIFY(!shared->isClosed());
        QTRY_VERIFY(shared->formHazir());
        delete b;
        QVERIFY(!Di::isRegistered<OgretmenGunSonuController>(QStringLiteral("gun_sonu_kok")));
    }

    // Only the calendar date may count. 23:59 is today although it mostly lies ahead, and
    // yesterday noon is not, although a run at 09:00 is just 21 hours past it; a 24-hour
    // difference would get that row wrong.
    void dayIsTodayByDateAlone_data()
    {
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<bool>("today");
        const QDate d = QDate::currentDate();
        QTest::newRow("midnight") << QDateTime(d, QTime(0, 0)) << true;
        QTest::newRow("23:59") << QDateTime(d, QTime(23, 59)) << true;
        QTest::newRow("yesterday") << QDateTime(d.addDays(-1), QTime(12, 0)) << false;
    }
    // Stepping the day from the keyboard keeps the focus on the step button, so a second press
    // goes on stepping (the strip is moved to the day, not built again).
    void steppingTheDayKeepsTheFocus()
    {
        QWidget *page = ac();
        QVERIFY(page);
        // Without an active window QApplication::focusWidget() stays null and the focus checks
        // could not pass.
        QApplication::setActiveWindow(page->window());
        auto *geri = PageFixture::byName<QAbstractButton>(page, QStringLiteral("Önceki gün"));
        QVERIFY(geri);
        geri->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), geri);
        const QDate bugun = QDate::currentDate();
        QTest::keyClick(geri, Qt::Key_Return);
        m_shell->settle();
        QCOMPARE(QApplication::focusWidget(), geri);
        // The second press goes to the same button object as the first, so both steps depend on
        // the strip keeping it.
        QTest::keyClick(geri, Qt::Key_Return);
        m_shell->settle();
        QCOMPARE(QApplication::focusWidget(), geri);
        // Two presses, two days back. The empty argument gives the tag of the page opened without
        // a child, which is how ac() opens it.
        QTRY_COMPARE(Di::findShared<OgretmenGunSonuController>(OgretmenGunSonuView::tagOf({}))->tarih.peek().date(), bugun.addDays(-2));
    }

    void dayIsTodayByDateAlone()
    {
        QFETCH(QDateTime, t);
        QFETCH(bool, today);
        QCOMPARE(OgretmenGunSonuController::_isToday(t), today);
    }
};

// Supplies main() with the application object. The .moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_OgretmenGunSonu)
#include "tst_ogretmen_gun_sonu.moc"
