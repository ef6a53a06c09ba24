// The teacher's meeting requests: cards and their actions by status and origin, one answer at a
// time with the other buttons waiting, the rejection reason, a proposal with only what was
// given, a children list that failed, and an empty list that can be refreshed.
#include "support/page_fixture.h"

#include "app/core/page/load_combo.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/modules/ogretmen/controllers/ogretmen_gorusme_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// The same path strings register the replies and pick the recorded requests, so a test counts the
// calls of the endpoint it answered.
const QString kList = QStringLiteral("gorusmeler/list");
const QString kYanit = QStringLiteral("gorusmeler/yanitla");
const QString kOner = QStringLiteral("gorusmeler/ogretmen_talep");
const QString kCocuk = QStringLiteral("cocuklar/list");

// Builds one meeting row, by default a request started by the parent. The keys of extra are
// written last through operator[], which adds a new key or replaces a present one: {{"veli_ad",
// "Ayşe"}} turns Murat into Ayşe and leaves the other keys alone.
json::object talep(int id, const char *durum, const char *baslatan = "veli", json::object extra = {})
{
    json::object o{{"id", id}, {"kres_id", 1}, {"veli_id", 4}, {"hedef_id", 3}, {"tarih", "2026-12-20"}, {"durum", durum}, {"baslatan_rol", baslatan},
                   {"veli_ad", "Murat"}, {"veli_soyad", "Yılmaz"}, {"cocuk_ad", "Ela"}, {"cocuk_soyad", "Yılmaz"}};
    for (auto &kv : extra) o[kv.key()] = kv.value();
    return o;
}

// An empty array is still a successful reply, which the page shows as loadEmpty; only a failed
// reply leads to loadError.
R liste(json::array a) { return R::ok(json::object{{"gorusmeler", std::move(a)}}); }

// Lists the action buttons in child order, so a comparison checks the order of the labels too.
// isVisibleTo(v) leaves out buttons hidden inside the page without depending on whether the window
// itself is on screen.
QStringList dugmeler(const QWidget *v)
{
    QStringList out;
    for (auto *b : v->findChildren<AppActionButton *>())
        if (b->isVisibleTo(v)) out << b->label();
    return out;
}
} // namespace

// Each test sets the list reply, builds the page with ac(), waits for its load phase, then clicks
// by visible name and reads the requests the fake backend recorded. Forms and pickers are looked
// up under win() instead of the page, since they open outside it.
class tst_OgretmenGorusmelerim : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }
    // Made anew in init() and dropped in cleanup(), so win() may be called only between the two.
    std::unique_ptr<Shell> m_shell;
    QWidget *win() const { return m_shell->window.get(); }

    // Builds the page straight from the route table and makes it a child of the shell's window,
    // which then deletes it unless the test does so first. Changing the parent hides a widget, so
    // show() has to come after setParent(). A null result is passed on for the caller's QVERIFY.
    QWidget *ac()
    {
        auto *v = OgretmenContentRoutes::build(AppRoutes::ogretmenGorusmelerim, {});
        if (!v) return nullptr;
        v->setParent(win());
        v->resize(900, 800);
        v->show();
        return v;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // The single class has id 1, the value the proposal test later expects as sinif_id when the
    // children are asked for.
    void init()
    {
        reset();
        m_shell = std::make_unique<Shell>(QSize(900, 800));
        fake().on("GET", "ogretmen/siniflar.php",
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
    }
    // The shell goes first, because its window owns the page that uses these controllers. Removing
    // the controllers afterwards keeps a list held by one test from showing up in the next; the
    // checks cover a test that ended before they were registered.
    void cleanup()
    {
        m_shell.reset();
        if (Di::isRegistered<OgretmenGorusmeController>()) Di::remove<OgretmenGorusmeController>();
        if (Di::isRegistered<OgretmenSinifSecimController>()) Di::remove<OgretmenSinifSecimController>();
    }

    void actionsFollowStatusAndOrigin_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("baslatan");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<QString>("gorunen");
        // A pending request has buttons only when the parent started it. The next row has the same
        // status with the teacher as origin and expects none, just the waiting text.
        QTest::newRow("parent pending") << "beklemede" << "veli" << QStringList{"Reddet", "Onayla"} << "CEVAP BEKLEYENLER (1)";
        QTest::newRow("own proposal") << "beklemede" << "ogretmen" << QStringList{} << "Siz önerdiniz · veli yanıtı bekleniyor";
        QTest::newRow("approved") << "onaylandi" << "veli" << QStringList{"Tamamlandı işaretle"} << "Planlandı";
        QTest::newRow("rejected") << "reddedildi" << "veli" << QStringList{} << "Reddedildi";
        QTest::newRow("cancelled") << "iptal" << "veli" << QStringList{} << "İptal";
        QTest::newRow("completed") << "tamamlandi" << "veli" << QStringList{} << "Tamamlandı";
    }
    void actionsFollowStatusAndOrigin()
    {
        QFETCH(QString, durum);
        QFETCH(QString, baslatan);
        QFETCH(QStringList, beklenen);
        QFETCH(QString, gorunen);
        // The byte arrays behind constData() live until the end of this statement, and the JSON
        // row has its own copy of the text by then. The time goes in as 14:30:00 and is expected
        // on the card as 14:30.
        fake().on("GET", kList, liste(json::array{talep(1, durum.toUtf8().constData(), baslatan.toUtf8().constData(),
                                                        {{"saat", "14:30:00"}})}));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        QCOMPARE(dugmeler(v), beklenen);
        QVERIFY2(showsText(v, gorunen), qPrintable(gorunen));
        QVERIFY(showsText(v, QStringLiteral("20 Ara 2026 · 14:30")));
        QVERIFY(showsText(v, QStringLiteral("Çocuk: Ela Yılmaz")));
    }

    // A second visit finds the list held by the shell's controller: the page is built with its
    // cards at once (a card's actions guard the page, which must be a widget by then).
    void aSecondVisitShowsTheHeldListAtOnce()
    {
        // The first visit fills the controller. Deleting the page leaves that controller
        // registered, since it is removed only in cleanup().
        fake().on("GET", kList, liste(json::array{talep(1, "beklemede")}));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        delete v;
        // The delay keeps the fresh reply away for 300 ms, so the content phase compared right
        // after ac(), without any polling, can only come from the held list.
        fake().on("GET", kList, liste(json::array{talep(1, "beklemede")}).delayed(300));
        v = ac();
        QVERIFY(v);
        QCOMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        // No reply is set for the answer here; it is enough that the click reaches the backend.
        QVERIFY(click(v, QStringLiteral("Onayla")));
        QVERIFY(fake().waitForRequest(kYanit));
    }

    // While one answer runs, the answer buttons of every card wait instead of ignoring a tap.
    void oneAnswerAtATime()
    {
        // Card 1 is pending and offers "Onayla"; card 2 is approved and offers "Tamamlandı
        // işaretle". The two labels differ, so each click has one possible target.
        fake().on("GET", kList, liste(json::array{talep(1, "beklemede"), talep(2, "onaylandi", "veli", {{"veli_ad", "Ayşe"}})}));
        // The long delay keeps the first answer running while the other card's button is checked.
        fake().on("POST", kYanit, R::ok().delayed(1500));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        QVERIFY(click(v, QStringLiteral("Onayla")));
        // The button is looked up again on every poll and tested for null before isEnabled(), so
        // no pointer is kept across a rebuild of the cards.
        QTRY_VERIFY(byName(v, QStringLiteral("Tamamlandı işaretle")) && !byName(v, QStringLiteral("Tamamlandı işaretle"))->isEnabled());
        QVERIFY(!click(v, QStringLiteral("Tamamlandı işaretle")));
        QTRY_VERIFY(toastShows(QStringLiteral("Görüşme durumu kaydedildi")));
        // Still one request after the toast: the click on the waiting button was neither sent nor
        // queued for later.
        QCOMPARE(requests(kYanit).size(), 1);
        QCOMPARE(requests(kYanit).first().jsonObject().at("durum").as_string(), "onaylandi");
        QTRY_VERIFY(byName(v, QStringLiteral("Tamamlandı işaretle")) && byName(v, QStringLiteral("Tamamlandı işaretle"))->isEnabled());
    }

    // The reason takes lines (Return starts a new one); the form closes once the answer is
    // stored, and a refused answer leaves it open with the reason as typed.
    void rejectionReason_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("gonderilen");
        QTest::addColumn<bool>("kabul");
        // The reason is trimmed at its ends only: "  Uygun değil " goes out as "Uygun değil",
        // while the line break inside the third row stays. Three blanks trim to nothing, and an
        // empty gonderilen means the key must be missing.
        QTest::newRow("blank") << QStringLiteral("   ") << QString() << true;
        QTest::newRow("given") << QStringLiteral("  Uygun değil ") << QStringLiteral("Uygun değil") << true;
        QTest::newRow("on two lines") << QStringLiteral("Uygun değil\nBaşka gün") << QStringLiteral("Uygun değil\nBaşka gün") << true;
        QTest::newRow("refused") << QStringLiteral("Uygun değil") << QStringLiteral("Uygun değil") << false;
    }
    void rejectionReason()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, gonderilen);
        QFETCH(bool, kabul);
        fake().on("GET", kList, liste(json::array{talep(5, "beklemede")}));
        fake().on("POST", kYanit, kabul ? R::ok() : R::fail(QStringLiteral("Yanıt kaydedilemedi")));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        QVERIFY(click(v, QStringLiteral("Reddet")));
        QTRY_VERIFY(byName<QPlainTextEdit>(win(), QStringLiteral("Sebep (opsiyonel)")));
        auto *sebep = byName<QPlainTextEdit>(win(), QStringLiteral("Sebep (opsiyonel)"));
        QVERIFY(typeLines(win(), QStringLiteral("Sebep (opsiyonel)"), yazilan));
        // Nothing may have gone out yet; in the two-line row this shows that Return did not submit
        // the form.
        QCOMPARE(requests(kYanit).size(), 0);
        // The form's button, not the card's.
        AppActionButton *reddet = nullptr;
        // Two buttons are labelled "Reddet" at this point. The card's one lies inside the page v,
        // so the one outside it belongs to the form.
        for (auto *b : win()->findChildren<AppActionButton *>())
            if (b->label() == QLatin1String("Reddet") && !v->isAncestorOf(b)) reddet = b;
        QVERIFY(reddet);
        QTest::mouseClick(reddet, Qt::LeftButton);
        QVERIFY(fake().waitForRequest(kYanit));
        const auto body = requests(kYanit).last().jsonObject();
        QCOMPARE(body.at("id").as_int64(), 5);
        QCOMPARE(body.at("durum").as_string(), "reddedildi");
        // Checks both directions: the key is present for a given reason and absent for a blank
        // one, not sent as an empty string.
        QCOMPARE(body.contains("red_nedeni"), !gonderilen.isEmpty());
        if (!gonderilen.isEmpty())
            QCOMPARE(QString::fromStdString(std::string(body.at("red_nedeni").as_string())), gonderilen);
        // After a refusal the form must still exist, which is also why sebep and reddet can still
        // be used here. The button is polled because it may become usable a little after the
        // toast.
        if (!kabul) {
            QTRY_VERIFY(toastShows(QStringLiteral("Yanıt kaydedilemedi")));
            QVERIFY(byName<QPlainTextEdit>(win(), QStringLiteral("Sebep (opsiyonel)")));
            QCOMPARE(sebep->toPlainText(), yazilan);
            QTRY_VERIFY(reddet->isEnabled());
            return;
        }
        // The list is asked again after the answer; awaited so it does not run into the next test.
        QTRY_COMPARE(requests(kList).size(), 2);
        QTRY_VERIFY(!byName<QPlainTextEdit>(win(), QStringLiteral("Sebep (opsiyonel)")));
    }

    // Goes through the form twice: first without a child, which must send nothing, then with one
    // picked and every other field left as it opened.
    void proposalSendsOnlyWhatWasGiven()
    {
        fake().on("GET", kList, liste(json::array{}));
        fake().on("GET", kCocuk, R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 12}, {"ad", "Ela"}, {"soyad", "Yılmaz"}}}}}));
        fake().on("POST", kOner, R::ok());
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadEmpty"));
        QVERIFY(click(v, QStringLiteral("Yeni Öner")));
        QTRY_VERIFY(byName(win(), QStringLiteral("Öner")));
        // No child yet: refused with a word.
        QVERIFY(click(win(), QStringLiteral("Öner")));
        QTRY_VERIFY(toastShows(QStringLiteral("Bir çocuk seçin")));
        QCOMPARE(requests(kOner).size(), 0);
        LoadCombo *picker = nullptr;
        // The children arrive by their own request, so the picker is polled until its one entry is
        // there.
        QTRY_VERIFY((picker = win()->findChild<LoadCombo *>()) && picker->combo()->count() == 1);
        picker->combo()->setCurrentIndex(0);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(),
        // so the signal is sent by hand to act as a real pick.
        Q_EMIT picker->combo()->activated(0);
        QVERIFY(click(win(), QStringLiteral("Öner")));
        QVERIFY(fake().waitForRequest(kOner));
        const auto body = requests(kOner).last().jsonObject();
        QCOMPARE(body.at("cocuk_id").as_int64(), 12);
        QCOMPARE(QString::fromStdString(std::string(body.at("tarih").as_string())),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        // Exactly cocuk_id and tarih, the date being today by default. A blank optional field sent
        // along would raise the count.
        QCOMPARE(body.size(), std::size_t(2));
        // The children asked for are the teacher's class's, never the whole nursery's.
        QCOMPARE(requests(kCocuk).last().queryValue(QStringLiteral("sinif_id")), QStringLiteral("1"));
        QTRY_VERIFY(toastShows(QStringLiteral("Görüşme daveti gönderildi")));
        QTRY_VERIFY(!byName(win(), QStringLiteral("Öner")));
    }

    void failedChildrenAreReported()
    {
        fake().on("GET", kList, liste(json::array{}));
        fake().on("GET", kCocuk, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadEmpty"));
        QVERIFY(click(v, QStringLiteral("Yeni Öner")));
        LoadCombo *picker = nullptr;
        // The failure is shown in the picker itself, while the form stays open around it.
        QTRY_VERIFY((picker = win()->findChild<LoadCombo *>()) && !picker->errorText().isEmpty());
        // The good reply must be in place before the click, because "Tekrar dene" asks at once.
        // The same picker then fills with one entry, without the form being reopened.
        fake().on("GET", kCocuk, R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 12}, {"ad", "Ela"}}}}}));
        QVERIFY(click(win(), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(picker->combo()->count(), 1);
    }

    // A parent's new request reaches a list that was empty.
    void emptyListCanBeRefreshed()
    {
        fake().on("GET", kList, liste(json::array{}));
        auto *v = ac();
        QVERIFY(v);
        QTRY_VERIFY(showsText(v, QStringLiteral("Henüz görüşme talebi yok")));
        // Replaces the empty reply, so the next request made through "Yenile" brings one pending
        // card.
        fake().on("GET", kList, liste(json::array{talep(1, "beklemede")}));
        QVERIFY(click(v, QStringLiteral("Yenile")));
        QTRY_VERIFY(byName(v, QStringLiteral("Onayla")));
    }

    // With no list held from before, a failed first load must end in the error phase and not look
    // like an empty list.
    void failedListIsAnError()
    {
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadError"));
        QVERIFY(showsText(v, QStringLiteral("Liste yüklenemedi")));
    }
};

// Supplies main() with a QApplication. The moc file has to be included below because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(tst_OgretmenGorusmelerim)
#include "tst_ogretmen_gorusmelerim.moc"
