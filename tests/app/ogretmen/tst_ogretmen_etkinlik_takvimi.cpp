// The teacher's event calendar against the fake backend: an edit keeps the special-day flag,
// a holiday stays a holiday and a stored time that does not read is sent back as it was; an
// emptied description is sent empty; a month that cannot be read is an error, never the
// previous month's events; events of the institution offer no actions.
#include "support/page_fixture.h"

#include "app/modules/ogretmen/controllers/ogretmen_etkinlik_controller.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QDate>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

// Gives a month as the backend writes it, counted from today: 0 is the current month, 1 the next.
// The year rolls over with it, so one month after 2024-12 is 2025-01.
QString ayStr(int eklenen = 0)
{
    const QDate ilk(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    return ilk.addMonths(eklenen).toString(QStringLiteral("yyyy-MM"));
}

// Builds an event record with usable defaults: class 1, which is the class init() gives the
// teacher, and the 10th of the current month, so it falls in the month the page opens on. Fields
// in ek are laid over the defaults.
json::object olay(int id, const char *ad, json::object ek = {})
{
    json::object o{{"id", id}, {"kres_id", 1}, {"sinif_id", 1}, {"ad", ad}, {"aciklama", "Bahçede"},
                   {"tarih", QString(ayStr() + QStringLiteral("-10")).toStdString()}, {"saat", "14:30:00"}, {"ozel_gun", 0}, {"tip", "etkinlik"}};
    // Assigning through the key replaces a default or adds a new field, so {"tip":"tatil"} changes
    // the type and leaves the rest of the record alone.
    for (auto &kv : ek) o[kv.key()] = kv.value();
    return o;
}

} // namespace

class tst_OgretmenEtkinlikTakvimi : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() const { return m_shell->window.get(); }

    // Opens the calendar as a teacher in a new shell. The shell is a member because the page must
    // outlive this call and cleanup() has to choose when it is destroyed. The two limits are
    // static and are shortened before the session opens, which keeps the waiting in cleanup()
    // brief. The result may be null, so callers check it.
    QWidget *ac()
    {
        m_shell = std::make_unique<Shell>(QSize(1300, 900));
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
        return m_shell->openAs(QStringLiteral("ogretmen"), AppRoutes::ogretmenEtkinlikTakvimi);
    }

    // Runs a whole edit: lists the one event, opens "Düzenle" from its menu, lets duzenle change
    // the form, presses "Kaydet" and returns the JSON body that was posted. Without duzenle the
    // form is saved untouched, which shows what an edit sends back by itself. If the page or the
    // form does not appear, an empty object is returned.
    json::object kaydetVeGonderileniAl(const json::object &olayKaydi, const std::function<void(QWidget *)> &duzenle = {})
    {
        fake().on("GET", QStringLiteral("etkinlik/list.php"), R::ok(json::object{{"etkinlikler", json::array{olayKaydi}}}));
        fake().on("POST", QStringLiteral("etkinlik/kaydet.php"), R::ok());
        QWidget *page = ac();
        if (!page) return {};
        const QString menu = QStringLiteral("İşlemler: ") + QString::fromStdString(std::string(olayKaydi.at("ad").as_string()));
        // QTRY_VERIFY leaves its function with a plain return when it fails, which does not
        // compile in a function that returns a value. The lambda gives it a void function to
        // leave. The failure is recorded but this helper runs on, hence the null check on the form
        // further down.
        [&] { QTRY_VERIFY(byName(page, menu)); }();
        menuSec(page, menu, QStringLiteral("Düzenle"));
        QWidget *form = nullptr;
        // The assignment sits inside the condition because QTRY_VERIFY evaluates it again on each
        // try, so the form is looked up anew until it exists and is visible.
        [&] { QTRY_VERIFY((form = win()->findChild<QWidget *>(QStringLiteral("etkinlikFormu"))) && form->isVisible()); }();
        if (!form) return {};
        if (duzenle) duzenle(form);
        click(form, QStringLiteral("Kaydet"));
        [&] { QTRY_COMPARE(requests(QStringLiteral("etkinlik/kaydet.php")).size(), 1); }();
        return requests(QStringLiteral("etkinlik/kaydet.php")).last().jsonObject();
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // Runs before each test and each data row. The answers come after reset() and are defaults:
    // one class with id 1 and an empty month. A test that needs something else registers the same
    // path again, and the later answer counts.
    void init()
    {
        reset();
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        fake().on("GET", QStringLiteral("etkinlik/list.php"), R::ok(json::object{{"etkinlikler", json::array{}}}));
    }
    // Closing the shell can leave theme clears pending. Waiting until their count is 0 keeps one
    // from running into the next test, which opens a session of its own. Tests that opened no page
    // have nothing to wait for.
    void cleanup()
    {
        if (m_shell) {
            m_shell.reset();
            QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        }
    }

    // What an edit sends back of what it did not change.
    void editKeepsWhatItDidNotChange_data()
    {
        // ek is laid over the stored event, and sent is the expected value as JSON text, so the
        // type counts as well: 1 is a number while "tatil" keeps its quotes. The last row changes
        // nothing and expects "14:30:00", seconds included, although the form shows 14:30.
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("special-day flag") << QByteArray(R"({"ozel_gun":1})") << QStringLiteral("ozel_gun") << QByteArray("1");
        QTest::newRow("holiday") << QByteArray(R"({"tip":"tatil"})") << QStringLiteral("tip") << QByteArray(R"("tatil")");
        QTest::newRow("time that does not read") << QByteArray(R"({"saat":"sabah"})") << QStringLiteral("saat") << QByteArray(R"("sabah")");
        QTest::newRow("stored time") << QByteArray(R"({})") << QStringLiteral("saat") << QByteArray(R"("14:30:00")");
    }
    void editKeepsWhatItDidNotChange()
    {
        QFETCH(QByteArray, ek);
        QFETCH(QString, key);
        QFETCH(QByteArray, sent);
        const json::object body = kaydetVeGonderileniAl(olay(3, "Piknik", json::parse(ek.toStdString()).as_object()));
        QVERIFY(body.contains(key.toStdString()));
        QCOMPARE(QByteArray::fromStdString(json::serialize(body.at(key.toStdString()))), sent);
        // The id has to go along with the save, since it ties the body to the stored event 3.
        QCOMPARE(body.at("id").to_number<int>(), 3);
    }

    // The time is typed into the time field: a typed time goes with seconds, a stored one
    // emptied goes as null (left out, the old time would stay).
    void timeIsTypedOrCleared_data()
    {
        // "9:45" must be padded to "09:45:00". The cleared row expects the JSON literal null,
        // written without quotes, not a string with that word.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("typed with one-digit hour") << "9:45" << QByteArray(R"("09:45:00")");
        QTest::newRow("cleared") << "" << QByteArray("null");
    }
    void timeIsTypedOrCleared()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, sent);
        // The check on "14:30" proves that the stored time had reached the field before it is
        // overwritten. Without it the cleared row could pass on a field that was empty from the
        // start.
        const json::object body = kaydetVeGonderileniAl(olay(3, "Piknik"), [typed](QWidget *form) {
            QCOMPARE(fieldText(form, QStringLiteral("Saat")), QStringLiteral("14:30"));
            QVERIFY(typeText(form, QStringLiteral("Saat"), typed));
        });
        // The key is looked for first because at() throws on a missing one, and a missing time is
        // the very case this test must report.
        QVERIFY(body.contains("saat"));
        QCOMPARE(QByteArray::fromStdString(json::serialize(body.at("saat"))), sent);
    }

    // The month's events may arrive before the teacher's classes: the class's events gain their
    // actions when the classes come.
    void actionsComeWithTheClasses()
    {
        // The 400 ms delay holds the classes back, so the month's events arrive first. The event's
        // text is awaited before its actions button, which follows once class 1 is known to be the
        // teacher's.
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}).delayed(400));
        fake().on("GET", QStringLiteral("etkinlik/list.php"), R::ok(json::object{{"etkinlikler", json::array{olay(3, "Piknik")}}}));
        QWidget *page = ac();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Piknik")));
        QTRY_VERIFY(byName(page, QStringLiteral("İşlemler: Piknik")));
        QMenu *menu = openMenu(page, QStringLiteral("İşlemler: Piknik"));
        QVERIFY(menu);
        // The texts are copied before the menu closes, so the comparison does not depend on the
        // menu still existing.
        QStringList entries;
        for (QAction *a : menu->actions()) entries << a->text();
        menu->close();
        QCOMPARE(entries, (QStringList{QStringLiteral("Düzenle"), QStringLiteral("Sil")}));
    }

    // "Sil" in a class event's "İşlemler" menu asks first: "Vazgeç" sends nothing, "Sil"
    // deletes the event.
    void deleteFromTheActionsMenuAsksFirst_data()
    {
        QTest::addColumn<bool>("onay");
        QTest::newRow("vazgeç") << false;
        QTest::newRow("sil") << true;
    }
    void deleteFromTheActionsMenuAsksFirst()
    {
        QFETCH(bool, onay);
        fake().on("GET", QStringLiteral("etkinlik/list.php"), R::ok(json::object{{"etkinlikler", json::array{olay(3, "Piknik")}}}));
        fake().on("POST", QStringLiteral("etkinlik/sil.php"), R::ok());
        QWidget *page = ac();
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("İşlemler: Piknik")));
        QVERIFY(menuSec(page, QStringLiteral("İşlemler: Piknik"), QStringLiteral("Sil")));
        QTRY_VERIFY(showsText(win(), QStringLiteral("“Piknik” silinsin mi?")));
        // The click searches the whole window, as the question is not necessarily inside the page
        // widget.
        QVERIFY(click(win(), onay ? QStringLiteral("Sil") : QStringLiteral("Vazgeç")));
        if (!onay) {
            // A request that must not happen cannot be waited for, so a fixed 100 ms gives a stray
            // one time to arrive before the list is checked.
            QTest::qWait(100);
            QVERIFY(requests(QStringLiteral("etkinlik/sil.php")).isEmpty());
            return;
        }
        QTRY_COMPARE(requests(QStringLiteral("etkinlik/sil.php")).size(), 1);
        QCOMPARE(requests(QStringLiteral("etkinlik/sil.php")).first().jsonObject().at("id").to_number<int>(), 3);
    }

    void emptiedDescriptionIsSentEmpty()
    {
        const json::object body = kaydetVeGonderileniAl(olay(3, "Piknik"), [](QWidget *form) {
            byName<QPlainTextEdit>(form, QStringLiteral("Açıklama"))->setPlainText(QString());
        });
        // as_string() needs a string value, so the field has to be present and empty; null would
        // not do.
        QCOMPARE(body.at("aciklama").as_string(), "");
        QTRY_VERIFY(toastShows(QStringLiteral("Etkinlik güncellendi")));
    }

    // A month that cannot be read shows the failure with a retry, not the previous month's
    // events; the institution's events offer no actions.
    void failedMonthIsAnError()
    {
        // The answers are tied to a month by the ay parameter: the current month succeeds and the
        // next one fails. A null sinif_id makes the event one of the institution, belonging to no
        // class.
        fake().on("GET", QStringLiteral("etkinlik/list.php?ay=") + ayStr(),
                  R::ok(json::object{{"etkinlikler", json::array{olay(1, "Kurum şenliği", {{"sinif_id", nullptr}})}}}));
        fake().on("GET", QStringLiteral("etkinlik/list.php?ay=") + ayStr(1), R::fail(QStringLiteral("Sunucu hatası"), 500));
        QWidget *page = ac();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Kurum şenliği")));
        QVERIFY(!byName(page, QStringLiteral("İşlemler: Kurum şenliği")));
        QVERIFY(click(page, QStringLiteral("Sonraki ay")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Etkinlikler yüklenemedi")));
        QVERIFY(!showsText(page, QStringLiteral("Kurum şenliği")));
        // The answer for the same month is replaced before the retry, so "Kış gezisi" can only
        // appear if "Tekrar dene" really asks again for the month on view. Its date is the 5th of
        // that month.
        fake().on("GET", QStringLiteral("etkinlik/list.php?ay=") + ayStr(1),
                  R::ok(json::object{{"etkinlikler", json::array{olay(2, "Kış gezisi", {{"tarih", QString(ayStr(1) + QStringLiteral("-05")).toStdString()}})}}}));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Kış gezisi")));
    }
};

QTEST_MAIN(tst_OgretmenEtkinlikTakvimi)
#include "tst_ogretmen_etkinlik_takvimi.moc"
