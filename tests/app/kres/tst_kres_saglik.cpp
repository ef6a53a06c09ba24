// The health page against the fake backend: the vaccines due in the next 30 days (today's
// included) and the calendar's failure, the add sheet's numbers, and the parents' instructions
// of a chosen child with a decision.
#include "kayit_sayfa.h"
#include "platform/reactive/di.h"

#include "app/core/format/app_input.h"
#include "app/core/page/load_combo.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/modules/kres/controllers/kres_saglik_controller.h"
#include "app/modules/kres/views/yonetim/kres_saglik_view.h"
#include "app/routes/kres/kres_routes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("kres/saglik/list");
const QString kCreate = QStringLiteral("kres/saglik/create");
const QString kAsilar = QStringLiteral("kres/saglik/asi_takvimi");
const QString kTalimatlar = QStringLiteral("saglik/talimat/list");
const QString kDurum = QStringLiteral("saglik/talimat/durum");
const QString kCocuklar = QStringLiteral("cocuklar/list");

// Built on the real clock for the page tests, since the page goes by the current day; gunden()
// below counts from the fixed kSimdi instead.
QString gun(int offset) { return QDate::currentDate().addDays(offset).toString(Qt::ISODate); }
// A fixed afternoon near a month end, so the window of 30 days crosses into the next month.
const QDateTime kSimdi(QDate(2026, 2, 27), QTime(15, 0));
// Counted from 27 February 2026, gunden(1) is "2026-02-28", gunden(29) is "2026-03-28" and
// gunden(31) is "2026-03-30".
QString gunden(int offset) { return kSimdi.date().addDays(offset).toString(Qt::ISODate); }

// An empty argument leaves its key out, so a row can stand for a vaccine without a reminder date
// or without a date.
json::object asi(const char *ad, const QString &hatirlatma, const QString &tarih = {})
{
    json::object o{{"asi_adi", ad}};
    if (!hatirlatma.isEmpty()) o["hatirlatma_tarihi"] = hatirlatma.toStdString();
    if (!tarih.isEmpty()) o["tarih"] = tarih.toStdString();
    return o;
}
json::object talimat(int id, const char *baslik, const char *durum)
{
    return json::object{{"id", id}, {"cocuk_id", 7}, {"veli_id", 4}, {"tip", "ilac"}, {"baslik", baslik}, {"doz", "5 ml"},
                        {"durum", durum}, {"veli_ad", "Ayşe"}, {"veli_soyad", "Şahin"}};
}
} // namespace

class tst_KresSaglik : public QObject, KayitSayfa {
    Q_OBJECT

    KresSaglikView *open() { return sayfaAc<KresSaglikView>(AppRoutes::kresSaglik); }
    // Call this first in a page test: the tests that want other records or vaccines script the
    // same path again afterwards, and rely on the later script being the one used.
    void scriptBase()
    {
        // The order matters to the pickers: index 0 is Ela, id 7, and index 1 is Mert, id 8.
        fake().on("GET", kCocuklar, R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 7}, {"ad", "Ela"}, {"soyad", "Şahin"}, {"sinif_id", 1}},
                                                                                 json::object{{"id", 8}, {"ad", "Mert"}, {"soyad", "Koç"}, {"sinif_id", 1}}}}}));
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{}}}));
        fake().on("GET", kAsilar, R::ok(json::object{{"asilar", json::array{}}}));
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // Due today is listed; the reminder date wins over the date; 30 days ahead is the end.
    void dueVaccines_data()
    {
        QTest::addColumn<QString>("hatirlatma");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<bool>("listed");
        // kSimdi is at 15:00, so midnight of the same day is already 15 hours past; this row holds
        // only if days are compared and not times.
        QTest::newRow("today") << gunden(0) << QString() << true;
        QTest::newRow("tomorrow") << gunden(1) << QString() << true;
        // This row and the next stand on either side of the 30 day limit, 2026-03-29: 28 March is
        // in, 30 March is out.
        QTest::newRow("in 29 days") << gunden(29) << QString() << true;
        QTest::newRow("in 31 days") << gunden(31) << QString() << false;
        QTest::newRow("yesterday") << gunden(-1) << QString() << false;
        // The date alone, 2025-02-27, would keep the vaccine out, so being listed proves that the
        // reminder date, 2026-02-28, was used.
        QTest::newRow("reminder tomorrow, date last year") << gunden(1) << gunden(-365) << true;
        QTest::newRow("date only, next week") << QString() << gunden(7) << true;
        // Text that is no date, with no tarih to fall back on, drops the vaccine from the list
        // without an error.
        QTest::newRow("unreadable") << QStringLiteral("yarın") << QString() << false;
    }
    void dueVaccines()
    {
        QFETCH(QString, hatirlatma);
        QFETCH(QString, tarih);
        QFETCH(bool, listed);
        // The current time is passed in, so the window can be tested with a fixed day and without
        // a page or backend.
        const QList<KresAsi> due = KresSaglikController::yaklasanlar({KresAsi::fromJson(asi("Hepatit A", hatirlatma, tarih))}, kSimdi);
        QCOMPARE(!due.isEmpty(), listed);
        if (listed) QCOMPARE(due.first().baslik(), QStringLiteral("Hepatit A"));
    }

    // The page lists a vaccine due soon (tomorrow stays within the window even if the day turns
    // while the test runs); a failed calendar says so with a retry.
    void vaccineSection()
    {
        scriptBase();
        // Only the first calendar request fails; the retry gets the vaccine, dated by the real
        // clock because the page works with today's date.
        fake().on("GET", kAsilar, R::fail(QStringLiteral("Takvim alınamadı"), 500)).times(1)
            .then(R::ok(json::object{{"asilar", json::array{asi("KKK", gun(1))}}}));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("asiHatasi")));
        QVERIFY(showsText(page, QStringLiteral("Takvim alınamadı")));
        // The button is looked for inside the calendar's own error widget, so a retry elsewhere on
        // the page cannot be taken for it.
        QVERIFY(click(page->findChild<QWidget *>(QStringLiteral("asiHatasi")), QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Yaklaşan Aşılar (1)")));
        QVERIFY(showsText(page, QStringLiteral("KKK")));
    }

    // The records show their kind and child; a deleted one names its kind's table, and leaves.
    void recordsListAndDelete()
    {
        scriptBase();
        const auto kayit = [](int id, const char *tip, const char *baslik) {
            return json::object{{"id", id}, {"tip", tip}, {"baslik", baslik}, {"cocuk_adi", "Ela Şahin"}, {"tarih", "2026-12-10"},
                                {"not_metni", "Öğlen"}};
        };
        // Record 4 is in the first answer only, so a list fetched again after the delete comes
        // without it.
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{kayit(3, "ilac", "Şurup"), kayit(4, "ates", "Yüksek ateş")}}}))
            .times(1)
            .then(R::ok(json::object{{"kayitlar", json::array{kayit(3, "ilac", "Şurup")}}}));
        fake().on("POST", QStringLiteral("kres/saglik/delete"), R::ok());
        auto *page = open();
        QVERIFY(page);
        QTRY_COMPARE(kartBasliklari(page), (QStringList{QStringLiteral("Şurup"), QStringLiteral("Yüksek ateş")}));
        QVERIFY(kartAciklamasi(page, QStringLiteral("Yüksek ateş")).contains(QStringLiteral("Ela Şahin • 2026-12-10")));
        QCOMPARE(kartListesi(page)->row(1).rozetler.value(0).metin, KresSaglikController::tipAdi(QStringLiteral("ates")));
        // The error text is empty because the delete succeeds, and the closing false says that the
        // card must be gone afterwards.
        boyaliSil(page, QStringLiteral("Yüksek ateş"), QStringLiteral("Sağlık kaydı silinsin mi?"), QStringLiteral("kres/saglik/delete"), 4,
                  true, true, {}, false);
        QCOMPARE(requests(QStringLiteral("kres/saglik/delete")).first().jsonObject().at("tip").as_string(), "ates");
        QCOMPARE(kartBasliklari(page), QStringList{QStringLiteral("Şurup")});
    }

    // The form with the child chosen and the kind at `tipSira` ("Boy / Kilo" 1, "Ateş" 2).
    QWidget *formAc(int tipSira)
    {
        // QVERIFY returns without a value and so cannot be used in a function that returns a
        // pointer; each failed wait gives nullptr instead, and callers check the result before
        // using it.
        auto *page = open();
        if (!page || !QTest::qWaitFor([page] { return showsText(page, QStringLiteral("Kayıt yok")); })) return nullptr;
        KresSaglikView::ekleSheet(page, Di::findShared<KresSaglikController>());
        if (!QTest::qWaitFor([this] { return modal("saglikFormu") != nullptr; })) return nullptr;
        QWidget *form = modal("saglikFormu");
        auto *picker = form->findChild<LoadCombo *>();
        if (!QTest::qWaitFor([picker] { return picker->shownPhase() == LoadPhase::data; })) return nullptr;
        // Setting the index does not emit activated, which Qt keeps for a user's choice, so the
        // signal is sent by hand here and for the kind below.
        picker->combo()->setCurrentIndex(0);
        Q_EMIT picker->combo()->activated(0);
        // The child picker brings a combo of its own, so the kind is found by its accessible name
        // and not by position.
        for (auto *cb : form->findChildren<QComboBox *>())
            if (cb->accessibleName() == QStringLiteral("Kayıt Tipi")) {
                cb->setCurrentIndex(tipSira);
                Q_EMIT cb->activated(tipSira);
            }
        return form;
    }

    // A fever is read with a decimal comma or point alike; outside 30-45 it is refused.
    void fever_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("derece");   // 0: refused
        QTest::newRow("comma") << "38,5" << 38.5;
        QTest::newRow("point") << "38.5" << 38.5;
        QTest::newRow("whole") << "39" << 39.0;
        QTest::newRow("too high") << "46" << 0.0;
    }
    void fever()
    {
        QFETCH(QString, yazilan);
        QFETCH(double, derece);
        scriptBase();
        fake().on("POST", kCreate, R::ok());
        QWidget *form = formAc(2);
        QVERIFY(form);
        const QString alan = QStringLiteral("Ateş (°C, 30-45)");
        QTRY_VERIFY(fieldOf(form, alan) && fieldOf(form, alan)->isVisibleTo(form));
        QVERIFY(typeText(form, alan, yazilan));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        if (derece == 0) {
            QTRY_VERIFY(toastShows(QStringLiteral("Geçerli bir ateş derecesi girin (30-45).")));
            QCOMPARE(requests(kCreate).size(), 0);
            return;
        }
        QTRY_COMPARE(requests(kCreate).size(), 1);
        // to_number accepts an integer or a floating value, so 39 passes whether it was sent as 39
        // or 39.0.
        QCOMPARE(requests(kCreate).first().jsonObject().at("derece").to_number<double>(), derece);
    }

    // Height and weight are read as numbers (a decimal comma or point) or refused under the field.
    void measurements_data()
    {
        QTest::addColumn<QString>("boy");
        QTest::addColumn<QString>("kilo");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<double>("boyDeger");
        QTest::addColumn<double>("kiloDeger");
        // An empty kilo means the field is left untouched, and the request must then lack kilo_kg;
        // the 0.0 in the last column is not compared.
        QTest::newRow("comma") << "98,5" << "" << true << 98.5 << 0.0;
        QTest::newRow("both") << "101" << "16,2" << true << 101.0 << 16.2;
        QTest::newRow("point") << "98.5" << "16.25" << true << 98.5 << 16.25;
        QTest::newRow("letters") << "doksan" << "" << false << 0.0 << 0.0;
        // The height is valid here, but one unreadable field is enough to hold back the whole
        // record.
        QTest::newRow("weight unreadable") << "98" << "16kg" << false << 0.0 << 0.0;
    }
    void measurements()
    {
        QFETCH(QString, boy);
        QFETCH(QString, kilo);
        QFETCH(bool, sent);
        QFETCH(double, boyDeger);
        QFETCH(double, kiloDeger);
        scriptBase();
        fake().on("POST", kCreate, R::ok());
        QWidget *form = formAc(1);
        QVERIFY(form);
        QTRY_VERIFY(fieldOf(form, QStringLiteral("Boy (cm)")) && fieldOf(form, QStringLiteral("Boy (cm)"))->isVisibleTo(form));
        if (!boy.isEmpty()) QVERIFY(typeText(form, QStringLiteral("Boy (cm)"), boy));
        if (!kilo.isEmpty()) QVERIFY(typeText(form, QStringLiteral("Kilo (kg)"), kilo));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        if (!sent) {
            // There is no event to wait for when a request must not come, so a fixed 200 ms gives
            // a wrongly sent one time to appear before the count.
            QTest::qWait(200);
            QCOMPARE(requests(kCreate).size(), 0);
            QStringList errors;
            // Collecting from each text field and comparing with a one-item list proves that
            // exactly one complains: with "doksan" and a blank weight, the blank field must not
            // add a second error.
            for (auto *f : form->findChildren<AppFormTextField *>())
                if (f->errorText()) errors << *f->errorText();
            QCOMPARE(errors, QStringList{AppInput::kNotANumber});
            return;
        }
        QTRY_COMPARE(requests(kCreate).size(), 1);
        const json::object body = requests(kCreate).first().jsonObject();
        QCOMPARE(body.at("tip").as_string(), "boy_kilo");
        QCOMPARE(body.at("cocuk_id").as_int64(), 7);
        QCOMPARE(body.at("boy_cm").to_number<double>(), boyDeger);
        QCOMPARE(body.contains("kilo_kg"), !kilo.isEmpty());
        // QCOMPARE allows doubles a small tolerance, so a value such as 16.2 needs no exact binary
        // match.
        if (!kilo.isEmpty()) QCOMPARE(body.at("kilo_kg").to_number<double>(), kiloDeger);
        QTRY_VERIFY(toastShows(QStringLiteral("Sağlık kaydı eklendi")));
    }

    // A child's instructions, one decision sent with its note, and another child's answer never
    // landing on the one chosen.
    void instructions()
    {
        scriptBase();
        // The answer for child 7 is held back 500 ms while that for child 8 is not, so choosing 7
        // and then 8 makes the older answer arrive last.
        fake().on("GET", kTalimatlar + QStringLiteral("?cocuk_id=7"),
                  R::ok(json::object{{"talimatlar", json::array{talimat(1, "Şurup", "aktif"), talimat(2, "Krem", "onaylandi")}}}).delayed(500));
        fake().on("GET", kTalimatlar + QStringLiteral("?cocuk_id=8"), R::ok(json::object{{"talimatlar", json::array{talimat(3, "Damla", "aktif")}}}));
        fake().on("POST", kDurum, R::ok());
        auto *page = open();
        QVERIFY(page);
        QVERIFY(showsText(page, QStringLiteral("Talimatları görmek için bir çocuk seçin.")));
        auto *picker = page->findChild<LoadCombo *>(QStringLiteral("talimatCocuk"));
        QTRY_COMPARE(picker->shownPhase(), LoadPhase::data);
        picker->combo()->setCurrentIndex(0);
        Q_EMIT picker->combo()->activated(0);
        picker->combo()->setCurrentIndex(1);
        Q_EMIT picker->combo()->activated(1);
        QTRY_VERIFY(showsText(page, QStringLiteral("Damla")));
        QTest::qWait(700);   // the first child's answer has come meanwhile
        // The 700 ms wait is longer than the 500 ms delay, so "Şurup" would be on the page by now
        // had the late answer been taken.
        QVERIFY(!showsText(page, QStringLiteral("Şurup")));
        picker->combo()->setCurrentIndex(0);
        Q_EMIT picker->combo()->activated(0);
        QTRY_VERIFY(showsText(page, QStringLiteral("Şurup")));
        // Of child 7's two instructions "Krem" is already onaylandi, so the decision is made on
        // "Şurup", as id 1 in the request confirms.
        QVERIFY(click(page, QStringLiteral("Onayla")));
        QTRY_VERIFY(modal("talimatKarar"));
        QWidget *dialog = modal("talimatKarar");
        QVERIFY(showsText(dialog, QStringLiteral("\"Şurup\" talimatını onaylıyorsunuz.")));
        auto *note = dialog->findChild<QPlainTextEdit *>();
        QVERIFY(note);
        note->setPlainText(QStringLiteral("  Öğlen verilecek "));
        QVERIFY(click(dialog, QStringLiteral("Onayla")));
        // Off and saying so from the press on: a second press is refused.
        QVERIFY(showsText(dialog, QStringLiteral("Gönderiliyor…")));
        // Checked without waiting, because the dialog and this text go away once the backend has
        // answered.
        QVERIFY(!click(dialog, QStringLiteral("Gönderiliyor…")));
        QTRY_COMPARE(requests(kDurum).size(), 1);
        const json::object body = requests(kDurum).first().jsonObject();
        QCOMPARE(body.at("id").as_int64(), 1);
        QCOMPARE(body.at("durum").as_string(), "onaylandi");
        QCOMPARE(body.at("kurum_notu").as_string(), "Öğlen verilecek");
        QTRY_VERIFY(toastShows(QStringLiteral("Talimat onaylandı.")));
        QTRY_VERIFY(!modal("talimatKarar"));
        // Counted once more after the dialog has closed, so a request caused by the second press
        // would be found even if it came late.
        QCOMPARE(requests(kDurum).size(), 1);
    }
};

// QTEST_MAIN defines main(), so this test and the guidance notes' test have to be built as
// separate programs.
QTEST_MAIN(tst_KresSaglik)
#include "tst_kres_saglik.moc"
