// The activity permission page against the fake backend: totals and rows from the activities
// and their consent counts, failed loads with a retry, the form's fee and cleared fields, and
// its time picker and a delete that asks first.
#include "kayit_sayfa.h"
#include "platform/reactive/di.h"

#include "app/core/format/app_input.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/modules/kres/controllers/kres_aktivite_izin_controller.h"
#include "app/modules/kres/views/yonetim/kres_aktivite_izin_view.h"
#include "app/modules/kres/views/yonetim/kres_saat_alani.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/routes/kres/kres_routes.h"
#include "app/services/cache_service.h"

#include <QTime>
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// These paths serve twice: fake().on() registers a reply under them and requests() counts what the
// page sent to them, so both sides must use the same constant.
const QString kList = QStringLiteral("aktiviteler/list");
const QString kStats = QStringLiteral("aktiviteler/istatistik");
const QString kKaydet = QStringLiteral("aktiviteler/kaydet");
const QString kSil = QStringLiteral("aktiviteler/sil");
const QString kSiniflar = QStringLiteral("kres/siniflar/list");

// Every field the form can clear starts filled (place, description, class, fee), so a null in a
// saved body can come only from the form. The class id 2 matches the class in siniflar(), and the
// time carries seconds, as the backend's answer does.
json::object aktivite(int id, const char *ad)
{
    return json::object{{"id", id}, {"kres_id", 1}, {"sinif_id", 2}, {"ad", ad}, {"aciklama", "Otobüsle"}, {"tarih", "2027-01-08"},
                        {"saat", "09:30:00"}, {"konum", "Müze"}, {"ucret", 150}};
}
// Consent counts are a separate answer joined to the activities by aktivite_id. The rate expected
// on a row is onay over hedef: stat(1, 4, 3, 1, 0) gives 3 of 4, "%75 onay".
json::object stat(int id, int hedef, int onay, int red, int bekleme)
{
    return json::object{{"aktivite_id", id}, {"hedef", hedef}, {"onay", onay}, {"red", red}, {"bekleme", bekleme}};
}
// One class, the one aktivite() refers to, so a loaded picker holds two entries: "— Tüm Sınıflar
// —" and "Kelebekler".
json::object siniflar()
{
    return json::object{{"siniflar", json::array{json::object{{"id", 2}, {"kres_id", 1}, {"ad", "Kelebekler"}}}}};
}
} // namespace

// QObject has to stay the first base, as moc requires. KayitSayfa brings the page helpers and
// m_app, which init() and cleanup() set up and take down around each test.
class tst_KresAktiviteIzin : public QObject, KayitSayfa {
    Q_OBJECT

    KresAktiviteIzinYonetimView *open() { return sayfaAc<KresAktiviteIzinYonetimView>(AppRoutes::kresAktiviteIzin); }
    static QWidget *row(QWidget *page, const QString &ad) { return gorunen(page, "aktiviteSatiri", ad); }
    // A missing row or label gives an empty string instead of a crash, so QTRY_COMPARE can keep
    // polling while the page is still building its rows.
    static QString rate(QWidget *r)
    {
        auto *t = r ? r->findChild<AppText *>(QStringLiteral("aktiviteOran")) : nullptr;
        return t ? t->text() : QString();
    }

    // The form of the activity "Müze" (4), or of a new one from "Aktivite Oluştur"; saves succeed.
    QWidget *formuAc(bool mevcut)
    {
        // The replies are registered before open(), because the page asks for its lists as it
        // opens.
        fake().on("GET", kSiniflar, R::ok(siniflar()));
        fake().on("GET", kList, R::ok(json::object{{"aktiviteler", json::array{aktivite(4, "Müze")}}}));
        fake().on("GET", kStats, R::ok(json::object{{"istatistikler", json::array{}}}));
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        // Failures are returned as nullptr, since QVERIFY leaves with a plain return and cannot
        // stand in a function that returns a value. Callers must check the result.
        if (!page || !QTest::qWaitFor([&] { return row(page, QStringLiteral("Müze")) != nullptr; })) return nullptr;
        // The cast is unchecked: it relies on the widget named "aktiviteSatiri" being a KresCard.
        // Activating the card opens the form on the stored activity.
        if (mevcut) static_cast<KresCard *>(row(page, QStringLiteral("Müze")))->activate();
        else if (!click(page, QStringLiteral("Aktivite Oluştur"))) return nullptr;
        (void)QTest::qWaitFor([&] { return modal("aktiviteFormu") != nullptr; });
        // The result of the wait is dropped because a timeout shows here anyway: the form is still
        // missing and the caller's QVERIFY fails.
        return modal("aktiviteFormu");
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // Qt Test runs this before each test function and again before each data row, so formSave and
    // timePicker get a new page and new request counts per row.
    void init()
    {
        baslat();
        // Cached activity data from an earlier test would otherwise answer in place of the fake
        // backend, and the tests of failed loads and request counts depend on the requests being
        // made.
        CacheService::removePrefix(QStringLiteral("aktiviteler:"));
    }
    // Qt Test also calls this after a test that failed, so the teardown does not depend on a test
    // reaching its end.
    void cleanup() { bitir(); }

    void rowsAndTotals()
    {
        fake().on("GET", kSiniflar, R::ok(siniflar()));
        fake().on("GET", kList, R::ok(json::object{{"aktiviteler", json::array{aktivite(1, "Müze"), aktivite(2, "Yüzme"), aktivite(3, "Tiyatro")}}}));
        // The ids are mismatched on purpose: activity 3 has no counts, and the counts of 9 have no
        // activity. Activity 2 has more consents than its target.
        fake().on("GET", kStats, R::ok(json::object{{"istatistikler", json::array{stat(1, 4, 3, 1, 0), stat(2, 2, 3, 0, 0), stat(9, 5, 1, 1, 3)}}}));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Müze")));
        // The counts are a request of their own and may land after the rows, hence the retrying
        // compare. Once this rate is right that answer has been applied, and the checks below need
        // no wait.
        QTRY_COMPARE(rate(row(page, QStringLiteral("Müze"))), QStringLiteral("%75 onay"));
        // 3 consents for a target of 2 is shown as it is, not capped at 100.
        QCOMPARE(rate(row(page, QStringLiteral("Yüzme"))), QStringLiteral("%150 onay"));
        QCOMPARE(rate(row(page, QStringLiteral("Tiyatro"))), QStringLiteral("%0 onay"));   // no counts: zeros
        // This total comes from the activity list; the two tiles below come from the counts: 3 + 3
        // + 1 = 7 consents and 0 + 0 + 3 = 3 waiting.
        QCOMPARE(tile(page, "aktiviteToplam"), QStringLiteral("3"));
        QCOMPARE(tile(page, "aktiviteOnay"), QStringLiteral("7"));   // counts of an activity not listed are summed too
        QCOMPARE(tile(page, "aktiviteBekleme"), QStringLiteral("3"));
    }

    // Failed activities and counts are errors with a retry, not "Henüz aktivite oluşturulmadı".
    void failedLoadsAreErrors()
    {
        fake().on("GET", kSiniflar, R::ok(siniflar()));
        // The first request fails and the next one succeeds, so the page must ask once before the
        // retry; a second request on opening would use up the failure.
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"), 500)).times(1)
            .then(R::ok(json::object{{"aktiviteler", json::array{aktivite(1, "Müze")}}}));
        fake().on("GET", kStats, R::fail(QStringLiteral("Sayılar alınamadı"), 500)).times(1)
            .then(R::ok(json::object{{"istatistikler", json::array{stat(1, 4, 3, 1, 0)}}}));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Aktiviteler yüklenemedi")));
        // The failed counts have a notice of their own, apart from the text for the failed list.
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("aktiviteSayiHatasi")));
        QVERIFY(!showsText(page, QStringLiteral("Henüz aktivite oluşturulmadı")));
        // Unknown counts read as a dash, since a 0 would claim that nobody has consented.
        QCOMPARE(tile(page, "aktiviteOnay"), QStringLiteral("–"));
        // One call has to reload both reads: the rate below needs the row from the list and the 3
        // of 4 from the counts.
        page->controller().retry();
        QTRY_COMPARE(rate(row(page, QStringLiteral("Müze"))), QStringLiteral("%75 onay"));
        QTRY_COMPARE(tile(page, "aktiviteOnay"), QStringLiteral("3"));
    }

    // The class list serves only the form's picker. Its failure shows on the page itself, with
    // "Tekrar dene" asking for just that list again, and in the form's picker, never as a
    // picker of only "— Tüm Sınıflar —".
    void failedClassesShowOnThePageAndInTheForm()
    {
        fake().on("GET", kSiniflar, R::fail(QStringLiteral("Sınıf listesi alınamadı"), 500)).times(1).then(R::ok(siniflar()));
        fake().on("GET", kList, R::ok(json::object{{"aktiviteler", json::array{}}}));
        fake().on("GET", kStats, R::ok(json::object{{"istatistikler", json::array{}}}));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Henüz aktivite oluşturulmadı")));
        // The pointer is kept past the retry further down, which relies on the page hiding this
        // widget rather than deleting it.
        QWidget *notice = nullptr;
        QTRY_VERIFY((notice = page->findChild<QWidget *>(QStringLiteral("loadNotice"))) && notice->isVisible());
        QVERIFY(showsText(notice, QStringLiteral("Sınıflar yüklenemedi: Sınıf listesi alınamadı")));

        // The form is opened directly, with the shared controller that Di holds; std::nullopt
        // means a new activity.
        KresAktiviteIzinYonetimView::formAc(page, Di::findShared<KresAktiviteIzinController>(), std::nullopt);
        QTRY_VERIFY(modal("aktiviteFormu"));
        QWidget *form = modal("aktiviteFormu");
        QTRY_VERIFY(showsText(form, QStringLiteral("Sınıf listesi alınamadı")));
        QVERIFY(!showsText(form, QStringLiteral("— Tüm Sınıflar —")));
        // Closed before the retry, so that the form checked at the end is one opened after the
        // classes arrived.
        AdaptiveModal::close(form);
        QTRY_VERIFY(!modal("aktiviteFormu"));

        // Taken just before the press, so the later compare sees only what "Tekrar dene" causes.
        const qsizetype lists = requests(kList).size();
        QVERIFY(click(notice, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(!notice->isVisible());
        // The failed read and the retry make two; opening the form in between must not have asked
        // a third time.
        QTRY_COMPARE(requests(kSiniflar).size(), 2);
        QCOMPARE(requests(kList).size(), lists);   // just the failed read
        KresAktiviteIzinYonetimView::formAc(page, Di::findShared<KresAktiviteIzinController>(), std::nullopt);
        QTRY_VERIFY(modal("aktiviteFormu"));
        auto *sinif = modal("aktiviteFormu")->findChild<QComboBox *>();
        QVERIFY(sinif);
        QTRY_VERIFY(sinif->isEnabled());
        QCOMPARE(sinif->count(), 2);
        QCOMPARE(sinif->itemText(1), QStringLiteral("Kelebekler"));
    }

    // The fee is read the Turkish way or refused; a changed activity sends what was cleared.
    void formSave_data()
    {
        // fee is what is typed into the emptied field; sent tells whether a save request must
        // follow.
        QTest::addColumn<QString>("fee");
        QTest::addColumn<bool>("sent");
        QTest::newRow("comma") << "12,5" << true;
        // The dot groups thousands and the comma marks the decimals, so this must arrive as
        // 1500.5.
        QTest::newRow("grouped") << "1.500,50" << true;
        // An empty fee is valid and is sent as null, which is not the same as a refused entry.
        QTest::newRow("cleared") << "" << true;
        QTest::newRow("letters") << "abc" << false;
    }
    void formSave()
    {
        QFETCH(QString, fee);
        QFETCH(bool, sent);
        QWidget *form = formuAc(true);
        QVERIFY(form);
        // The stored "09:30:00" is shown without its seconds; the save below must still send them.
        QCOMPARE(byName<KresSaatAlani>(form, QStringLiteral("Saat"))->text(), QStringLiteral("Saat: 09:30"));
        QLineEdit *konum = fieldOf(form, QStringLiteral("Konum"));
        QVERIFY(konum);
        // Cleared with a real key press, so the field goes through the same edit path as a user's.
        konum->selectAll();
        QTest::keyClick(konum, Qt::Key_Delete);
        auto *aciklama = form->findChild<QPlainTextEdit *>();   // the form's only text of several lines
        QVERIFY(aciklama);
        aciklama->selectAll();
        QTest::keyClick(aciklama, Qt::Key_Delete);
        QLineEdit *ucret = fieldOf(form, QStringLiteral("Ücret (₺)"));
        QVERIFY(ucret);
        ucret->selectAll();
        QTest::keyClick(ucret, Qt::Key_Delete);
        if (!fee.isEmpty()) QVERIFY(type(form, QStringLiteral("Ücret (₺)"), fee));
        QComboBox *sinif = nullptr;
        QTRY_VERIFY((sinif = form->findChild<QComboBox *>()) != nullptr);
        sinif->setCurrentIndex(0);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so it is emitted by hand.
        Q_EMIT sinif->activated(0);
        auto *kaydet = byName<QAbstractButton>(form, QStringLiteral("Kaydet"));
        QVERIFY(kaydet);
        kaydet->click();
        // click() runs the handler before it returns, so the button's state is checked without
        // waiting; a wait here could miss the moment it is off.
        if (sent) {
            // Off at once while the save runs: a second press sends nothing more.
            QVERIFY(!kaydet->isEnabled());
            // QAbstractButton::click() does nothing on a disabled button; the request count at the
            // end confirms it.
            kaydet->click();
        }
        if (!sent) {
            // A retrying compare with 0 would pass at once, so a fixed wait gives an unwanted
            // request time to show up.
            QTest::qWait(200);
            QCOMPARE(requests(kKaydet).size(), 0);
            auto *field = qobject_cast<AppFormTextField *>(byName(form, QStringLiteral("Ücret (₺)")));
            QVERIFY(field);
            QCOMPARE(field->errorText().value_or(QString()), AppInput::kNotAnAmount);
            return;
        }
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        QCOMPARE(body.at("id").as_int64(), 4);
        QCOMPARE(body.at("saat").as_string(), "09:30:00");
        // at() throws when the key is absent, so these checks demand an explicit null: a cleared
        // field has to be sent, not left out.
        QVERIFY(body.at("konum").is_null());
        QVERIFY(body.at("aciklama").is_null());
        QVERIFY(body.at("sinif_id").is_null());
        // to_number<double>() takes an integer or a floating JSON number, so the check does not
        // depend on how the fee is written.
        if (fee.isEmpty()) QVERIFY(body.at("ucret").is_null());
        else QCOMPARE(body.at("ucret").to_number<double>(), fee == QLatin1String("12,5") ? 12.5 : 1500.5);
        QTRY_VERIFY(toastShows(QStringLiteral("Güncellendi")));
        // Counted again after the success toast, when a request from the second press would have
        // shown.
        QCOMPARE(requests(kKaydet).size(), 1);
    }

    // "Saat" is a picker: "— seç —" while the activity has no time; it opens at the stored time
    // or at 10:00; Enter or "Seç" takes the time shown, "İptal" keeps the old one; the time is
    // sent with ":00", none without a time.
    void timePicker_data()
    {
        // mevcut chooses the stored or a new activity, tus how the picker is left, alan the
        // field's text afterwards and gonderilen the time in the saved body.
        QTest::addColumn<bool>("mevcut");
        QTest::addColumn<QString>("tus");   // empty: the picker is not opened
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("gonderilen");   // empty: no time
        QTest::newRow("new, untouched") << false << "" << "Saat: — seç —" << "";
        QTest::newRow("new, Enter picks") << false << "enter" << "Saat: 14:30" << "14:30:00";
        // 14:30 is typed in this row too, so the unchanged 09:30 shows that cancelling discards
        // it.
        QTest::newRow("stored, cancelled") << true << "iptal" << "Saat: 09:30" << "09:30:00";
        QTest::newRow("stored, Tamam") << true << "tamam" << "Saat: 14:30" << "14:30:00";
    }
    void timePicker()
    {
        QFETCH(bool, mevcut);
        QFETCH(QString, tus);
        QFETCH(QString, alan);
        QFETCH(QString, gonderilen);
        QWidget *form = formuAc(mevcut);
        QVERIFY(form);
        if (!mevcut) QVERIFY(type(form, QStringLiteral("Aktivite Adı *"), QStringLiteral("Gezi")));
        auto *saat = byName<KresSaatAlani>(form, QStringLiteral("Saat"));
        QVERIFY(saat);
        QCOMPARE(saat->text(), mevcut ? QStringLiteral("Saat: 09:30") : QStringLiteral("Saat: — seç —"));
        if (!tus.isEmpty()) {
            QTest::mouseClick(saat, Qt::LeftButton);
            QTRY_VERIFY(modal("saatSecici"));
            // The object found as "saatSecici" is the text field itself, so the dialog's buttons
            // are looked up through its window. This alan hides the fetched one until the block
            // ends.
            auto *alan = qobject_cast<AppFormTextField *>(modal("saatSecici"));
            QVERIFY(alan);
            QCOMPARE(alan->lineEdit()->text(), mevcut ? QStringLiteral("09:30") : QStringLiteral("10:00"));
            // Selecting first makes the typed time replace the starting one instead of joining it.
            alan->lineEdit()->selectAll();
            QTest::keyClicks(alan->lineEdit(), QStringLiteral("14:30"));
            if (tus == QLatin1String("enter")) QTest::keyClick(alan->lineEdit(), Qt::Key_Return);
            else QVERIFY(click(alan->window(), tus == QLatin1String("tamam") ? QStringLiteral("Tamam") : QStringLiteral("İptal")));
            QTRY_VERIFY(!modal("saatSecici"));
        }
        QTRY_COMPARE(saat->text(), alan);
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        // Without a time the key may be absent or null. contains() comes first because at() would
        // throw on an absent key.
        if (gonderilen.isEmpty()) QVERIFY(!body.contains("saat") || body.at("saat").is_null());
        else QCOMPARE(QString::fromStdString(std::string(body.at("saat").as_string())), gonderilen);
    }

    // Where the picker opens for a stored time.
    void timePickerStart_data()
    {
        // saat is the stored text and acilis the time expected; the fallback passed in is 10:00
        // for each row.
        QTest::addColumn<QString>("saat");
        QTest::addColumn<QTime>("acilis");
        QTest::newRow("none") << "" << QTime(10, 0);
        // Three characters are too few to be read as a time, so the whole text gives way to the
        // fallback.
        QTest::newRow("shorter than four") << "9:5" << QTime(10, 0);
        QTest::newRow("stored") << "09:30" << QTime(9, 30);
        // Only the unreadable part is replaced: the hour becomes 9, not the fallback's 10, and the
        // 30 minutes stay. In the next row the hour 14 stays and the minutes become 0.
        QTest::newRow("hour not a number") << "ab:30" << QTime(9, 30);
        QTest::newRow("minute not a number") << "14:xy" << QTime(14, 0);
    }
    void timePickerStart()
    {
        QFETCH(QString, saat);
        QFETCH(QTime, acilis);
        // acilis() is static, so these rows need neither a page nor a form.
        QCOMPARE(KresSaatAlani::acilis(saat, QTime(10, 0)), acilis);
    }

    // Deleting an activity (with every parent's consent) asks first.
    void deleteAsksFirst()
    {
        fake().on("GET", kSiniflar, R::ok(siniflar()));
        fake().on("GET", kList, R::ok(json::object{{"aktiviteler", json::array{aktivite(4, "Müze")}}}));
        fake().on("GET", kStats, R::ok(json::object{{"istatistikler", json::array{}}}));
        fake().on("POST", kSil, R::ok());
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Müze")));
        static_cast<KresCard *>(row(page, QStringLiteral("Müze")))->activate();
        QTRY_VERIFY(modal("aktiviteFormu"));
        QVERIFY(click(modal("aktiviteFormu"), QStringLiteral("Sil")));
        // The question is looked for in the whole application window, as it is not part of the
        // form.
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Aktivite silinsin mi?")));
        QCOMPARE(requests(kSil).size(), 0);
        auto *cancel = m_app->window->findChild<QAbstractButton *>(QStringLiteral("confirmCancel"));
        QVERIFY(cancel);
        cancel->click();
        // Gives a delete sent despite the cancel time to arrive before the count is checked.
        QTest::qWait(150);
        QCOMPARE(requests(kSil).size(), 0);
        // Cancelling returns to the open form, from which the second attempt starts.
        QVERIFY(modal("aktiviteFormu"));
        QVERIFY(click(modal("aktiviteFormu"), QStringLiteral("Sil")));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Aktivite silinsin mi?")));
        QTRY_VERIFY(m_app->window->findChild<QAbstractButton *>(QStringLiteral("confirmOk")));
        m_app->window->findChild<QAbstractButton *>(QStringLiteral("confirmOk"))->click();
        QTRY_COMPARE(requests(kSil).size(), 1);
        QCOMPARE(requests(kSil).first().jsonObject().at("id").as_int64(), 4);
    }
};

// Provides main() and runs the private slots. The .moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_KresAktiviteIzin)
#include "tst_kres_aktivite_izin.moc"
