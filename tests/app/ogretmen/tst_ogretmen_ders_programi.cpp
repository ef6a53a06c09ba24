// The teacher's lesson programme against the fake backend: a lesson of the weekly template is
// added for its day (never an update of id 0), an end before the start is refused, an emptied
// description is sent empty, and a day or class no longer chosen never shows its late answer.
#include "support/page_fixture.h"

#include "app/core/ui/app_button.h"
#include "app/modules/ogretmen/controllers/ogretmen_ders_controller.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QAbstractButton>
#include <QDate>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

// Also serves as the stem for exact requests: the late-answer test appends
// "?tarih=...&sinif_id=..." to it.
const QString kList = QStringLiteral("ders/list");
const QString kKaydet = QStringLiteral("ders/kaydet");

// ISO date of today plus the given number of days: gun() is today and gun(1) is tomorrow. The page
// opens on the current day, so the lesson dates are computed from it instead of being fixed.
std::string gun(int eklenen = 0) { return QDate::currentDate().addDays(eklenen).toString(Qt::ISODate).toStdString(); }

// One lesson as the backend would list it, dated today in class 1. The order number 2 is there to
// be looked for again in a saved body.
json::object ders(int id, const char *baslik, const char *bas, const char *bit, json::object ek = {})
{
    json::object o{{"id", id}, {"kres_id", 1}, {"sinif_id", 1}, {"tarih", gun()}, {"baslangic", bas}, {"bitis", bit}, {"baslik", baslik},
                   {"aciklama", "Çember"}, {"sira", 2}};
    // operator[] inserts a missing key and overwrites a present one, so an entry of ek replaces
    // the default of the same name.
    for (auto &kv : ek) o[kv.key()] = kv.value();
    return o;
}

json::object dersler(json::array a) { return json::object{{"dersler", std::move(a)}}; }

} // namespace

class tst_OgretmenDersProgrami : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() const { return m_shell->window.get(); }

    // Opens the page signed in as a teacher. The page asks for its lists at once, so a test
    // registers its own replies before calling this.
    QWidget *ac()
    {
        m_shell = std::make_unique<Shell>(QSize(1300, 900));
        // Both are static settings of BaseAuthController, so they are shortened before openAs
        // starts a session. cleanup() later waits for the pending theme clears to run out.
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
        return m_shell->openAs(QStringLiteral("ogretmen"), AppRoutes::ogretmenDersProgrami);
    }

    // Clicks a lesson and waits for its form. QTRY_VERIFY leaves the enclosing function with a
    // bare return, which a function returning a pointer can't have, so each wait sits in its own
    // lambda. A failed wait marks the test as failed but doesn't stop this helper, hence the
    // QVERIFY(form) in the callers.
    QWidget *formuAc(QWidget *page, const QString &ders)
    {
        [&] { QTRY_VERIFY(byName(page, ders)); }();
        click(page, ders);
        QWidget *form = nullptr;
        // The pointer is looked up anew on each poll, and the null check comes before isVisible().
        [&] { QTRY_VERIFY((form = win()->findChild<QWidget *>(QStringLiteral("dersFormu"))) && form->isVisible()); }();
        return form;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // Runs before each test and each data row. The replies are defaults, two classes and a day
    // without lessons, and a test replaces one by registering the same path again.
    void init()
    {
        reset();
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}},
                                                              json::object{{"id", 3}, {"ad", "Yıldızlar"}}}}}));
        fake().on("GET", kList, R::ok(dersler({})));
        fake().on("POST", kKaydet, R::ok());
    }
    void cleanup()
    {
        if (m_shell) {
            m_shell.reset();
            // Waits for the theme clears still pending after the shell is gone, so that none of
            // them runs into the next test.
            QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        }
    }

    // A lesson of the weekly template (id 0) has no delete, and saving it adds a lesson for
    // that day: no id goes out and the toast says it was added.
    void templateLessonIsAddedForTheDay()
    {
        // Id 0 marks the template lesson. Its times carry seconds, while the form shows and sends
        // "09:00".
        fake().on("GET", kList, R::ok(dersler({ders(0, "Sabah çemberi", "09:00:00", "09:30:00")})));
        QWidget *page = ac();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Şablon")));
        QVERIFY(!byName(page, QStringLiteral("Sil")));
        QWidget *form = formuAc(page, QStringLiteral("Sabah çemberi"));
        QVERIFY(form);
        QVERIFY(!byName(form, QStringLiteral("Sil")));
        QCOMPARE(byName<QAbstractButton>(form, QStringLiteral("Başlangıç"))->text(), QStringLiteral("09:00"));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).last().jsonObject();
        // The key has to be absent altogether; an id of 0 in the body would fail here too.
        QVERIFY(!body.contains("id"));
        QCOMPARE(body.at("baslangic").as_string(), "09:00");
        QCOMPARE(body.at("tarih").as_string(), gun());
        // The order number of the template lesson travels through the form into the new lesson.
        QCOMPARE(body.at("sira").to_number<int>(), 2);
        QTRY_VERIFY(toastShows(QStringLiteral("Ders eklendi")));
        QVERIFY(!toastShows(QStringLiteral("Ders güncellendi")));
    }

    // An end before the start is refused with a message and nothing is sent; an emptied
    // description of a stored lesson is sent empty.
    void timesAndEmptiedDescription()
    {
        // Lesson 5 is already stored with its times reversed, 10:00 to 09:00, so its form is
        // invalid as soon as it opens and no time has to be picked. Lesson 6 is valid.
        fake().on("GET", kList, R::ok(dersler({ders(5, "Ters saat", "10:00", "09:00"), ders(6, "Müzik", "10:00", "10:40")})));
        QWidget *page = ac();
        QVERIFY(page);
        QWidget *form = formuAc(page, QStringLiteral("Ters saat"));
        QVERIFY(form);
        QVERIFY(showsText(form, QStringLiteral("Bitiş saati başlangıçtan önce olamaz")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Bitiş saati başlangıçtan önce olamaz")));
        // Checked once the toast is up, when the click on "Kaydet" has been handled.
        QCOMPARE(requests(kKaydet).size(), 0);
        QVERIFY(click(form, QStringLiteral("İptal")));
        QTRY_VERIFY(!form->isVisible() || !win()->findChild<QWidget *>(QStringLiteral("dersFormu")));

        form = formuAc(page, QStringLiteral("Müzik"));
        QVERIFY(form);
        byName<QPlainTextEdit>(form, QStringLiteral("Açıklama"))->setPlainText(QString());
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).last().jsonObject();
        // A stored lesson sends its id, which makes this an update, unlike the template lesson
        // above.
        QCOMPARE(body.at("id").to_number<int>(), 6);
        QCOMPARE(body.at("aciklama").as_string(), "");
        QTRY_VERIFY(toastShows(QStringLiteral("Ders güncellendi")));
    }

    // The answer for a day (or class) left behind arrives after the new one is shown and is
    // dropped.
    void lateAnswerOfAnotherChoiceIsDropped_data()
    {
        QTest::addColumn<bool>("byClass");
        QTest::newRow("next day") << false;
        QTest::newRow("other class") << true;
    }
    void lateAnswerOfAnotherChoiceIsDropped()
    {
        QFETCH(bool, byClass);
        const QString eski = kList + QStringLiteral("?tarih=") + QString::fromStdString(gun()) + QStringLiteral("&sinif_id=1");
        // Only one parameter differs from the old request: class 3 instead of 1 on the same day,
        // or tomorrow instead of today for the same class.
        const QString yeni = byClass ? kList + QStringLiteral("?tarih=") + QString::fromStdString(gun()) + QStringLiteral("&sinif_id=3")
                                     : kList + QStringLiteral("?tarih=") + QString::fromStdString(gun(1)) + QStringLiteral("&sinif_id=1");
        // The old answer is due 300 ms after its request and the new one 600 ms after a later
        // request, so the old one comes in while the page waits for the new choice.
        fake().on("GET", eski, R::ok(dersler({ders(1, "Eski seçim", "09:00", "09:40")})).delayed(300));
        fake().on("GET", yeni, R::ok(dersler({ders(2, "Yeni seçim", "09:00", "09:40")})).delayed(600));
        QWidget *page = ac();
        QVERIFY(page);
        // The first request must be out before the choice changes, otherwise there would be no
        // late answer to drop.
        QTRY_COMPARE(requests(eski).size(), 1);
        QTRY_VERIFY(byName(page, byClass ? QStringLiteral("Yıldızlar") : QStringLiteral("Sonraki gün")));
        QVERIFY(click(page, byClass ? QStringLiteral("Yıldızlar") : QStringLiteral("Sonraki gün")));
        QTRY_VERIFY(byName(page, QStringLiteral("Yeni seçim")));
        QVERIFY(!byName(page, QStringLiteral("Eski seçim")));
        // The controller is checked as well as the page: its list must hold the new lesson alone,
        // not merely hide the old one.
        const auto &c = Di::find<OgretmenDersController>(OgretmenDersController::tag);
        QCOMPARE(c.dersler.value().size(), 1);
        QCOMPARE(c.dersler.value().first().baslik(), QStringLiteral("Yeni seçim"));
    }
};

// The test class is declared in this .cpp, so its generated moc code is included below, after the
// class is complete.
QTEST_MAIN(tst_OgretmenDersProgrami)
#include "tst_ogretmen_ders_programi.moc"
