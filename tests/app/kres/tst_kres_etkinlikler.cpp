// The nursery's events page against the fake backend: the month's rows and their labels, a
// month whose load fails or is still running showing none of the previous month's rows, the
// event form's checks and what it sends (the special-day flag kept, cleared values sent
// cleared), a failed save keeping the form, and a delete that asks first.
#include "kayit_sayfa.h"

#include "app/modules/kres/views/yonetim/kres_etkinlikler_view.h"
#include "app/routes/kres/kres_routes.h"
#include "app/routes/core/app_routes.h"
#include "platform/overlay/dialog_host.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("etkinlik/list.php");
const QString kKaydet = QStringLiteral("etkinlik/kaydet.php");
const QString kSil = QStringLiteral("etkinlik/sil.php");
const QString kSiniflar = QStringLiteral("kres/siniflar/list");

// The month as yyyy-MM, moved by the given number of months. addMonths clamps the day, so 31
// January plus one still gives February and never skips to March.
QString buAy(int ileri = 0) { return QDate::currentDate().addMonths(ileri).toString(QStringLiteral("yyyy-MM")); }

// An event from the 5th to the 7th of the current month, so it belongs to the month the page opens
// on. The special-day flag is 1 whatever the type, which lets the edit test see whether it
// survives. The time is null unless given, and no class is set, which stands for the whole
// nursery.
json::object etkinlik(int id, const char *ad, const char *tip, json::value saat = nullptr, int geliyor = 0, int gelmiyor = 0)
{
    const std::string tarih = QString(buAy() + QStringLiteral("-05")).toStdString();
    return {{"id", id}, {"kres_id", 1}, {"ad", ad}, {"tip", tip}, {"tarih", tarih}, {"saat", std::move(saat)}, {"ozel_gun", 1},
            {"bitis_tarihi", QString(buAy() + QStringLiteral("-07")).toStdString()}, {"aciklama", "Bahçede"},
            {"geliyor_sayisi", geliyor}, {"gelmiyor_sayisi", gelmiyor}};
}
json::object liste(json::array a) { return {{"etkinlikler", std::move(a)}}; }
// Reads a text field strictly: a missing key or a null value throws instead of comparing as empty.
// A check against an empty QString therefore proves that an empty string was really sent.
QString str(const json::object &o, const char *k) { return QString::fromStdString(std::string(o.at(k).as_string())); }
} // namespace

class tst_KresEtkinlikler : public QObject, KayitSayfa {
    Q_OBJECT

    QWidget *open() { return sayfaAc<KresEtkinliklerView>(AppRoutes::kresEtkinlikler); }

    // Finds an event's row by its accessible name, which has to equal the event's name. Hidden
    // rows are skipped, and null means that no such row is showing.
    QWidget *row(QWidget *page, const QString &ad) const
    {
        for (auto *w : page->findChildren<QWidget *>(QStringLiteral("etkinlikSatiri")))
            if (w->accessibleName() == ad && w->isVisibleTo(page)) return w;
        return nullptr;
    }
    // Opens the edit form by clicking the middle of the row. The result of the wait is dropped
    // because the modal is looked up again afterwards, so a missing row or a form that never opens
    // both return null, and callers must check for it.
    QWidget *formOf(QWidget *page, const QString &ad)
    {
        QWidget *r = row(page, ad);
        if (!r) return nullptr;
        QTest::mouseClick(r, Qt::LeftButton, {}, r->rect().center());
        (void)QTest::qWaitFor([&] { return modal("etkinlikFormu") != nullptr; });
        return modal("etkinlikFormu");
    }
    // Serves a single class, Papatya with id 5, the id the class tests put on their event. It can
    // also be called in the middle of a test to let a retry succeed after a failed list.
    void siniflar() { fake().on("GET", kSiniflar, R::ok(json::object{{"siniflar", json::array{json::object{{"id", 5}, {"ad", "Papatya"}}}}})); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    void rowsAndLabels()
    {
        siniflar();
        // Piknik has a time and answers, one of them zero. Bayram is a holiday without a time, but
        // it still carries 4 and 1 answers, so their absence on the page is the page's choice and
        // not missing data.
        fake().on("GET", kList, R::ok(liste({etkinlik(1, "Piknik", "toplanti", "14:30:00", 3, 0), etkinlik(2, "Bayram", "tatil", nullptr, 4, 1)})));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Piknik")));
        QCOMPARE(requests(kList).first().queryValue(QStringLiteral("ay")), buAy());
        QVERIFY(showsText(page, QStringLiteral("2 etkinlik")));
        QWidget *piknik = row(page, QStringLiteral("Piknik"));
        QVERIFY(showsText(piknik, QStringLiteral("🕐 14:30")));
        QVERIFY(showsText(piknik, QStringLiteral("✓ 3 geliyor")));
        // A count of zero is still written out, not hidden.
        QVERIFY(showsText(piknik, QStringLiteral("✕ 0 gelmiyor")));
        QVERIFY(showsText(piknik, QStringLiteral("Tüm Kreş")));
        QVERIFY(!showsText(row(page, QStringLiteral("Bayram")), QStringLiteral("✓ 4 geliyor")));   // holidays show no answers
    }

    // Another month's rows are never shown while the shown month failed or is still loading.
    void monthNotLoadedShowsNoOtherMonth_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("load fails") << true;
        QTest::newRow("load still running") << false;
    }
    void monthNotLoadedShowsNoOtherMonth()
    {
        QFETCH(bool, fails);
        siniflar();
        // The first list request gets Piknik. The next one, sent by moving to the following month,
        // either fails or is left without an answer.
        fake().on("GET", kList, R::ok(liste({etkinlik(1, "Piknik", "etkinlik")}))).times(1).then(fails ? R::fail(QStringLiteral("Sunucu hatası")) : R::hang());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Piknik")));
        QVERIFY(click(page, QStringLiteral("Sonraki ay")));
        // The old row has to go in both cases, so its removal cannot depend on a reply coming in.
        QTRY_VERIFY(!row(page, QStringLiteral("Piknik")));
        QTRY_COMPARE(requests(kList).last().queryValue(QStringLiteral("ay")), buAy(1));
        if (fails) QTRY_VERIFY(showsText(page, QStringLiteral("Tekrar dene")));
        // The empty-month text would claim that the month has no events, which is not known when
        // its load failed or has not finished.
        QVERIFY(!showsText(page, QStringLiteral("Bu ay için etkinlik yok")));
    }

    void newEventForm_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("saat");
        QTest::addColumn<QString>("uyari");   // empty: sent
        QTest::newRow("with time") << "  Anneler Günü " << "09:05" << "";
        QTest::newRow("no time") << "Gezi" << "" << "";
        // A lone hour is refused, not completed to 09:00; likewise 9:5 in the next case is not
        // padded to 09:05.
        QTest::newRow("hour alone") << "Gezi" << "9" << "Saati SS:DD biçiminde girin (örn. 09:30)";
        QTest::newRow("time without two digits") << "Gezi" << "9:5" << "Saati SS:DD biçiminde girin (örn. 09:30)";
        // Three spaces count as no name, since the name is trimmed before it is checked.
        QTest::newRow("blank name") << "   " << "" << "Etkinlik adı zorunludur";
    }
    // Fills in the form for a new event and takes one of two paths. With a warning expected,
    // nothing may be sent and the form has to stay open; otherwise the body that was sent is
    // checked field by field.
    void newEventForm()
    {
        QFETCH(QString, ad);
        QFETCH(QString, saat);
        QFETCH(QString, uyari);
        siniflar();
        fake().on("GET", kList, R::ok(liste({})));
        fake().on("POST", kKaydet, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu ay için etkinlik yok")));
        QVERIFY(showsText(page, QStringLiteral("0 etkinlik")));
        QVERIFY(click(page, QStringLiteral("Etkinlik Ekle")));
        QTRY_VERIFY(modal("etkinlikFormu"));
        QWidget *form = modal("etkinlikFormu");
        QVERIFY(typeText(form, QStringLiteral("Etkinlik Adı *"), ad));
        QVERIFY(typeText(form, QStringLiteral("Saat (SS:DD)"), saat));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        if (!uyari.isEmpty()) {
            // The warning may appear in the form or as a toast; either one passes.
            QTRY_VERIFY(showsText(form, uyari) || toastShows(uyari));
            // Gives a request sent by mistake time to be recorded; checked at once, the empty list
            // would prove little.
            QTest::qWait(50);
            QVERIFY(requests(kKaydet).isEmpty());
            QVERIFY(modal("etkinlikFormu"));
            return;
        }
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        // "  Anneler Günü " has to arrive as "Anneler Günü".
        QCOMPARE(str(body, "ad"), ad.trimmed());
        // The test never touches the date, so this is the form's starting value: today.
        QCOMPARE(str(body, "tarih"), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(str(body, "tip"), QStringLiteral("etkinlik"));
        QCOMPARE(body.at("ozel_gun").to_number<int>(), 0);
        // For a new event, optional fields left empty are omitted from the body altogether. An
        // edit differs: there a cleared field has to be sent, or the stored value would stay.
        QVERIFY(!body.contains("id") && !body.contains("sinif_id") && !body.contains("bitis_tarihi") && !body.contains("aciklama"));
        QCOMPARE(body.contains("saat"), !saat.isEmpty());
        // The form takes hours and minutes while the backend gets seconds too, so 09:05 goes out
        // as 09:05:00.
        if (!saat.isEmpty()) QCOMPARE(str(body, "saat"), saat + QStringLiteral(":00"));
        QTRY_VERIFY(!modal("etkinlikFormu"));
        QTRY_VERIFY(toastShows(QStringLiteral("Etkinlik oluşturuldu")));
    }

    // A class list that failed is an error with its retry in the form, not a choice of the
    // whole nursery alone.
    void failedClassListInTheForm()
    {
        // No other reply for the class list is registered yet, so the form opens on the failure.
        fake().on("GET", kSiniflar, R::fail(QStringLiteral("Sunucu hatası"))).times(1);
        fake().on("GET", kList, R::ok(liste({})));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu ay için etkinlik yok")));
        QVERIFY(click(page, QStringLiteral("Etkinlik Ekle")));
        QTRY_VERIFY(modal("etkinlikFormu"));
        QWidget *form = modal("etkinlikFormu");
        QTRY_VERIFY(showsText(form, QStringLiteral("Sınıflar yüklenemedi")));
        // The class box has to be absent, because a box offering only the whole nursery would look
        // like a complete list.
        QVERIFY(!byName(form, QStringLiteral("Sınıf (boş = tüm kreş)")));
        // The working reply has to be in place before the click, as the click sends the new
        // request.
        siniflar();
        QVERIFY(click(form, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(byName(form, QStringLiteral("Sınıf (boş = tüm kreş)")));
        auto *kutu = byName<QComboBox>(form, QStringLiteral("Sınıf (boş = tüm kreş)"));
        QVERIFY(kutu);
        QCOMPARE(kutu->findText(QStringLiteral("Papatya")) >= 0, true);
    }

    // An edit keeps the special-day flag and the time, and sends what was cleared as cleared.
    void editKeepsFlagAndSendsClearedValues()
    {
        siniflar();
        fake().on("GET", kList, R::ok(liste({etkinlik(4, "Piknik", "ozel_gun", "14:30:00")})));
        fake().on("POST", kKaydet, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Piknik")));
        QWidget *form = formOf(page, QStringLiteral("Piknik"));
        QVERIFY(form);
        // The stored 14:30:00 is shown without seconds. The save further down has to add them
        // again, so an untouched time goes back unchanged.
        QCOMPARE(fieldText(form, QStringLiteral("Saat (SS:DD)")), QStringLiteral("14:30"));
        QVERIFY(click(form, QStringLiteral("Bitişi temizle")));
        auto *aciklama = byName<QPlainTextEdit>(form, QStringLiteral("Açıklama"));
        QVERIFY(aciklama);
        aciklama->clear();
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        QCOMPARE(body.at("id").to_number<int>(), 4);
        // The test changes nothing about the flag, so the 1 can only come from the loaded event. A
        // new event sends 0, which is what a form that forgot the loaded value would be likely to
        // send.
        QCOMPARE(body.at("ozel_gun").to_number<int>(), 1);
        QCOMPARE(str(body, "tip"), QStringLiteral("ozel_gun"));
        QCOMPARE(str(body, "saat"), QStringLiteral("14:30:00"));
        // The end date and the description are cleared with empty strings, while a cleared time or
        // class goes as null. Since str() throws on null or a missing key, these two lines also
        // pin down that form.
        QCOMPARE(str(body, "bitis_tarihi"), QString());
        QCOMPARE(str(body, "aciklama"), QString());
    }

    // A time or class the user emptied while editing goes as null: left out, the stored one
    // would stay while the page says the event was updated.
    void editSendsAClearedTimeAndTheWholeNursery_data()
    {
        QTest::addColumn<bool>("saatSil");
        QTest::addColumn<bool>("tumKres");
        QTest::newRow("time cleared") << true << false;
        QTest::newRow("whole nursery chosen") << false << true;
    }
    // Each case clears one of the two fields and leaves the other alone, so one run shows both
    // that the cleared field goes as null and that the untouched one keeps its stored value.
    void editSendsAClearedTimeAndTheWholeNursery()
    {
        QFETCH(bool, saatSil);
        QFETCH(bool, tumKres);
        siniflar();
        json::object e = etkinlik(4, "Piknik", "etkinlik", "14:30:00");
        // Id 5 is the class served by siniflar(), so the box can start on Papatya.
        e["sinif_id"] = 5;
        fake().on("GET", kList, R::ok(liste({e})));
        fake().on("POST", kKaydet, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Piknik")));
        QWidget *form = formOf(page, QStringLiteral("Piknik"));
        QVERIFY(form);
        if (saatSil) QVERIFY(typeText(form, QStringLiteral("Saat (SS:DD)"), QString()));
        if (tumKres) {
            // The class list is loaded by its own request, so the box may appear only after the
            // form has opened.
            QTRY_VERIFY(byName<QComboBox>(form, QStringLiteral("Sınıf (boş = tüm kreş)")));
            auto *kutu = byName<QComboBox>(form, QStringLiteral("Sınıf (boş = tüm kreş)"));
            QCOMPARE(kutu->currentText(), QStringLiteral("Papatya"));
            kutu->setFocus();
            // Home selects the first entry the way a user at the keyboard would, which also emits
            // the box's activated signal. Setting the index from code would not emit it.
            QTest::keyClick(kutu, Qt::Key_Home);
            QCOMPARE(kutu->currentText(), QStringLiteral("— Tüm Kreş —"));
        }
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        // Both keys have to be present in both cases. A key that was left out would be a different
        // message from null: it would leave the stored value in place.
        QVERIFY(body.contains("saat") && body.contains("sinif_id"));
        QCOMPARE(body.at("saat").is_null(), saatSil);
        if (!saatSil) QCOMPARE(str(body, "saat"), QStringLiteral("14:30:00"));
        QCOMPARE(body.at("sinif_id").is_null(), tumKres);
        if (!tumKres) QCOMPARE(body.at("sinif_id").to_number<int>(), 5);
    }

    // A save pressed while a delete runs is refused out loud, and the form keeps what was typed.
    void aSaveWhileADeleteRunsIsRefusedOutLoud()
    {
        siniflar();
        fake().on("GET", kList, R::ok(liste({etkinlik(4, "Piknik", "etkinlik"), etkinlik(5, "Gezi", "etkinlik")})));
        // The delay keeps the delete running while the next steps open a second event, type into
        // it and press save. If those steps took longer than 600 ms, there would be no running
        // delete left to refuse the save.
        fake().on("POST", kSil, R::ok().delayed(600));
        fake().on("POST", kKaydet, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Piknik")));
        QWidget *form = formOf(page, QStringLiteral("Piknik"));
        QVERIFY(form);
        QVERIFY(click(form, QStringLiteral("Sil")));
        // The question is looked for in the whole window, because the dialog is not part of the
        // form.
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Etkinlik silinsin mi?")));
        QVERIFY(click(m_app->window.get(), QStringLiteral("Sil")));
        QTRY_COMPARE(requests(kSil).size(), 1);
        // The first form and the question have to be gone before the next row is opened. formOf()
        // returns whatever event form is open, so too early a call could hand back Piknik's form
        // instead of Gezi's.
        QTRY_VERIFY(!DialogHost::isDialogOpen());
        form = formOf(page, QStringLiteral("Gezi"));
        QVERIFY(form);
        QVERIFY(typeText(form, QStringLiteral("Etkinlik Adı *"), QStringLiteral("Gezi 2")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Önceki etkinlik işlemi sürüyor")));
        QVERIFY(requests(kKaydet).isEmpty());
        QVERIFY(modal("etkinlikFormu"));
        // The typed name is still there, so the refusal neither closed the form nor loaded the
        // stored name again.
        QCOMPARE(fieldText(form, QStringLiteral("Etkinlik Adı *")), QStringLiteral("Gezi 2"));
    }

    // A refused save keeps the form with its input; a second click while one runs sends nothing.
    void failedSaveKeepsTheForm()
    {
        siniflar();
        fake().on("GET", kList, R::ok(liste({etkinlik(4, "Piknik", "etkinlik")})));
        // The 300 ms delay keeps the first save running when the second click arrives.
        fake().on("POST", kKaydet, R::fail(QStringLiteral("Tarih dolu")).delayed(300));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Piknik")));
        QWidget *form = formOf(page, QStringLiteral("Piknik"));
        QVERIFY(form);
        QVERIFY(typeText(form, QStringLiteral("Etkinlik Adı *"), QStringLiteral("Piknik 2")));
        // The button is looked up once so that the two clicks follow each other directly, with no
        // waiting between them.
        auto *kaydet = byName<QAbstractButton>(form, QStringLiteral("Kaydet"));
        QVERIFY(kaydet);
        QTest::mouseClick(kaydet, Qt::LeftButton);
        QTest::mouseClick(kaydet, Qt::LeftButton);
        QTRY_VERIFY(toastShows(QStringLiteral("Tarih dolu")));
        QTest::qWait(500);   // a form closed anyway would be gone by now
        // Counted after the wait, so a second request that was sent late would show up here as
        // well.
        QCOMPARE(requests(kKaydet).size(), 1);
        QVERIFY(modal("etkinlikFormu"));
        QCOMPARE(fieldText(form, QStringLiteral("Etkinlik Adı *")), QStringLiteral("Piknik 2"));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("cancelled") << false;
        QTest::newRow("confirmed") << true;
    }
    // Both cases stop at the question with nothing sent. Cancelling has to leave the row and send
    // no request, while confirming sends exactly one delete with the event's id.
    void deleteAsksFirst()
    {
        QFETCH(bool, confirm);
        siniflar();
        fake().on("GET", kList, R::ok(liste({etkinlik(4, "Piknik", "etkinlik")})));
        fake().on("POST", kSil, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Piknik")));
        QWidget *form = formOf(page, QStringLiteral("Piknik"));
        QVERIFY(form);
        QVERIFY(click(form, QStringLiteral("Sil")));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Etkinlik silinsin mi?")));
        QVERIFY(requests(kSil).isEmpty());
        QVERIFY(click(m_app->window.get(), confirm ? QStringLiteral("Sil") : QStringLiteral("Vazgeç")));
        if (!confirm) {
            // A request needs a moment to be recorded, so the check that none was sent waits
            // first.
            QTest::qWait(100);
            QVERIFY(requests(kSil).isEmpty());
            QVERIFY(row(page, QStringLiteral("Piknik")));
            return;
        }
        QTRY_COMPARE(requests(kSil).size(), 1);
        QCOMPARE(requests(kSil).first().jsonObject().at("id").to_number<int>(), 4);
        // The list reply still contains Piknik, so the row does not disappear because of a shorter
        // list from the backend.
        QTRY_VERIFY(!row(page, QStringLiteral("Piknik")));
    }
};

QTEST_MAIN(tst_KresEtkinlikler)
#include "tst_kres_etkinlikler.moc"
