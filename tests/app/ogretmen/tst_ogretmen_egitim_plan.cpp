// The teacher's education plan page against the fake backend: a class or plan no longer
// chosen never shows its late answer, a week or an activity that ends before it starts is
// refused, texts emptied on an edit are sent empty, and an activity is marked applied.
#include "support/page_fixture.h"

#include "app/core/ui/components/text_editing_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_egitim_plan_controller.h"
#include "app/modules/ogretmen/views/ogretmen_egitim_plan_aktivite_formu.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

// One plan as the backend would list it, with a week running from Monday to Friday. A test
// overrides single fields through ek, for instance an end of 2026-12-10 to get a week that ends
// before it starts.
json::object plan(int id, const char *baslik, int sinif, json::object ek = {})
{
    json::object o{{"id", id}, {"kres_id", 1}, {"sinif_id", sinif}, {"baslik", baslik}, {"hafta_baslangic", "2026-12-14"},
                   {"hafta_bitis", "2026-12-18"}, {"tema", "Kış"}, {"durum", "aktif"}, {"aktivite_sayisi", 1}};
    // Overwrites a default of the same name, or adds the key if there is none.
    for (auto &kv : ek) o[kv.key()] = kv.value();
    return o;
}

// One activity of a plan, not applied yet. The order number 3 and the times with seconds are there
// to be compared with what the form sends back.
json::object aktivite(int id, int planId, const char *ad, json::object ek = {})
{
    json::object o{{"id", id}, {"kres_id", 1}, {"plan_id", planId}, {"gun", "pzt"}, {"saat_baslangic", "10:00:00"},
                   {"saat_bitis", "10:40:00"}, {"etkinlik_adi", ad}, {"aciklama", "Pamukla"}, {"gelisim_alani", "sanat"},
                   {"sira", 3}, {"uygulandi", 0}};
    for (auto &kv : ek) o[kv.key()] = kv.value();
    return o;
}

// Each list travels under its own key in the answer; these two helpers only add that envelope.
json::object planlar(json::array a) { return json::object{{"planlar", std::move(a)}}; }
json::object aktiviteler(json::array a) { return json::object{{"aktiviteler", std::move(a)}}; }

} // namespace

class tst_OgretmenEgitimPlan : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() const { return m_shell->window.get(); }

    // Opens the page signed in as a teacher. Its requests start right away, so replies that differ
    // from init() are registered before this call.
    QWidget *ac()
    {
        m_shell = std::make_unique<Shell>(QSize(1300, 900));
        // Static settings, shortened before openAs starts the session; cleanup() waits until no
        // theme clear is pending.
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
        return m_shell->openAs(QStringLiteral("ogretmen"), AppRoutes::ogretmenEgitimPlan);
    }

    // Waits for a form to be found by its object name and to be visible. The lambda takes the bare
    // return that QTRY_VERIFY makes on failure, which wouldn't compile in a function returning a
    // pointer. The caller still has to check the result for null.
    QWidget *formBekle(const char *ad)
    {
        QWidget *form = nullptr;
        [&] { QTRY_VERIFY((form = win()->findChild<QWidget *>(QString::fromLatin1(ad))) && form->isVisible()); }();
        return form;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // Registers a default answer for the paths most tests share: classes 1 and 3, one plan of
    // class 1 and one activity in it. The list paths have no query here, so they answer for any
    // class or plan until a test registers a more exact path.
    void init()
    {
        reset();
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}},
                                                              json::object{{"id", 3}, {"ad", "Yıldızlar"}}}}}));
        fake().on("GET", QStringLiteral("egitim_plan/list.php"), R::ok(planlar({plan(1, "Kış geldi", 1)})));
        fake().on("GET", QStringLiteral("egitim_plan/aktivite_list.php"), R::ok(aktiviteler({aktivite(11, 1, "Kolaj")})));
        fake().on("POST", QStringLiteral("egitim_plan/kaydet.php"), R::ok());
        fake().on("POST", QStringLiteral("egitim_plan/aktivite_kaydet.php"), R::ok());
        fake().on("POST", QStringLiteral("egitim_plan/aktivite_uygulandi.php"), R::ok());
    }
    void cleanup()
    {
        if (m_shell) {
            m_shell.reset();
            // Lets the theme clears left by the closed shell finish before the next test begins.
            QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        }
    }

    // The plans of a class left behind, and the activities of a plan left behind, arrive
    // after the new choice is shown and are dropped.
    void lateAnswersOfAnotherChoiceAreDropped()
    {
        // Class 1 is answered after 300 ms and class 3 after 600 ms from a later request, so the
        // plans of class 1 come in while the page already waits for those of class 3.
        fake().on("GET", QStringLiteral("egitim_plan/list.php?sinif_id=1"),
                  R::ok(planlar({plan(1, "Papatya planı", 1), plan(2, "İkinci plan", 1)})).delayed(300));
        fake().on("GET", QStringLiteral("egitim_plan/list.php?sinif_id=3"), R::ok(planlar({plan(5, "Yıldız planı", 3)})).delayed(600));
        fake().on("GET", QStringLiteral("egitim_plan/aktivite_list.php?plan_id=5"), R::ok(aktiviteler({aktivite(51, 5, "Yıldız etkinliği")})).delayed(300));
        QWidget *page = ac();
        QVERIFY(page);
        // The choice is changed only once the first request is out; otherwise no late answer would
        // exist.
        QTRY_COMPARE(requests(QStringLiteral("egitim_plan/list.php?sinif_id=1")).size(), 1);
        QTRY_VERIFY(byName(page, QStringLiteral("Yıldızlar")));
        QVERIFY(click(page, QStringLiteral("Yıldızlar")));
        QTRY_VERIFY(byName(page, QStringLiteral("Yıldız planı")));
        QVERIFY(!byName(page, QStringLiteral("Papatya planı")));
        auto &c = Di::find<OgretmenEgitimPlanController>(OgretmenEgitimPlanController::tag);
        // Class 1 would have brought two plans and class 3 brings one, so the size also tells
        // which answer the controller kept.
        QCOMPARE(c.planlar.value().size(), 1);

        QVERIFY(click(page, QStringLiteral("Yıldız planı")));
        QTRY_VERIFY(byName(page, QStringLiteral("Yıldız etkinliği")));
    }

    // Plan 1 is opened, closed and followed by plan 2 before the activities of plan 1 have
    // arrived. Its answer is due after 400 ms and that of plan 2 after 700 ms, so the first comes
    // in while plan 2 is the open one and still loading.
    void openedPlanShowsOnlyItsActivities()
    {
        fake().on("GET", QStringLiteral("egitim_plan/list.php"), R::ok(planlar({plan(1, "Birinci", 1), plan(2, "İkinci", 1)})));
        fake().on("GET", QStringLiteral("egitim_plan/aktivite_list.php?plan_id=1"), R::ok(aktiviteler({aktivite(11, 1, "Birincinin işi")})).delayed(400));
        fake().on("GET", QStringLiteral("egitim_plan/aktivite_list.php?plan_id=2"), R::ok(aktiviteler({aktivite(21, 2, "İkincinin işi")})).delayed(700));
        QWidget *page = ac();
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Birinci")));
        auto &c = Di::find<OgretmenEgitimPlanController>(OgretmenEgitimPlanController::tag);
        // The controller is driven directly because the three steps must follow each other without
        // the test waiting in between; clicks would need the page to redraw first.
        c.spawn(c.planSec(c.planlar.value().at(0)));
        c.planKapat();
        c.spawn(c.planSec(c.planlar.value().at(1)));
        QTRY_VERIFY(byName(page, QStringLiteral("İkincinin işi")));
        QVERIFY(!byName(page, QStringLiteral("Birincinin işi")));
        QCOMPARE(c.aktiviteler.value().size(), 1);
    }

    // The refresh key with a plan open asks its activities again too: one added meanwhile
    // shows without leaving the plan.
    void refreshWithAPlanOpenReloadsItsActivities()
    {
        QWidget *page = ac();
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Kış geldi")));
        QVERIFY(click(page, QStringLiteral("Kış geldi")));
        QTRY_VERIFY(byName(page, QStringLiteral("Kolaj")));
        // Changed only after the plan has been opened with one activity, so "Parmak boyası" can
        // appear only through a new request.
        fake().on("GET", QStringLiteral("egitim_plan/aktivite_list.php"),
                  R::ok(aktiviteler({aktivite(11, 1, "Kolaj"), aktivite(12, 1, "Parmak boyası")})));
        // The number of requests so far. The check after the key press asks for more than this and
        // not for an exact count.
        const qsizetype once = requests(QStringLiteral("egitim_plan/aktivite_list.php")).size();
        // A QPointer turns null if the page replaces the button, so the polls below test it before
        // use.
        QPointer<QWidget> ekle = byName(page, QStringLiteral("Aktivite Ekle"));
        QVERIFY(ekle);
        // A widget gets keyboard focus only in an active window, and the key press is sent to a
        // button inside the open plan, as it would be for a teacher working there.
        ekle->window()->activateWindow();
        ekle->setFocus();
        QTRY_VERIFY(ekle && ekle->hasFocus());
        QTest::keyClick(ekle, Qt::Key_F5);
        QTRY_VERIFY(requests(QStringLiteral("egitim_plan/aktivite_list.php")).size() > once);
        QTRY_VERIFY(byName(page, QStringLiteral("Parmak boyası")));
    }

    // A week that ends before it starts is refused; a theme emptied on an edit is sent empty.
    void planForm()
    {
        // Plan 1 ends on 10 December but starts on the 14th, so its form is invalid from the
        // moment it opens. Plan 2 keeps the valid default week.
        fake().on("GET", QStringLiteral("egitim_plan/list.php"),
                  R::ok(planlar({plan(1, "Ters hafta", 1, {{"hafta_bitis", "2026-12-10"}}), plan(2, "Düz hafta", 1)})));
        QWidget *page = ac();
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("İşlemler: Ters hafta")));
        QVERIFY(menuSec(page, QStringLiteral("İşlemler: Ters hafta"), QStringLiteral("Düzenle")));
        QWidget *form = formBekle("planFormu");
        QVERIFY(form);
        // The form shows the message before anything is saved; the click that follows brings it up
        // as a toast as well.
        QVERIFY(showsText(form, QStringLiteral("Hafta bitişi başlangıcından önce olamaz")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Hafta bitişi başlangıcından önce olamaz")));
        QCOMPARE(requests(QStringLiteral("egitim_plan/kaydet.php")).size(), 0);
        QVERIFY(click(form, QStringLiteral("İptal")));
        // Looks the form up again on each poll instead of using the old pointer, because closing
        // may delete the widget or only hide it.
        QTRY_VERIFY(!win()->findChild<QWidget *>(QStringLiteral("planFormu")) || !win()->findChild<QWidget *>(QStringLiteral("planFormu"))->isVisible());

        QVERIFY(menuSec(page, QStringLiteral("İşlemler: Düz hafta"), QStringLiteral("Düzenle")));
        form = formBekle("planFormu");
        QVERIFY(form);
        QVERIFY(type(form, QStringLiteral("Tema"), QString()));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("egitim_plan/kaydet.php")).size(), 1);
        const json::object body = requests(QStringLiteral("egitim_plan/kaydet.php")).last().jsonObject();
        QCOMPARE(body.at("id").to_number<int>(), 2);
        // The key must be present with an empty text: at() throws on a missing key, so a theme
        // left out of the body fails the test.
        QCOMPARE(body.at("tema").as_string(), "");
        // The week that wasn't touched goes back as it came.
        QCOMPARE(body.at("hafta_bitis").as_string(), "2026-12-18");
        QTRY_VERIFY(toastShows(QStringLiteral("Plan güncellendi")));
    }

    // "Sil" in the "İşlemler" menu of a plan card, of the open plan or of an activity asks first:
    // "Vazgeç" sends nothing, "Sil" deletes that record. A plan of another class has no menu.
    void deleteFromTheActionsMenuAsksFirst_data()
    {
        QTest::addColumn<QString>("yer");
        QTest::addColumn<bool>("onay");
        // Three places times two answers makes six rows, such as "kart vazgeç" and "aktivite sil".
        for (const char *yer : {"kart", "detay", "aktivite"}) {
            QTest::newRow(qPrintable(QString::fromLatin1(yer) + QStringLiteral(" vazgeç"))) << QString::fromLatin1(yer) << false;
            QTest::newRow(qPrintable(QString::fromLatin1(yer) + QStringLiteral(" sil"))) << QString::fromLatin1(yer) << true;
        }
    }
    void deleteFromTheActionsMenuAsksFirst()
    {
        QFETCH(QString, yer);
        QFETCH(bool, onay);
        // Plan 2 belongs to class 9, which is not among the teacher's classes 1 and 3. It is
        // listed, but without a menu.
        fake().on("GET", QStringLiteral("egitim_plan/list.php"), R::ok(planlar({plan(1, "Kış geldi", 1), plan(2, "Başka sınıfın planı", 9)})));
        fake().on("POST", QStringLiteral("egitim_plan/sil.php"), R::ok());
        fake().on("POST", QStringLiteral("egitim_plan/aktivite_sil.php"), R::ok());
        QWidget *page = ac();
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("İşlemler: Kış geldi")));
        QVERIFY(byName(page, QStringLiteral("Başka sınıfın planı")));
        QVERIFY(!byName(page, QStringLiteral("İşlemler: Başka sınıfın planı")));
        // From here on this flag hides the helper function of the same name.
        const bool aktivite = yer == QLatin1String("aktivite");
        // The row "kart" works on the list. The other two need the plan open first, and the menu
        // of its activity shows that the activities have loaded.
        if (yer != QLatin1String("kart")) {
            QVERIFY(click(page, QStringLiteral("Kış geldi")));
            QTRY_VERIFY(byName(page, QStringLiteral("İşlemler: Kolaj")));
        }
        // "kart" and "detay" use the same menu name; what differs is whether it is found on the
        // card or in the open plan.
        QVERIFY(menuSec(page, QStringLiteral("İşlemler: ") + (aktivite ? QStringLiteral("Kolaj") : QStringLiteral("Kış geldi")), QStringLiteral("Sil")));
        QTRY_VERIFY(showsText(win(), aktivite ? QStringLiteral("“Kolaj” aktivitesi silinsin mi?")
                                               : QStringLiteral("“Kış geldi” planı ve tüm aktiviteleri silinsin mi?")));
        const QString yol = aktivite ? QStringLiteral("egitim_plan/aktivite_sil.php") : QStringLiteral("egitim_plan/sil.php");
        QVERIFY(click(win(), onay ? QStringLiteral("Sil") : QStringLiteral("Vazgeç")));
        if (!onay) {
            // A request that must not happen gives nothing to wait for, so a short fixed time
            // passes before the check.
            QTest::qWait(100);
            QVERIFY(requests(yol).isEmpty());
            return;
        }
        QTRY_COMPARE(requests(yol).size(), 1);
        // The activity has id 11 and the plan id 1, so a mix-up of the two would show here.
        QCOMPARE(requests(yol).first().jsonObject().at("id").to_number<int>(), aktivite ? 11 : 1);
        QTRY_VERIFY(toastShows(aktivite ? QStringLiteral("Aktivite silindi") : QStringLiteral("Plan silindi")));
    }

    // An activity whose end lies before its start is refused; one whose description was
    // emptied sends it empty and keeps its order; "İşaretle" marks it applied.
    void activityForm()
    {
        // Activity 11 ends at 09:00 and starts at 10:00, which its form must refuse. Activity 12
        // is valid and lies on another day, "sal" instead of "pzt".
        fake().on("GET", QStringLiteral("egitim_plan/aktivite_list.php"),
                  R::ok(aktiviteler({aktivite(11, 1, "Ters saat", {{"saat_bitis", "09:00:00"}}), aktivite(12, 1, "Kolaj", {{"gun", "sal"}})})));
        QWidget *page = ac();
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Kış geldi")));
        QVERIFY(click(page, QStringLiteral("Kış geldi")));
        QTRY_VERIFY(byName(page, QStringLiteral("Ters saat")));
        QVERIFY(menuSec(page, QStringLiteral("İşlemler: Ters saat"), QStringLiteral("Düzenle")));
        QWidget *form = formBekle("aktiviteFormu");
        QVERIFY(form);
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Bitiş saati başlangıç saatinden önce olamaz")));
        // The toast above shows that the click was handled, so the count of zero means the save
        // was refused and not just late.
        QCOMPARE(requests(QStringLiteral("egitim_plan/aktivite_kaydet.php")).size(), 0);
        QVERIFY(click(form, QStringLiteral("İptal")));
        QTRY_VERIFY(!win()->findChild<QWidget *>(QStringLiteral("aktiviteFormu")) || !win()->findChild<QWidget *>(QStringLiteral("aktiviteFormu"))->isVisible());

        QVERIFY(menuSec(page, QStringLiteral("İşlemler: Kolaj"), QStringLiteral("Düzenle")));
        form = formBekle("aktiviteFormu");
        QVERIFY(form);
        // Empties the description through the text controller of the form itself instead of typing
        // into the field.
        form->findChild<OgretmenEgitimPlanAktiviteFormu *>()->aciklama()->setText(QString());
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("egitim_plan/aktivite_kaydet.php")).size(), 1);
        const json::object body = requests(QStringLiteral("egitim_plan/aktivite_kaydet.php")).last().jsonObject();
        QCOMPARE(body.at("id").to_number<int>(), 12);
        QCOMPARE(body.at("aciklama").as_string(), "");
        // The form must carry the order number along; dropping it would move the activity within
        // its day.
        QCOMPARE(body.at("sira").to_number<int>(), 3);
        // Listed as "10:00:00" and sent without the seconds.
        QCOMPARE(body.at("saat_baslangic").as_string(), "10:00");
        QTRY_VERIFY(toastShows(QStringLiteral("Aktivite güncellendi")));

        QTRY_VERIFY(byName(page, QStringLiteral("İşaretle: Kolaj")));
        QVERIFY(click(page, QStringLiteral("İşaretle: Kolaj")));
        QTRY_COMPARE(requests(QStringLiteral("egitim_plan/aktivite_uygulandi.php")).size(), 1);
        // The list reply still says the activity is not applied, so the new name of the button
        // follows from the accepted request and not from a changed list.
        QTRY_VERIFY(byName(page, QStringLiteral("Uygulandı: Kolaj")));
    }
};

QTEST_MAIN(tst_OgretmenEgitimPlan)
#include "tst_ogretmen_egitim_plan.moc"
