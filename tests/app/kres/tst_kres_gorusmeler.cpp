// The parent meetings page in the real window against the fake backend: today's and pending
// counts, the search on the device, the planning form's body, status changes from a card's menu,
// and a card that leaves on a successful delete and stays when the delete fails.
#include "kayit_sayfa.h"
#include "platform/reactive/di.h"

#include "app/modules/kres/controllers/kres_veli_gorusme_controller.h"
#include "app/modules/kres/views/yonetim/kres_veli_gorusme_view.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/core/ui/app_text.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/overlay/dialog_host.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QTest>
#include <boost/json.hpp>

#include <cmath>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// The fake backend's answers and the request counts are both looked up by these paths, so a test
// sets and checks the same address.
const QString kList = QStringLiteral("kres/gorusmeler/list");
const QString kDelete = QStringLiteral("kres/gorusmeler/delete");
const QString kCreate = QStringLiteral("kres/gorusmeler/create");
const QString kDurum = QStringLiteral("kres/gorusmeler/update_durum");

// Builds one meeting as the list endpoint sends it. The id is a JSON value so that a test can send
// it as a number or as text, and the subject is what the tests later find the card by.
json::object gorusme(json::value id, const char *konu, const QString &tarih, json::value durum = "beklemede")
{
    json::object o{{"id", std::move(id)}, {"konu", konu}, {"veli_ad", "Ayşe"}, {"veli_soyad", "Kaya"},
                   {"cocuk_adi", "Can Kaya"}, {"tarih", tarih.toStdString()}, {"saat", "10:00"}};
    // A null status leaves the key out altogether instead of sending a JSON null, which gives a
    // record with no status at all.
    if (!durum.is_null()) o["durum"] = std::move(durum);
    return o;
}

// The date is read from the clock on each call, in the yyyy-MM-dd form, so the records fall on the
// day the test runs.
QString bugun() { return QDate::currentDate().toString(Qt::ISODate); }
} // namespace

// Each test first gives the fake backend its answers and only then opens the page, because opening
// it starts the list request. Later checks wait for the load phase before they read cards or
// tiles.
class tst_KresGorusmeler : public QObject, KayitSayfa {
    Q_OBJECT

    KresVeliGorusmeView *open() { return sayfaAc<KresVeliGorusmeView>(AppRoutes::kresGorusmeler); }

    // kartSirasi gives the card's position, so 0 is a card that was found and a negative number
    // means there is none.
    static bool row(QWidget *page, const QString &konu) { return kartSirasi(page, konu) >= 0; }

private Q_SLOTS:
    // The session is set up once for the whole class, while init and cleanup run around every test
    // and around every data row of a test.
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // Checks the three count tiles against one mixed list, then narrows the same list with the
    // search box.
    void countsOfTheLoadedList()
    {
        // Record 1 is today with a time behind the date and pending, record 2 is an old date
        // without leading zeros and approved, record 3 is today's bare date without a status. That
        // gives 1 pending, 2 today and 3 in total.
        const json::array list{gorusme(1, "Uyum", bugun() + QStringLiteral(" 10:00:00")),
                               gorusme(2, "Beslenme", QStringLiteral("2024-5-7"), "onaylandi"),
                               gorusme(3, "Uyku", bugun(), nullptr)};
        fake().on("GET", kList, R::ok(json::object{{"gorusmeler", list}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_COMPARE(tile(page, "gorusmeBekleyen"), QStringLiteral("1"));   // a missing status is not counted
        QCOMPARE(tile(page, "gorusmeBugun"), QStringLiteral("2"));
        QCOMPARE(tile(page, "gorusmeToplam"), QStringLiteral("3"));
        QCOMPARE(page->controller().bugunSayisi(QDate(2024, 5, 7)), 0);   // no leading zeros never counts
        // The number of list requests is kept here and compared after the searches, which shows
        // that typing filters the loaded list and asks the backend for nothing.
        const int sent = requests(kList).size();
        // The lower-case text has to match the parent's name "Ayşe", which the subject does not
        // contain, so the search covers more than the subject.
        QVERIFY(typeText(page, QStringLiteral("Veli, çocuk veya konu…"), QStringLiteral("ayşe")));
        QTRY_VERIFY(row(page, QStringLiteral("Uyum")));
        QVERIFY(typeText(page, QStringLiteral("Veli, çocuk veya konu…"), QStringLiteral("uyk")));
        // "uyk" fits "Uyku" but not "Uyum". Waiting for "Uyum" to go proves that the filter has
        // run, so the check for "Uyku" after it means something.
        QTRY_VERIFY(!row(page, QStringLiteral("Uyum")));
        QVERIFY(row(page, QStringLiteral("Uyku")));
        QCOMPARE(requests(kList).size(), sent);
    }

    // A note of any length is cut short on its card (ending with an ellipsis), so a layout never
    // measures all of it; the row stays a few lines tall.
    void aLongNoteIsCutShort()
    {
        // Each round adds 13 characters, so the loop stops after 7693 rounds with a note of 100009
        // characters.
        QString note;
        while (note.size() < 100000) note += QStringLiteral("görüşme notu ");
        json::object g = gorusme(1, "Uyum", bugun());
        g["notlar"] = note.toStdString();
        fake().on("GET", kList, R::ok(json::object{{"gorusmeler", json::array{g}}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_VERIFY(row(page, QStringLiteral("Uyum")));
        // The text is read from the list's row data and not from the screen. The note must be the
        // one extra line of the card.
        const KartListe::Satir satir = kartListesi(page)->row(0);
        QVERIFY(satir.ek && satir.ek->satirlar.size() == 1);
        const QString shown = satir.ek->satirlar.first();
        QVERIFY(shown.endsWith(QStringLiteral("…")));
        // With the ellipsis taken off, the rest must be an unchanged beginning of the note, so the
        // cut may shorten the text but not rewrite it.
        QVERIFY(note.startsWith(shown.chopped(1)));
        QVERIFY2(shown.size() < 1000, qPrintable(QString::number(shown.size())));
        // The height is checked apart from the text length, since a short text could still be laid
        // out in a tall row. On failure the measured height is printed.
        QVERIFY2(kartListesi(page)->rowRect(0).height() < 400, qPrintable(QString::number(kartListesi(page)->rowRect(0).height())));
    }

    // Delete on a meeting (or "Sil" in its menu) asks first; a refusal keeps the meeting and says why.
    void deletedCardLeavesOrStays_data()
    {
        QTest::addColumn<bool>("menuden");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("deleteOk");
        QTest::addColumn<bool>("visibleAfter");
        QTest::addColumn<int>("deletes");
        QTest::addColumn<QString>("serverText");   // the refusal's message
        QTest::addColumn<QString>("toast");        // what the user reads of it
        // The backend would accept this delete, so the card stays only because the question was
        // answered with "Vazgeç".
        QTest::newRow("cancelled") << false << false << true << true << 0 << "" << "";
        QTest::newRow("deleted") << false << true << true << false << 1 << "" << "";
        QTest::newRow("deleted from the menu") << true << true << true << false << 1 << "" << "";
        QTest::newRow("delete failed") << false << true << false << true << 1 << "Silinemedi: kayıt kilitli" << "Silinemedi: kayıt kilitli";
        // A refusal with an empty message must still tell the user something, so a general text is
        // expected in its place.
        QTest::newRow("delete failed without a message") << false << true << false << true << 1 << "" << "İşlem tamamlanamadı";
    }
    void deletedCardLeavesOrStays()
    {
        QFETCH(bool, menuden);
        QFETCH(bool, confirm);
        QFETCH(bool, deleteOk);
        QFETCH(bool, visibleAfter);
        QFETCH(int, deletes);
        QFETCH(QString, serverText);
        QFETCH(QString, toast);
        const json::array list{gorusme("5", "Uyum", bugun()), gorusme(6, "Uyku", bugun())};
        // The first load gets both meetings and the next one only number 6. A list that is loaded
        // again after the delete therefore agrees with the card having left.
        fake().on("GET", kList, R::ok(json::object{{"gorusmeler", list}}))
            .times(1)
            .then(R::ok(json::object{{"gorusmeler", json::array{gorusme(6, "Uyku", bugun())}}}));
        fake().on("POST", kDelete, deleteOk ? R::ok() : R::fail(serverText));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_VERIFY(row(page, QStringLiteral("Uyum")));
        // The first column decides the way in: the delete action on the card itself or the entry
        // in its menu. Both must lead to the same question.
        silTusu(page, QStringLiteral("Uyum"), menuden);
        QTRY_VERIFY(DialogHost::isDialogOpen());
        QVERIFY(showsText(m_app->window.get(), QStringLiteral("Görüşme silinsin mi?")));
        QVERIFY(click(m_app->window.get(), confirm ? QStringLiteral("Sil") : QStringLiteral("Vazgeç")));
        // A cancelled row expects no request, so there is nothing to wait for and the test goes on
        // to the fixed wait below.
        if (deletes) QTRY_COMPARE(requests(kDelete).size(), deletes);
        if (!deleteOk) QTRY_VERIFY(toastShows(toast));
        // The pause gives an unwanted request time to arrive: a delete after a cancel, or a second
        // one after a confirmation. Without it the count below could be taken too early.
        QTest::qWait(100);
        QCOMPARE(requests(kDelete).size(), deletes);
        if (deletes) QCOMPARE(requests(kDelete).first().jsonObject().at("id").as_int64(), 5);   // text id read as 5
        QTRY_COMPARE(row(page, QStringLiteral("Uyum")), visibleAfter);
    }

    // Follows the planning form from a refused save to a sent one and checks the whole body,
    // including the values the user never touched.
    void planningFormBody()
    {
        fake().on("GET", kList, R::ok(json::object{{"gorusmeler", json::array{}}}));
        // One parent with id 11 has one child with id 4; the two numbers differ so that the body
        // below shows which of them went into which key.
        fake().on("GET", QStringLiteral("kres/veliler/list"),
                  R::ok(json::object{{"veliler", json::array{json::object{
                      {"id", 11}, {"ad", "Ayşe"}, {"soyad", "Kaya"},
                      {"cocuklar", json::array{json::object{{"cocuk_id", 4}, {"ad", "Can"}, {"soyad", "Kaya"}}}}}}}}));
        fake().on("POST", kCreate, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(click(page, QStringLiteral("Görüşme Planla")));
        QTRY_VERIFY(modal("gorusmeFormu"));
        QWidget *form = modal("gorusmeFormu");
        // A subject of blanks counts as empty, and no parent is chosen yet, so this save must be
        // refused with a message.
        QVERIFY(typeText(form, QStringLiteral("Konu"), QStringLiteral("   ")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Konu ve veli seçimi zorunludur.")));
        QVERIFY(typeText(form, QStringLiteral("Konu"), QStringLiteral("Uyum süreci")));
        // The parents come with a request of their own, so the form can be open before its picker
        // has the one entry.
        QTRY_VERIFY(byName<QComboBox>(form, QStringLiteral("Veli *")) && byName<QComboBox>(form, QStringLiteral("Veli *"))->count() == 1);
        // The child picker stays closed until a parent is chosen, because its choices belong to
        // that parent.
        QVERIFY(!byName<QComboBox>(form, QStringLiteral("Çocuk (opsiyonel)"))->isEnabled());
        auto *veli = byName<QComboBox>(form, QStringLiteral("Veli *"));
        veli->setCurrentIndex(0);
        // Setting the index from code does not emit activated, which Qt keeps for a choice made by
        // the user, so the test emits it itself.
        Q_EMIT veli->activated(0);
        QTRY_VERIFY(byName<QComboBox>(form, QStringLiteral("Çocuk (opsiyonel)"))->isEnabled());
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kCreate).size(), 1);
        const json::object body = requests(kCreate).first().jsonObject();
        QCOMPARE(body.at("konu").as_string(), "Uyum süreci");
        QCOMPARE(body.at("veli_id").as_int64(), 11);
        // The child picker was left alone, so cocuk_id is absent, yet hedef_id carries 4, the id
        // of the chosen parent's child.
        QVERIFY(!body.contains("cocuk_id"));
        QCOMPARE(body.at("hedef_id").as_int64(), 4);
        // Date and time were not typed: the form starts at tomorrow and 10:00. The empty message
        // is sent as an empty text, not left out.
        QCOMPARE(QString::fromUtf8(body.at("tarih").as_string().c_str()), QDate::currentDate().addDays(1).toString(Qt::ISODate));
        QCOMPARE(body.at("saat").as_string(), "10:00");
        QCOMPARE(body.at("mesaj").as_string(), "");
        QCOMPARE(body.at("durum").as_string(), "beklemede");
        QCOMPARE(body.at("kres_id").as_int64(), 1);
    }

    // A failed parent list closes the planning form's picker with the failure and a retry;
    // the retry fills it.
    void parentListFailureOffersRetry()
    {
        const json::object veliler{{"veliler", json::array{json::object{{"id", "11"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}}}}};
        fake().on("GET", kList, R::ok(json::object{{"gorusmeler", json::array{}}}));
        // The failure has an empty message, so the text shown in the form has to be the form's
        // own.
        fake().on("GET", QStringLiteral("kres/veliler/list"), R::json(500, QByteArray(R"({"success":false,"message":""})")));
        fake().on("POST", kCreate, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(click(page, QStringLiteral("Görüşme Planla")));
        QTRY_VERIFY(modal("gorusmeFormu"));
        QWidget *form = modal("gorusmeFormu");
        QTRY_VERIFY(showsText(form, QStringLiteral("Veliler yüklenemedi")));
        auto *veli = byName<QComboBox>(form, QStringLiteral("Veli *"));
        QVERIFY(veli);
        QVERIFY(!veli->isEnabled());
        QCOMPARE(veli->count(), 0);

        // A new answer for the same address takes over from the failing one, so the retry meets a
        // working list.
        fake().on("GET", QStringLiteral("kres/veliler/list"), R::ok(veliler));
        QVERIFY(click(form, QStringLiteral("Tekrar dene")));
        // The pointer from before the retry is used again: the same picker is filled and opened,
        // not replaced by another.
        QTRY_COMPARE(veli->count(), 1);
        QVERIFY(veli->isEnabled());
        QCOMPARE(veli->itemText(0), QStringLiteral("Ayşe Kaya"));
        QVERIFY(!showsText(form, QStringLiteral("Veliler yüklenemedi")));
        veli->setCurrentIndex(0);
        Q_EMIT veli->activated(0);
        QVERIFY(typeText(form, QStringLiteral("Konu"), QStringLiteral("Uyum")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kCreate).size(), 1);
        QCOMPARE(requests(kCreate).first().jsonObject().at("veli_id").as_int64(), 11);   // a text id read as 11
    }

    // Changes a status from the card's menu without writing a note and checks that the sheet
    // closes afterwards.
    void statusChangeWithoutNote()
    {
        fake().on("GET", kList, R::ok(json::object{{"gorusmeler", json::array{gorusme("8", "Uyum", bugun(), "reddedildi")}}}));
        fake().on("POST", kDurum, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_VERIFY(row(page, QStringLiteral("Uyum")));
        QCOMPARE(kartListesi(page)->row(0).rozetler.value(0).metin, QStringLiteral("reddedildi"));   // an unknown code is shown by itself
        // The whole menu is compared, in order, so a new or moved entry shows up here. The entry
        // is then picked by its text alone, from the menu this call opened.
        QCOMPARE(kartMenusu(page, QStringLiteral("Uyum")), (QStringList{QStringLiteral("Durum Değiştir"), QStringLiteral("|"), QStringLiteral("Sil")}));
        QVERIFY(menudenSec(QStringLiteral("Durum Değiştir")));
        QTRY_VERIFY(modal("gorusmeDurumSheet"));
        QWidget *sheet = modal("gorusmeDurumSheet");
        QVERIFY(click(sheet, QStringLiteral("Tamamlandı")));
        // The sheet is looked up again after the choice instead of relying on the earlier pointer.
        QVERIFY(click(modal("gorusmeDurumSheet"), QStringLiteral("Güncelle")));
        QTRY_COMPARE(requests(kDurum).size(), 1);
        const json::object body = requests(kDurum).first().jsonObject();
        QCOMPARE(body.at("id").as_int64(), 8);
        // The label "Tamamlandı" is sent as the code "tamamlandi", and the text id "8" as a
        // number. Without a note the key is left out, unlike the planning form's empty message.
        QCOMPARE(body.at("durum").as_string(), "tamamlandi");
        QVERIFY(!body.contains("notlar"));
        QTRY_VERIFY(!modal("gorusmeDurumSheet"));
    }
};

// The class has Q_OBJECT and is declared in a .cpp file, so the moc output must be included below
// it.
QTEST_MAIN(tst_KresGorusmeler)
#include "tst_kres_gorusmeler.moc"
