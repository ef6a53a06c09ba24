// The nursery's weekly education plans against the fake backend: the list, its status filter
// and a failed list with its retry; the chosen plan's week by day, the newest choice winning and
// the week reachable on a narrow body; the plan and activity forms' checks and what they send;
// a failed save keeping the form; deletes that ask first.
#include "kayit_sayfa.h"

#include "app/modules/kres/controllers/kres_egitim_plan_controller.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/modules/kres/views/yonetim/kres_egitim_plan_view.h"
#include "app/routes/kres/kres_routes.h"
#include "app/routes/core/app_routes.h"
#include "platform/overlay/dialog_host.h"
#include "platform/reactive/di.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// Replies are registered and requests are counted under the same constants, so a mistyped path
// cannot make a "nothing was sent" check pass.
const QString kList = QStringLiteral("egitim_plan/list.php");
const QString kKaydet = QStringLiteral("egitim_plan/kaydet.php");
const QString kSil = QStringLiteral("egitim_plan/sil.php");
const QString kAktList = QStringLiteral("egitim_plan/aktivite_list.php");
const QString kAktKaydet = QStringLiteral("egitim_plan/aktivite_kaydet.php");
const QString kAktSil = QStringLiteral("egitim_plan/aktivite_sil.php");

// A null "durum" leaves the key out altogether, which the page must read as a draft. A missing
// "bitis" is sent as an explicit JSON null, a plan without an end date.
json::object plan(int id, const char *baslik, const char *durum, json::value bitis = nullptr)
{
    json::object o{{"id", id}, {"baslik", baslik}, {"hafta_baslangic", "2026-02-02"}, {"hafta_bitis", std::move(bitis)},
                   {"sinif_id", 5}, {"sinif_ad", "Papatya"}, {"aciklama", "Kış haftası"}, {"aktivite_sayisi", 2}};
    if (durum) o["durum"] = durum;
    return o;
}
json::object planlar(json::array a) { return {{"planlar", std::move(a)}}; }

// A null "gun" leaves the key out, while "" sends an empty day; the page treats the two
// differently. Order 3 and the note "Eski not" differ from what a new activity gets (order 0, no
// note), so an edit that loses them is noticed.
json::object aktivite(int id, const char *ad, json::value gun, json::value bas = nullptr, json::value bit = nullptr)
{
    json::object o{{"id", id}, {"etkinlik_adi", ad}, {"saat_baslangic", std::move(bas)}, {"saat_bitis", std::move(bit)},
                   {"gelisim_alani", "baska"}, {"sira", 3}, {"aciklama", "Eski not"}};
    if (!gun.is_null()) o["gun"] = std::move(gun);
    return o;
}
json::object aktiviteler(json::array a) { return {{"aktiviteler", std::move(a)}}; }

// Throws when the key is missing or its value is not a string. A comparison with an empty QString
// therefore proves that "" was sent, not null and not an absent key.
QString str(const json::object &o, const char *k) { return QString::fromStdString(std::string(o.at(k).as_string())); }
} // namespace

// The test owns the page through m_view although the page is also a child of the app window.
// cleanup() has to release it before the window goes, or both would delete it.
class tst_KresEgitimPlan : public QObject, KayitSayfa {
    Q_OBJECT

    std::unique_ptr<QWidget> m_view;

    // Signs in, builds the page through its route and places it in the window. Returns null when a
    // step fails, so callers check the result with QVERIFY. The default width of 1200 shows list
    // and week side by side; 800 gives the narrow layout.
    QWidget *open(int width = 1200)
    {
        if (!signIn(QStringLiteral("kres"))) return nullptr;
        m_app->settle();
        // Built as the nursery shell builds it: the row's binding, then the page.
        m_view.reset(KresRoutes::build(AppRoutes::kresEgitimPlani));
        // Makes sure the route really built the plan page, so that later checks do not run against
        // some other widget.
        if (!qobject_cast<KresEgitimPlanView *>(m_view.get())) return nullptr;
        m_view->setParent(m_app->window.get());
        m_view->resize(width, 800);
        // Needed after setParent(), which hides a widget when it gives it a new parent. raise()
        // then puts the page above its siblings in the window.
        m_view->show();
        m_view->raise();
        return m_view.get();
    }

    // Finds a widget by object name and accessible name together, since the object name is shared
    // by all seven days or by all rows. isVisibleTo() asks whether the widget is shown within the
    // window, so parts hidden by the layout do not count.
    QWidget *named(QWidget *root, const char *object, const QString &name) const
    {
        for (auto *w : root->findChildren<QWidget *>(QString::fromUtf8(object)))
            if (w->accessibleName() == name && w->isVisibleTo(m_app->window.get())) return w;
        return nullptr;
    }
    // The accessible names of the shown widgets of one kind; hidden ones are left out, as in
    // named().
    QStringList names(QWidget *root, const char *object) const
    {
        QStringList out;
        for (auto *w : root->findChildren<QWidget *>(QString::fromUtf8(object)))
            if (w->isVisibleTo(m_app->window.get())) out << w->accessibleName();
        return out;
    }
    // Replaces the text of the several-line field `name`.
    bool typeLines(QWidget *root, const QString &name, const QString &text)
    {
        // Selecting everything and pressing Backspace empties the field through real key events,
        // so an empty `text` clears it. False means that no shown field has this name.
        for (auto *e : root->findChildren<QPlainTextEdit *>()) {
            if (e->accessibleName() != name || !e->isVisibleTo(m_app->window.get())) continue;
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, text);
            return true;
        }
        return false;
    }
    // The activities shown under a day's section.
    QStringList gunde(QWidget *page, const QString &gun) const
    {
        QWidget *g = named(page, "gunSecmesi", gun);
        // An empty list can mean a day without activities or a day section that is not shown. A
        // test that needs to tell them apart asks named() for the section as well.
        return g ? names(g, "aktiviteSatiri") : QStringList{};
    }
    void twoPlans()
    {
        // "Kış" (id 1) is active and has an end date; "Bahar" (id 2) has neither status nor end,
        // so it covers the defaults.
        fake().on("GET", kList, R::ok(planlar({plan(1, "Kış", "aktif", "2026-02-06"), plan(2, "Bahar", nullptr)})));
    }
    // Opens the page with two plans and chooses "Kış", whose week has one activity on Monday.
    QWidget *weekOfKis(int width = 1200)
    {
        // Replies are registered before the page opens, because opening it sends the list request.
        twoPlans();
        fake().on("GET", kAktList, R::ok(aktiviteler({aktivite(7, "Kar tanesi", "pzt", "09:30:00", "10:15:00")})));
        QWidget *page = open(width);
        // The QVERIFY macros return without a value and cannot be used in a function that returns
        // a pointer, so the waits are written with qWaitFor and failure is reported as null.
        if (!page || !QTest::qWaitFor([&] { return kartSirasi(page, QStringLiteral("Kış")) >= 0; })) return nullptr;
        kartaTikla(page, QStringLiteral("Kış"));
        // The week has arrived once Monday holds its one activity. The callers count requests from
        // this state: one for the list and one for the activities.
        if (!QTest::qWaitFor([&] { return gunde(page, QStringLiteral("Pazartesi")).size() == 1; })) return nullptr;
        m_app->settle();
        return page;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup()
    {
        // Order matters: open dialogs go first, then the page, then the app whose window is the
        // page's parent. QtTest runs this after a failed test too, so a form left open does not
        // reach the next one.
        DialogHost::closeAll();
        m_view.reset();
        bitir();
    }

    void listAndFilter()
    {
        twoPlans();
        QWidget *page = open();
        QVERIFY(page);
        // The cards keep the order in which the backend sent the plans.
        QTRY_COMPARE(kartBasliklari(page), (QStringList{QStringLiteral("Kış"), QStringLiteral("Bahar")}));
        QVERIFY(kartAciklamasi(page, QStringLiteral("Kış")).contains(QStringLiteral("Hafta: 02 Şub → 06 Şub")));
        // "Bahar" came without a status and reads as a draft.
        QVERIFY(kartAciklamasi(page, QStringLiteral("Bahar")).contains(QStringLiteral("Taslak")));
        QVERIFY(kartAciklamasi(page, QStringLiteral("Kış")).contains(QStringLiteral("2 aktivite")));
        // The list is asked for without a class, so plans of the whole nursery come back.
        QVERIFY(!requests(kList).first().queryKeys().contains(QStringLiteral("sinif_id")));
        QVERIFY(click(page, QStringLiteral("Taslak")));
        // The filter uses the same default as the card: the plan without a status is found under
        // "Taslak".
        QTRY_COMPARE(kartBasliklari(page), QStringList{QStringLiteral("Bahar")});
        QVERIFY(click(page, QStringLiteral("Tamamlandı")));
        // No plan is completed, so the empty text is right here; the list did load and the filter
        // matches nothing.
        QTRY_VERIFY(showsText(page, QStringLiteral("Henüz plan yok")));
        QCOMPARE(textOf(page, QStringLiteral("2")), QStringLiteral("2"));   // the count is of every plan
        // Still the first request: filtering works on the plans already loaded and does not ask
        // the backend again.
        QCOMPARE(requests(kList).size(), 1);
    }

    // A list that fails (or cannot be read) is an error with a retry, never "no plans".
    void failedListShowsRetry_data()
    {
        QTest::addColumn<bool>("malformed");
        QTest::newRow("refused") << false;
        QTest::newRow("malformed") << true;
    }
    void failedListShowsRetry()
    {
        QFETCH(bool, malformed);
        // The malformed answer succeeds as a request but has a string where the array of plans
        // belongs. Reading it as an empty list would tell the user that there are no plans.
        fake().on("GET", kList, malformed ? R::ok(json::object{{"planlar", "x"}}) : R::fail(QStringLiteral("Sunucu hatası")))
            .times(1)
            .then(R::ok(planlar({plan(1, "Kış", "aktif")})));
        QWidget *page = open();
        QVERIFY(page);
        // Awaited before the empty text is checked, since that text could also be missing because
        // the load has not finished.
        QTRY_VERIFY(showsText(page, QStringLiteral("Planlar yüklenemedi")));
        QVERIFY(!showsText(page, QStringLiteral("Henüz plan yok")));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(kartBasliklari(page), QStringList{QStringLiteral("Kış")});
    }

    void weekByDayNewestChoiceWins()
    {
        twoPlans();
        // Kış's answer arrives after Bahar was chosen: it is dropped.
        fake().on("GET", kAktList, [](const FakeBackend::Request &r) {
            // Plan 1 is answered 400 ms late, plan 2 at once, so the answers arrive in the reverse
            // order of the choices.
            if (r.queryValue(QStringLiteral("plan_id")) == QLatin1String("1"))
                return R::ok(aktiviteler({aktivite(1, "Eski", "pzt")})).delayed(400);
            // Four kinds of day: "cmt" is Saturday, a missing day falls back to Monday, and
            // neither "Pzt" with a capital nor an empty string matches a day, so those two
            // activities are not placed in the week.
            return R::ok(aktiviteler({aktivite(2, "Kukla", "cmt", "9:30"), aktivite(3, "Resim", json::value()),
                                      aktivite(4, "Büyük harf", "Pzt"), aktivite(5, "Boş", "")}));
        });
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Kış")) >= 0);
        QVERIFY(showsText(page, QStringLiteral("Soldan bir plan seç")));
        kartaTikla(page, QStringLiteral("Kış"));
        // The first request must be on its way before the second plan is chosen; otherwise there
        // would be no late answer to drop.
        QTRY_COMPARE(requests(kAktList).size(), 1);
        QTRY_VERIFY(kartAciklamasi(page, QStringLiteral("Kış")).contains(QStringLiteral("Son açılan")));
        QVERIFY(!kartAciklamasi(page, QStringLiteral("Bahar")).contains(QStringLiteral("Son açılan")));
        kartaTikla(page, QStringLiteral("Bahar"));
        QTRY_COMPARE(gunde(page, QStringLiteral("Cumartesi")), QStringList{QStringLiteral("Kukla")});
        QCOMPARE(gunde(page, QStringLiteral("Pazartesi")), QStringList{QStringLiteral("Resim")});   // no day: Monday
        // Longer than the 400 ms delay, so the answer for "Kış" has come in by now. Without this
        // wait the next check would pass before the stale answer had a chance to replace the week.
        QTest::qWait(600);
        QCOMPARE(gunde(page, QStringLiteral("Pazartesi")), QStringList{QStringLiteral("Resim")});
        QVERIFY(!showsText(page, QStringLiteral("Büyük harf")));
        QCOMPARE(byName<QWidget>(page, QStringLiteral("Kukla")) != nullptr, true);
        // A day without activities keeps its section and says so, instead of disappearing from the
        // week.
        QVERIFY(showsText(named(page, "gunSecmesi", QStringLiteral("Salı")), QStringLiteral("Bu güne aktivite eklenmedi")));
    }

    void failedActivitiesShowRetry()
    {
        twoPlans();
        // The failure is answered once; the retry gets one activity on Tuesday.
        fake().on("GET", kAktList, R::fail(QStringLiteral("Sunucu hatası"))).times(1).then(R::ok(aktiviteler({aktivite(2, "Kukla", "sal")})));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Kış")) >= 0);
        kartaTikla(page, QStringLiteral("Kış"));
        QTRY_VERIFY(showsText(page, QStringLiteral("Aktiviteler yüklenemedi")));
        // A failed week must not look like an empty one: the per-day empty text would claim that
        // nothing was planned.
        QVERIFY(!showsText(page, QStringLiteral("Bu güne aktivite eklenmedi")));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(gunde(page, QStringLiteral("Salı")), QStringList{QStringLiteral("Kukla")});
    }

    // Below the side-by-side width a chosen plan's week takes the list's place.
    void narrowBodyReachesTheWeek()
    {
        QWidget *page = weekOfKis(800);
        QVERIFY(page);
        // The card counts as absent because the week has taken the list's place; the plan itself
        // is still loaded.
        QVERIFY(kartSirasi(page, QStringLiteral("Kış")) < 0);
        QVERIFY(showsText(page, QStringLiteral("Aktivite Ekle")));
        // "Planlar" is the way back from the week to the list on a narrow body.
        QVERIFY(click(page, QStringLiteral("Planlar")));
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Kış")) >= 0);
    }

    void planForm_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<bool>("endBeforeStart");
        QTest::addColumn<QString>("uyari");   // empty: sent
        QTest::newRow("new plan") << false << "  Orman  " << "   " << false << "";
        QTest::newRow("blank title") << false << "   " << "" << false << "Başlık zorunlu";
        // An edit with an emptied description must send the emptiness, while the new plan above,
        // with a blank one, leaves the key out.
        QTest::newRow("edit clears description") << true << "Kış 2" << "" << false << "";
        QTest::newRow("end before start") << true << "Kış" << "x" << true << "Hafta bitişi başlangıçtan önce olamaz";
    }
    void planForm()
    {
        QFETCH(bool, edit);
        QFETCH(QString, baslik);
        QFETCH(QString, aciklama);
        QFETCH(bool, endBeforeStart);
        QFETCH(QString, uyari);
        // The form is given its bad dates through the stored plan and not by typing: an end of
        // 2026-01-30 lies before the start of 2026-02-02, so saving the plan as it stands must be
        // refused.
        fake().on("GET", kList, R::ok(planlar({plan(1, "Kış", "aktif", endBeforeStart ? "2026-01-30" : "2026-02-06")})));
        fake().on("POST", kKaydet, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Kış")) >= 0);
        // kartMenusu() comes first because it opens the menu that menudenSec() then picks from.
        // "|" in the expected entries is the separator that sets "Sil" apart.
        if (edit) QVERIFY(kartMenusu(page, QStringLiteral("Kış")) == (QStringList{"Düzenle", "|", "Sil"}) && menudenSec(QStringLiteral("Düzenle")));
        else QVERIFY(click(page, QStringLiteral("Yeni Plan")));
        QTRY_VERIFY(modal("planFormu"));
        QWidget *form = modal("planFormu");
        QVERIFY(typeText(form, QStringLiteral("Plan Başlığı"), baslik));
        QVERIFY(typeLines(form, QStringLiteral("Açıklama"), aciklama));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        if (!uyari.isEmpty()) {
            // The warning may stand in the form or in a toast; either satisfies the test.
            QTRY_VERIFY(showsText(form, uyari) || toastShows(uyari));
            // A short pause so that a request sent despite the warning would be recorded before
            // the count is checked.
            QTest::qWait(50);
            QVERIFY(requests(kKaydet).isEmpty());
            QVERIFY(modal("planFormu"));
            return;
        }
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        // The title is trimmed before it is sent: "  Orman  " arrives as "Orman".
        QCOMPARE(str(body, "baslik"), baslik.trimmed());
        if (edit) {
            QCOMPARE(body.at("id").to_number<int>(), 1);
            QCOMPARE(body.at("sinif_id").to_number<int>(), 5);   // the plan keeps its class
            QCOMPARE(str(body, "hafta_baslangic"), QStringLiteral("2026-02-02"));
            QCOMPARE(str(body, "hafta_bitis"), QStringLiteral("2026-02-06"));
            QCOMPARE(str(body, "aciklama"), QString());           // cleared is sent cleared
            QCOMPARE(str(body, "durum"), QStringLiteral("aktif"));
        } else {
            // Optional fields that were left blank are absent from a new plan, not sent as null or
            // "".
            QVERIFY(!body.contains("id") && !body.contains("sinif_id") && !body.contains("hafta_bitis"));
            QVERIFY(!body.contains("aciklama"));
            // A new plan starts today unless another date is picked, and its status is draft.
            QCOMPARE(str(body, "hafta_baslangic"), QDate::currentDate().toString(Qt::ISODate));
            QCOMPARE(str(body, "durum"), QStringLiteral("taslak"));
        }
        QTRY_VERIFY(!modal("planFormu"));
        QTRY_VERIFY(toastShows(edit ? QStringLiteral("Plan güncellendi") : QStringLiteral("Plan oluşturuldu")));
        // One request for opening the page and one after the save, so the list shows what the
        // backend stored.
        QCOMPARE(requests(kList).size(), 2);
    }

    // A refused save keeps the form and its input; a second click while one runs sends nothing.
    void failedSaveKeepsTheForm()
    {
        twoPlans();
        // The refusal comes 300 ms late, which leaves the save running while the second click is
        // made.
        fake().on("POST", kKaydet, R::fail(QStringLiteral("Plan kaydedilemedi: çakışma")).delayed(300));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Kış")) >= 0);
        QVERIFY(click(page, QStringLiteral("Yeni Plan")));
        QTRY_VERIFY(modal("planFormu"));
        QWidget *form = modal("planFormu");
        QVERIFY(typeText(form, QStringLiteral("Plan Başlığı"), QStringLiteral("Orman")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        // The button is looked up again after the first click. If it is no longer found under this
        // name, the click lands on the form itself, so mouseClick() is not handed a null widget.
        QTest::mouseClick(byName<QAbstractButton>(form, QStringLiteral("Kaydet")) ? byName<QAbstractButton>(form, QStringLiteral("Kaydet")) : form,
                          Qt::LeftButton);
        QTRY_VERIFY(toastShows(QStringLiteral("Plan kaydedilemedi: çakışma")));
        QTest::qWait(500);   // a form closed anyway would be gone by now
        QCOMPARE(requests(kKaydet).size(), 1);
        QVERIFY(modal("planFormu"));
        // The typed title is still there, so the user can try again without entering it anew.
        QCOMPARE(fieldText(form, QStringLiteral("Plan Başlığı")), QStringLiteral("Orman"));
    }

    void activityForm_data()
    {
        // Besides the valid rows, the table separates two kinds of bad time: "9:5" lacks the
        // two-digit shape, while "25:00" has the shape but names no hour of the day. Both get the
        // same message.
        QTest::addColumn<QString>("gun");     // the day whose "Ekle" opens the form; empty: "Aktivite Ekle"
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("uyari");   // empty: sent
        QTest::newRow("from Friday with times") << "Cuma" << "09:30" << "10:15" << "";
        QTest::newRow("no times, Monday") << "" << "" << "" << "";
        QTest::newRow("time without two digits") << "" << "9:5" << "" << "Saatleri SS:DD biçiminde girin (örn. 09:30)";
        QTest::newRow("no such hour") << "" << "25:00" << "" << "Saatleri SS:DD biçiminde girin (örn. 09:30)";
        QTest::newRow("end before start") << "" << "10:00" << "09:00" << "Bitiş saati başlangıçtan önce olamaz";
        QTest::newRow("blank name") << "" << "" << "" << "Etkinlik adı zorunlu";
    }
    void activityForm()
    {
        QFETCH(QString, gun);
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, uyari);
        fake().on("POST", kAktKaydet, R::ok());
        QWidget *page = weekOfKis();
        QVERIFY(page);
        // Each day has its own add button, named "Ekle: " plus the day, which presets the day in
        // the form. The general button starts on Monday.
        QVERIFY(click(page, gun.isEmpty() ? QStringLiteral("Aktivite Ekle") : QStringLiteral("Ekle: ") + gun));
        QTRY_VERIFY(modal("aktiviteFormu"));
        QWidget *form = modal("aktiviteFormu");
        // The row that expects the name warning gets blanks as its name, so the name check is
        // shown to ignore spaces; the other rows need a valid name to get as far as the time
        // checks.
        QVERIFY(typeText(form, QStringLiteral("Etkinlik Adı"), uyari == QStringLiteral("Etkinlik adı zorunlu") ? QStringLiteral("  ") : QStringLiteral("Kukla")));
        QVERIFY(typeText(form, QStringLiteral("Başlangıç (HH:MM)"), bas));
        QVERIFY(typeText(form, QStringLiteral("Bitiş (HH:MM)"), bit));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        if (!uyari.isEmpty()) {
            QTRY_VERIFY(showsText(form, uyari) || toastShows(uyari));
            QTest::qWait(50);
            QVERIFY(requests(kAktKaydet).isEmpty());
            QVERIFY(modal("aktiviteFormu"));
            return;
        }
        QTRY_COMPARE(requests(kAktKaydet).size(), 1);
        const json::object body = requests(kAktKaydet).first().jsonObject();
        QCOMPARE(body.at("plan_id").to_number<int>(), 1);
        // The day travels as its short code: "Cuma" becomes "cum", and no chosen day becomes
        // "pzt".
        QCOMPARE(str(body, "gun"), gun.isEmpty() ? QStringLiteral("pzt") : QStringLiteral("cum"));
        // A new activity is sent with order 0, even though Monday already holds one with order 3.
        QCOMPARE(body.at("sira").to_number<int>(), 0);
        QCOMPARE(str(body, "gelisim_alani"), QStringLiteral("baska"));
        QVERIFY(!body.contains("id") && !body.contains("aciklama"));
        // An empty start time leaves the key out of a new activity. An edit differs: there a
        // removed time is sent as null.
        QCOMPARE(body.contains("saat_baslangic"), !bas.isEmpty());
        // The form works in hours and minutes and the backend in seconds as well, so "09:30" is
        // sent as "09:30:00".
        if (!bas.isEmpty()) QCOMPARE(str(body, "saat_baslangic"), bas + QStringLiteral(":00"));
        if (!bit.isEmpty()) QCOMPARE(str(body, "saat_bitis"), bit + QStringLiteral(":00"));
        QTRY_VERIFY(!modal("aktiviteFormu"));
        // One read when the plan was chosen and one after the save.
        QTRY_COMPARE(requests(kAktList).size(), 2);   // the week is read again
    }

    void editActivityKeepsItsValues()
    {
        fake().on("POST", kAktKaydet, R::ok());
        QWidget *page = weekOfKis();
        QVERIFY(page);
        QVERIFY(showsText(page, QStringLiteral("09:30 → 10:15")));
        QVERIFY(click(page, QStringLiteral("Düzenle: Kar tanesi")));
        QTRY_VERIFY(modal("aktiviteFormu"));
        QWidget *form = modal("aktiviteFormu");
        // The stored "09:30:00" is cut to the form's own format; left as it came, it would not
        // pass the form's check on saving.
        QCOMPARE(fieldText(form, QStringLiteral("Başlangıç (HH:MM)")), QStringLiteral("09:30"));
        QVERIFY(typeLines(form, QStringLiteral("Açıklama"), QString()));
        // Only the end time is emptied. The start stays, so the body shows a kept and a cleared
        // time side by side.
        QVERIFY(typeText(form, QStringLiteral("Bitiş (HH:MM)"), QString()));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kAktKaydet).size(), 1);
        const json::object body = requests(kAktKaydet).first().jsonObject();
        QCOMPARE(body.at("id").to_number<int>(), 7);
        // The order is not touched here, so it has to be carried over from the loaded activity
        // instead of falling back to the 0 of a new one.
        QCOMPARE(body.at("sira").to_number<int>(), 3);
        QCOMPARE(str(body, "saat_baslangic"), QStringLiteral("09:30:00"));
        QCOMPARE(str(body, "aciklama"), QString());   // cleared is sent cleared
        // A cleared time is sent as null while a cleared description is sent as "". contains() is
        // asked first because at() throws on a missing key.
        QVERIFY(body.contains("saat_bitis") && body.at("saat_bitis").is_null());
    }

    // Writes of different activities run side by side: a new activity saved while another's
    // delete runs is sent, not swallowed.
    void writesOfDifferentRowsRunSideBySide()
    {
        // The delete takes 600 ms, which leaves room to fill in and save a new activity while it
        // is still running.
        fake().on("POST", kAktSil, R::ok().delayed(600));
        fake().on("POST", kAktKaydet, R::ok());
        QWidget *page = weekOfKis();
        QVERIFY(page);
        QVERIFY(click(page, QStringLiteral("Sil: Kar tanesi")));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Aktivite silinsin mi?")));
        QVERIFY(click(m_app->window.get(), QStringLiteral("Sil")));
        QTRY_COMPARE(requests(kAktSil).size(), 1);
        // The question must have closed before the page's own button is clicked. The delete has
        // been sent by then and its answer may still be pending.
        QTRY_VERIFY(!DialogHost::isDialogOpen());
        QVERIFY(click(page, QStringLiteral("Aktivite Ekle")));
        QTRY_VERIFY(modal("aktiviteFormu"));
        QWidget *form = modal("aktiviteFormu");
        QVERIFY(typeText(form, QStringLiteral("Etkinlik Adı"), QStringLiteral("Kukla")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        // If one busy flag covered all writes, this save would be dropped during the delete and
        // the count would stay at 0.
        QTRY_COMPARE(requests(kAktKaydet).size(), 1);
        QCOMPARE(str(requests(kAktKaydet).first().jsonObject(), "etkinlik_adi"), QStringLiteral("Kukla"));
    }

    void deletesAskFirst_data()
    {
        QTest::addColumn<bool>("plan");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("activity cancelled") << false << false;
        QTest::newRow("activity confirmed") << false << true;
        QTest::newRow("plan cancelled") << true << false;
        QTest::newRow("plan confirmed") << true << true;
    }
    void deletesAskFirst()
    {
        QFETCH(bool, plan);
        QFETCH(bool, confirm);
        fake().on("POST", kSil, R::ok());
        fake().on("POST", kAktSil, R::ok());
        QWidget *page = weekOfKis();
        QVERIFY(page);
        // The two kinds differ in endpoint, question and cancel label, but follow the same steps
        // from here on.
        const QString path = plan ? kSil : kAktSil;
        if (plan) {
            QVERIFY(!kartMenusu(page, QStringLiteral("Kış")).isEmpty());
            QVERIFY(menudenSec(QStringLiteral("Sil")));
            // Deleting a plan takes its activities with it, and the question has to say so.
            QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("\"Kış\" planı ve tüm aktiviteleri silinecek.")));
        } else {
            QVERIFY(click(page, QStringLiteral("Sil: Kar tanesi")));
            QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Aktivite silinsin mi?")));
        }
        // The question is open and unanswered at this point, so nothing may have been sent yet.
        QVERIFY(requests(path).isEmpty());
        QVERIFY(click(m_app->window.get(), confirm ? QStringLiteral("Sil") : (plan ? QStringLiteral("İptal") : QStringLiteral("Vazgeç"))));
        if (!confirm) {
            // Leaves time for a wrongly sent delete to be recorded before the absence is checked.
            QTest::qWait(100);
            QVERIFY(requests(path).isEmpty());
            QCOMPARE(gunde(page, QStringLiteral("Pazartesi")).size(), 1);
            return;
        }
        QTRY_COMPARE(requests(path).size(), 1);
        // Plan "Kış" has id 1, activity "Kar tanesi" id 7.
        QCOMPARE(requests(path).first().jsonObject().at("id").to_number<int>(), plan ? 1 : 7);
        if (plan) {
            // The deleted plan was the chosen one, so its week has to go too and the hint to
            // choose a plan comes back.
            QTRY_VERIFY(showsText(page, QStringLiteral("Soldan bir plan seç")));
            // The fake list would still answer with both plans, so "Kış" being gone shows that the
            // page dropped the card by itself.
            QCOMPARE(kartBasliklari(page), QStringList{QStringLiteral("Bahar")});
        } else {
            // The section is checked as well as its rows, because gunde() is also empty when
            // Monday is not shown at all.
            QTRY_VERIFY(named(page, "gunSecmesi", QStringLiteral("Pazartesi")) && gunde(page, QStringLiteral("Pazartesi")).isEmpty());
        }
    }
};

QTEST_MAIN(tst_KresEgitimPlan)
#include "tst_kres_egitim_plan.moc"
