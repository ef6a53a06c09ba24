// The teacher's academic calendar against the fake backend: only entries of the own classes
// can be edited, an entry that ends before it starts is refused, and a description or end
// date removed on an edit is sent empty so the stored one goes.
#include "support/page_fixture.h"

#include "app/modules/ogretmen/controllers/ogretmen_akademik_takvim_controller.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

// Gives the ISO text of a day counted from the machine's current date, so bugun(2) is the day
// after tomorrow and bugun(-3) lies three days back. The entries therefore stay around today
// whenever the suite runs.
std::string bugun(int eklenen = 0) { return QDate::currentDate().addDays(eklenen).toString(Qt::ISODate).toStdString(); }

// Builds an all-day entry of class 1 that starts today and ends two days later. Whatever a test
// puts in ek is laid over these defaults, so a test names only the fields it is about.
json::object olay(int id, const char *baslik, json::object ek = {})
{
    json::object o{{"id", id}, {"kres_id", 1}, {"baslik", baslik}, {"aciklama", "Veliler davetli"}, {"baslangic", bugun()},
                   {"bitis", bugun(2)}, {"tip", "gezi"}, {"tum_gun", 1}, {"sinif_id", 1}};
    // Indexing by key replaces a default or adds a new field. A nullptr given for "sinif_id" thus
    // overwrites the 1 with a JSON null instead of dropping the key.
    for (auto &kv : ek) o[kv.key()] = kv.value();
    return o;
}

} // namespace

class tst_OgretmenAkademikTakvim : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() const { return m_shell->window.get(); }

    // Serves the given entry beside entry 9, which has no class, opens the calendar, clicks the
    // edit button and returns the form. The result is null when the page, the button or the form
    // does not appear, so callers check it before use. The replies are registered before the page
    // opens because it loads them on its own.
    QWidget *formuAc(const json::object &kayit)
    {
        fake().on("GET", QStringLiteral("akademik_takvim/list.php"),
                  R::ok(json::object{{"olaylar", json::array{kayit, olay(9, "Kurum tatili", {{"sinif_id", nullptr}, {"tip", "tatil"}})}}}));
        // The shell is a member because the returned form belongs to its window and must outlive
        // this helper.
        m_shell = std::make_unique<Shell>(QSize(1300, 900));
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
        QWidget *page = m_shell->openAs(QStringLiteral("ogretmen"), AppRoutes::ogretmenAkademikTakvim);
        if (!page) return nullptr;
        QWidget *duzenle = nullptr;
        // On failure QTRY_VERIFY runs a bare return, which would not compile in a function that
        // returns a pointer. The lambda takes that return, the failure is still recorded, and the
        // null check below ends the helper.
        [&] { QTRY_VERIFY((duzenle = page->findChild<QWidget *>(QStringLiteral("olayDuzenle"))) && duzenle->isVisible()); }();
        if (!duzenle) return nullptr;
        // Only the class entry can be edited, never the institution's.
        int n = 0;
        // Both entries came in the same reply, so a count of 2 would mean that entry 9 is offered
        // for editing as well.
        for (QWidget *w : page->findChildren<QWidget *>(QStringLiteral("olayDuzenle")))
            if (w->isVisibleTo(win())) ++n;
        [&] { QCOMPARE(n, 1); }();
        QTest::mouseClick(duzenle, Qt::LeftButton);
        QWidget *form = nullptr;
        // The form is searched from the window, not from the page, so it is found wherever in the
        // window it opens.
        [&] { QTRY_VERIFY((form = win()->findChild<QWidget *>(QStringLiteral("takvimFormu"))) && form->isVisible()); }();
        return form;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        // The backend would accept any save, so a refusal seen in a test can only come from the
        // form.
        fake().on("POST", QStringLiteral("akademik_takvim/kaydet.php"), R::ok());
    }
    void cleanup()
    {
        // The term rows open no shell and have nothing to wait for. After a page test the shell
        // goes first, then the pending theme clears must reach zero so that none runs into the
        // next test.
        if (m_shell) {
            m_shell.reset();
            QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        }
    }

    void endBeforeStartIsRefused()
    {
        // The entry starts today and ends three days earlier, so the form is already invalid when
        // it opens and Kaydet is enough to trigger the check.
        QWidget *form = formuAc(olay(4, "Ters gezi", {{"bitis", bugun(-3)}}));
        QVERIFY(form);
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz")));
        // Counted after the toast has appeared, when the click has been handled. Zero requests
        // show that the check stands before the save.
        QCOMPARE(requests(QStringLiteral("akademik_takvim/kaydet.php")).size(), 0);
    }

    void removedDescriptionAndEndAreSentEmpty()
    {
        QWidget *form = formuAc(olay(4, "Müze gezisi"));
        QVERIFY(form);
        byName<QPlainTextEdit>(form, QStringLiteral("Açıklama"))->setPlainText(QString());
        QVERIFY(click(form, QStringLiteral("Bitişi temizle")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("akademik_takvim/kaydet.php")).size(), 1);
        const json::object body = requests(QStringLiteral("akademik_takvim/kaydet.php")).last().jsonObject();
        QCOMPARE(body.at("id").to_number<int>(), 4);
        // at() throws when the key is absent, so this line and the next tell an empty string from
        // a field left out.
        QCOMPARE(body.at("aciklama").as_string(), "");
        QCOMPARE(body.at("bitis").as_string(), "");
        QCOMPARE(body.at("sinif_id").to_number<int>(), 1);
        QCOMPARE(body.at("donem_yili").as_string(), OgretmenAkademikTakvimController::donemOf(QDate::currentDate()).toStdString());
        // The entry lasts all day and came without a start time, so that key is left out, not sent
        // empty like the two removed fields.
        QVERIFY(!body.contains("baslangic_saati"));
        QTRY_VERIFY(toastShows(QStringLiteral("Olay güncellendi")));
    }

    // The term changes on the first of August: 31 July 2026 still belongs to 2025-2026, and one
    // day later it is 2026-2027.
    void termOfTheDay_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("donem");
        QTest::newRow("first of August") << QDate(2025, 8, 1) << QStringLiteral("2025-2026");
        QTest::newRow("last of July") << QDate(2026, 7, 31) << QStringLiteral("2025-2026");
        QTest::newRow("August next year") << QDate(2026, 8, 1) << QStringLiteral("2026-2027");
    }
    void termOfTheDay()
    {
        QFETCH(QDate, gun);
        QFETCH(QString, donem);
        QCOMPARE(OgretmenAkademikTakvimController::donemOf(gun), donem);
    }
};

QTEST_MAIN(tst_OgretmenAkademikTakvim)
#include "tst_ogretmen_akademik_takvim.moc"
