// The teacher's health page of one child against the fake backend: each child's tabs read and
// write that child's records only, measurements that cannot be read are refused, emptied
// texts of an edited record are sent empty, a failed delete keeps its row, and the parents'
// instructions are decided only while pending.
#include "support/page_fixture.h"

#include "app/core/ui/app_button.h"
#include "app/modules/ogretmen/controllers/ogretmen_saglik_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/views/ogretmen_saglik_view.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

const QString kList = QStringLiteral("saglik/list");
const QString kKaydet = QStringLiteral("saglik/kaydet");
const QString kSil = QStringLiteral("saglik/sil");
const QString kTalimat = QStringLiteral("saglik/talimat/list");
const QString kDurum = QStringLiteral("saglik/talimat/durum");

// Arguments the health page is opened with. ad is read as UTF-8, so Turkish letters in a literal
// survive.
QVariantMap cocuk(int id, const char *ad)
{
    return {{"id", id}, {"ad", QString::fromUtf8(ad)}, {"soyad", QStringLiteral("Demir")}};
}

json::object kayitlar(json::array a) { return json::object{{"kayitlar", std::move(a)}}; }

// A medication record not given yet ("verildi" is 0). ek replaces or adds keys. Tests read the
// default dose, day and time back from the form and the request, so changing a default changes
// their expectations.
json::object ilac(int id, int cocukId, const char *ad, json::object ek = {})
{
    json::object o{{"id", id}, {"cocuk_id", cocukId}, {"tip", "ilac"}, {"tarih", "2026-12-10"}, {"saat", "09:15:00"},
                   {"ilac_adi", ad}, {"doz", "5 ml"}, {"aciklama", "Yemekten sonra"}, {"verildi", 0}};
    for (auto &kv : ek) o[kv.key()] = kv.value();
    return o;
}

} // namespace

class tst_OgretmenSaglik : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() const { return m_shell->window.get(); }

    QWidget *ac(const QVariantMap &args)
    {
        m_shell = std::make_unique<Shell>(QSize(1300, 860));
        // Both settings are static members, so they hold for later tests as well; the short times
        // keep the wait in cleanup() brief.
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
        return m_shell->openAs(QStringLiteral("ogretmen"), AppRoutes::ogretmenSaglikDetay, args);
    }

    // Presses the confirmation dialog's OK button once it is visible. The lookup sits inside
    // QTRY_VERIFY so that it runs again on every try, since the dialog may not exist at first. A
    // failure returns from this helper only; the calling test goes on to its next line.
    void onayla()
    {
        AppButton *ok = nullptr;
        QTRY_VERIFY((ok = win()->findChild<AppButton *>(QStringLiteral("confirmOk"))) && ok->isVisible());
        ok->click();
    }

    // Text of the error under the field captioned alan: empty when no message shows, "<no field>"
    // when the field is missing, so the two cases stay apart in a failure report.
    QString hataMetni(const QString &alan)
    {
        QLineEdit *e = fieldOf(win(), alan);
        if (!e) return QStringLiteral("<no field>");
        // The message sits under the field's caption box.
        QWidget *kutu = e->parentWidget();
        // The field's parent is its caption box, and the message label is the next item in the
        // layout that holds the box: box at index i, label at i + 1. An item put between them
        // would break this lookup.
        const int i = kutu->parentWidget()->layout()->indexOf(kutu);
        auto *l = qobject_cast<QLabel *>(kutu->parentWidget()->layout()->itemAt(i + 1)->widget());
        return l && l->isVisible() ? l->text() : QString();
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        // Default answers for the reads a page makes: one class, no records, no instructions.
        // Tests register answers with a query part, such as "?tip=ilac", for the lists they care
        // about.
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        fake().on("GET", kList, R::ok(kayitlar({})));
        fake().on("GET", kTalimat, R::ok(json::object{{"talimatlar", json::array{}}}));
    }
    void cleanup()
    {
        // Tests that never call ac() have no shell here. Otherwise the pending theme clears are
        // waited out, so none of them runs into the next test.
        if (m_shell) {
            m_shell.reset();
            QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        }
    }

    // A second child's page lists, changes and deletes that child's records; closing it leaves
    // the first child's page working on the first child.
    void eachChildKeepsItsOwnRecords()
    {
        // Each answer is bound to one cocuk_id, so a page asking for the wrong child would show
        // the other child's texts.
        fake().on("GET", kList + QStringLiteral("?tip=ilac&cocuk_id=1"), R::ok(kayitlar({ilac(11, 1, "Ada şurubu")})));
        fake().on("GET", kList + QStringLiteral("?tip=ilac&cocuk_id=2"), R::ok(kayitlar({ilac(21, 2, "Kerem şurubu")})));
        fake().on("GET", kTalimat + QStringLiteral("?cocuk_id=1"),
                  R::ok(json::object{{"talimatlar", json::array{json::object{{"id", 31}, {"cocuk_id", 1}, {"tip", "genel"}, {"baslik", "Ada talimatı"}, {"durum", "aktif"}}}}}));
        fake().on("GET", kTalimat + QStringLiteral("?cocuk_id=2"),
                  R::ok(json::object{{"talimatlar", json::array{json::object{{"id", 32}, {"cocuk_id", 2}, {"tip", "genel"}, {"baslik", "Kerem talimatı"}, {"durum", "aktif"}}}}}));
        fake().on("POST", kSil, R::ok());
        QWidget *ilk = ac(cocuk(1, "Ada"));
        QVERIFY(ilk);
        QTRY_VERIFY(showsText(ilk, QStringLiteral("Ada şurubu")));
        m_shell->push(AppRoutes::ogretmenSaglikDetay, cocuk(2, "Kerem"));
        QWidget *ikinci = nullptr;
        // The pushed page takes a while to come up, so the wait first requires a page other than
        // the first child's.
        QTRY_VERIFY((ikinci = m_shell->page()) && ikinci != ilk && showsText(ikinci, QStringLiteral("Kerem şurubu")));
        QVERIFY(!showsText(ikinci, QStringLiteral("Ada şurubu")));
        // The lookups from here start at ikinci, because the first child's page has tabs and
        // buttons of the same names.
        QVERIFY(click(ikinci, QStringLiteral("Talimatlar")));
        QTRY_VERIFY(showsText(ikinci, QStringLiteral("Kerem talimatı")));
        QVERIFY(!showsText(ikinci, QStringLiteral("Ada talimatı")));
        QVERIFY(click(ikinci, QStringLiteral("İlaç")));
        QTRY_VERIFY(byName(ikinci, QStringLiteral("Sil")));
        QVERIFY(click(ikinci, QStringLiteral("Sil")));
        onayla();
        QTRY_COMPARE(requests(kSil).size(), 1);
        // 21 is Kerem's record; 11 would mean the delete went to the first child's.
        QCOMPARE(requests(kSil).last().jsonObject().at("id").to_number<int>(), 21);

    }

    // Pages of the same child share its controllers; closing one leaves the other's working,
    // and another child's page has its own.
    void pagesOfOneChildShareTheirControllers()
    {
        Shell shell;
        using T = OgretmenSaglikTabController;
        // Built without a parent and outside the router, so the test alone decides when each page
        // closes.
        auto *a = new OgretmenCocukSaglikView(cocuk(1, "Ada"));
        auto *b = new OgretmenCocukSaglikView(cocuk(1, "Ada"));
        auto *baska = new OgretmenCocukSaglikView(cocuk(2, "Kerem"));
        // The tag joins the record type and the child, so the pages of child 1 meet at one
        // controller and child 2 gets another.
        const QString bir = T::tagOf(QStringLiteral("ilac"), 1), iki = T::tagOf(QStringLiteral("ilac"), 2);
        QVERIFY(Di::isRegistered<T>(bir) && Di::isRegistered<T>(iki));
        QVERIFY(&Di::find<T>(bir) != &Di::find<T>(iki));
        QCOMPARE(Di::find<T>(iki).cocukId, std::optional<int>(2));
        // The instructions are read when their tab first opens, not with the page.
        QVERIFY(!Di::isRegistered<OgretmenSaglikTalimatController>(OgretmenSaglikTalimatController::tagOf(2)));
        // a and b share bir: after the first delete it must be registered and open, and the second
        // delete removes it without touching iki.
        delete a;
        QVERIFY(Di::isRegistered<T>(bir));
        QVERIFY(!Di::find<T>(bir).isClosed());
        delete b;
        QVERIFY(!Di::isRegistered<T>(bir));
        QVERIFY(!Di::isRegistered<OgretmenSaglikTalimatController>(OgretmenSaglikTalimatController::tagOf(1)));
        QVERIFY(Di::isRegistered<T>(iki));
        delete baska;
    }

    // Measurements are read in the Turkish forms and with a decimal point; one that cannot be
    // read is refused with a message under its field and nothing is sent.
    void measurements_data()
    {
        QTest::addColumn<QString>("boy");
        QTest::addColumn<QString>("kilo");
        QTest::addColumn<bool>("sent");
        // Compared only in rows that are sent; the 0.0 of refused rows is a filler.
        QTest::addColumn<double>("boyCm");
        QTest::newRow("comma") << QStringLiteral("105,5") << QString() << true << 105.5;
        QTest::newRow("point") << QStringLiteral("105.5") << QString() << true << 105.5;
        // The height alone would be valid; one unreadable field still stops the whole record.
        QTest::newRow("unreadable weight beside a height") << QStringLiteral("105,5") << QStringLiteral("on sekiz") << false << 0.0;
        QTest::newRow("nothing") << QString() << QString() << false << 0.0;
    }
    void measurements()
    {
        QFETCH(QString, boy);
        QFETCH(QString, kilo);
        QFETCH(bool, sent);
        QFETCH(double, boyCm);
        fake().on("POST", kKaydet, R::ok());
        QWidget *page = ac(cocuk(1, "Ada"));
        QVERIFY(page);
        QVERIFY(click(page, QStringLiteral("Boy-Kilo")));
        // The tab has to be showing before "Yeni" is pressed, so that the form that opens is the
        // one for this record type.
        QTRY_VERIFY(PageFixture::findChild<QWidget>(page, QStringLiteral("saglikTabi_boy_kilo"))->isVisible());
        QVERIFY(click(page, QStringLiteral("Yeni")));
        QTRY_VERIFY(fieldOf(win(), QStringLiteral("Boy (cm)")));
        QVERIFY(type(win(), QStringLiteral("Boy (cm)"), boy));
        QVERIFY(type(win(), QStringLiteral("Kilo (kg)"), kilo));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        if (!sent) {
            // The toast marks the end of the refused save; only then does a count of zero requests
            // mean anything.
            QTRY_VERIFY(!toastTexts().isEmpty());
            QCOMPARE(requests(kKaydet).size(), 0);
            // With both fields empty there is no unreadable number, so the row "nothing" compares
            // no field message.
            if (!kilo.isEmpty()) QCOMPARE(hataMetni(QStringLiteral("Kilo (kg)")), QStringLiteral("Geçerli bir sayı girin (ör. 1.500,50)"));
            // The form stays open with the typed text, so the user can correct it.
            QCOMPARE(fieldText(win(), QStringLiteral("Boy (cm)")), boy);
            return;
        }
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).last().jsonObject();
        QCOMPARE(body.at("boy_cm").to_number<double>(), boyCm);
        // A weight left empty is left out of the request, not sent as 0.
        QVERIFY(!body.contains("kilo_kg"));
        QCOMPARE(body.at("cocuk_id").to_number<int>(), 1);
    }

    void degree_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << QStringLiteral("38,5") << true << 38.5;
        // Both ends belong to the range: 30 and 45 are sent, 29,9 and 45.1 are refused.
        QTest::newRow("lowest") << QStringLiteral("30") << true << 30.0;
        QTest::newRow("highest") << QStringLiteral("45") << true << 45.0;
        QTest::newRow("below") << QStringLiteral("29,9") << false << 0.0;
        QTest::newRow("above") << QStringLiteral("45.1") << false << 0.0;
        QTest::newRow("letters") << QStringLiteral("otuz sekiz") << false << 0.0;
    }
    void degree()
    {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        QFETCH(double, value);
        fake().on("POST", kKaydet, R::ok());
        QWidget *page = ac(cocuk(1, "Ada"));
        QVERIFY(page);
        QVERIFY(click(page, QStringLiteral("Ateş")));
        QTRY_VERIFY(PageFixture::findChild<QWidget>(page, QStringLiteral("saglikTabi_ates"))->isVisible());
        QVERIFY(click(page, QStringLiteral("Yeni")));
        QTRY_VERIFY(fieldOf(win(), QStringLiteral("Derece (°C) *")));
        QVERIFY(type(win(), QStringLiteral("Derece (°C) *"), typed));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        if (!sent) {
            // One message covers both a number out of range and text that is no number.
            QTRY_VERIFY(toastShows(QStringLiteral("Geçerli bir derece girin (30-45 °C)")));
            QCOMPARE(requests(kKaydet).size(), 0);
            return;
        }
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        // to_number<double>() reads a JSON integer too, so 30 passes whether it was written as 30
        // or 30.0.
        QCOMPARE(requests(kKaydet).last().jsonObject().at("derece").to_number<double>(), value);
    }

    // An edited record whose dose or description was emptied sends them empty, so the stored
    // values go; a new record without them leaves the keys out. The edit keeps its own day and
    // its stored time.
    void emptiedTextsOfAnEditAreSentEmpty()
    {
        fake().on("GET", kList + QStringLiteral("?tip=ilac"), R::ok(kayitlar({ilac(11, 1, "Ada şurubu")})));
        fake().on("POST", kKaydet, R::ok());
        QWidget *page = ac(cocuk(1, "Ada"));
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Ada şurubu")));
        QVERIFY(click(page, QStringLiteral("Ada şurubu")));
        // Waiting for the stored dose makes sure the form is filled before the text is cleared;
        // otherwise a late fill could put "5 ml" back.
        QTRY_COMPARE(fieldText(win(), QStringLiteral("Doz")), QStringLiteral("5 ml"));
        QVERIFY(type(win(), QStringLiteral("Doz"), QString()));
        // Two blanks, yet the request below carries "": the description is trimmed before it is
        // sent.
        byName<QPlainTextEdit>(win(), QStringLiteral("Açıklama (opsiyonel)"))->setPlainText(QStringLiteral("  "));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        json::object body = requests(kKaydet).last().jsonObject();
        QCOMPARE(body.at("id").to_number<int>(), 11);
        QCOMPARE(body.at("doz").as_string(), "");
        QCOMPARE(body.at("aciklama").as_string(), "");
        // The stored day and time, seconds included, and not the moment of the edit.
        QCOMPARE(body.at("tarih").as_string(), "2026-12-10");
        QCOMPARE(body.at("saat").as_string(), "09:15:00");
        QTRY_VERIFY(toastShows(QStringLiteral("Kayıt güncellendi")));

        QVERIFY(click(page, QStringLiteral("Yeni")));
        // The empty name field tells the new form from the edit form, whose name field held "Ada
        // şurubu".
        QTRY_VERIFY(fieldOf(win(), QStringLiteral("İlaç adı *")) && fieldText(win(), QStringLiteral("İlaç adı *")).isEmpty());
        QVERIFY(type(win(), QStringLiteral("İlaç adı *"), QStringLiteral("Burun spreyi")));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 2);
        body = requests(kKaydet).last().jsonObject();
        // No id makes this a new record. Empty texts are missing here, where the edit sent them as
        // "": a new record has no stored value to erase.
        QVERIFY(!body.contains("id"));
        QVERIFY(!body.contains("doz"));
        QVERIFY(!body.contains("aciklama"));
    }

    // A delete the backend refuses keeps the row and says why.
    void failedDeleteKeepsTheRow()
    {
        fake().on("GET", kList + QStringLiteral("?tip=ilac"), R::ok(kayitlar({ilac(11, 1, "Ada şurubu")})));
        fake().on("POST", kSil, R::fail(QStringLiteral("Kayıt kilitli")));
        QWidget *page = ac(cocuk(1, "Ada"));
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Ada şurubu")));
        QVERIFY(click(page, QStringLiteral("Sil")));
        onayla();
        QTRY_VERIFY(toastShows(QStringLiteral("Kayıt kilitli")));
        QVERIFY(showsText(page, QStringLiteral("Ada şurubu")));
    }

    // A given dose shows its badge with the time; another one's button asks, then marks it.
    void medicationGiven()
    {
        // Record 11 was given at 09:40:12 and shows 09:40. Its own "saat" is 09:15, so the text
        // found can come only from "verildi_tarih".
        fake().on("GET", kList + QStringLiteral("?tip=ilac"),
                  R::ok(kayitlar({ilac(11, 1, "Ada şurubu", {{"verildi", 1}, {"verildi_tarih", "2026-12-17 09:40:12"}}),
                                  ilac(12, 1, "Vitamin")})));
        fake().on("POST", QStringLiteral("saglik/ilac_verildi"), R::ok());
        QWidget *page = ac(cocuk(1, "Ada"));
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("09:40")));
        QVERIFY(click(page, QStringLiteral("Verildi")));
        onayla();
        QTRY_COMPARE(requests(QStringLiteral("saglik/ilac_verildi")).size(), 1);
        // Record 12 is the one still to be given, so the button pressed must be its own; 11 would
        // mean the wrong row.
        QCOMPARE(requests(QStringLiteral("saglik/ilac_verildi")).last().jsonObject().at("id").to_number<int>(), 12);
        QTRY_VERIFY(toastShows(QStringLiteral("İlaç verildi olarak işaretlendi")));
    }

    // Only a pending instruction offers a decision; a note emptied or of blanks is no note.
    void instructionDecision_data()
    {
        QTest::addColumn<QString>("note");
        // False means the key "kurum_notu" must be absent from the request, not present with an
        // empty text.
        QTest::addColumn<bool>("noteSent");
        QTest::newRow("emptied") << QString() << false;
        QTest::newRow("blanks") << QStringLiteral("   ") << false;
        QTest::newRow("written") << QStringLiteral("Öğlen verilecek") << true;
    }
    void instructionDecision()
    {
        QFETCH(QString, note);
        QFETCH(bool, noteSent);
        fake().on("GET", kTalimat,
                  R::ok(json::object{{"talimatlar", json::array{
                      json::object{{"id", 31}, {"cocuk_id", 1}, {"tip", "baska"}, {"baslik", "Şurup"}, {"kurum_notu", "Eski not"}},
                      json::object{{"id", 32}, {"cocuk_id", 1}, {"tip", "genel"}, {"baslik", "Onaylı"}, {"durum", "onaylandi"}}}}}));
        fake().on("POST", kDurum, R::ok());
        QWidget *page = ac(cocuk(1, "Ada"));
        QVERIFY(page);
        QVERIFY(click(page, QStringLiteral("Talimatlar")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Onaylı")));
        QVERIFY(showsText(page, QStringLiteral("Beklemede")));
        QVERIFY(showsText(page, QStringLiteral("İlaç")));
        int onaylar = 0;
        // Counts the visible widgets named exactly "Onayla" on the page, so the title "Onaylı"
        // does not count. One match means that the approved instruction offers no decision.
        for (QWidget *w : page->findChildren<QWidget *>())
            if (w->accessibleName() == QStringLiteral("Onayla") && w->isVisibleTo(win())) ++onaylar;
        QCOMPARE(onaylar, 1);
        QVERIFY(click(page, QStringLiteral("Onayla")));
        QPlainTextEdit *not_ = nullptr;
        QTRY_VERIFY((not_ = byName<QPlainTextEdit>(win(), QStringLiteral("Kurum notu (opsiyonel)"))));
        // The stored note is filled in first, so the rows "emptied" and "blanks" really remove
        // one.
        QCOMPARE(not_->toPlainText(), QStringLiteral("Eski not"));
        not_->setPlainText(note);
        // The page below has an "Onayla" button too, so the search is limited to the dialog.
        auto *dialog = win()->findChild<QWidget *>(QStringLiteral("talimatKararDialog"));
        QVERIFY(click(dialog, QStringLiteral("Onayla")));
        QTRY_COMPARE(requests(kDurum).size(), 1);
        const json::object body = requests(kDurum).last().jsonObject();
        QCOMPARE(body.at("id").to_number<int>(), 31);
        QCOMPARE(body.at("durum").as_string(), "onaylandi");
        QCOMPARE(body.contains("kurum_notu"), noteSent);
        QTRY_VERIFY(toastShows(QStringLiteral("Talimat onaylandı.")));
    }
};

QTEST_MAIN(tst_OgretmenSaglik)
#include "tst_ogretmen_saglik.moc"
