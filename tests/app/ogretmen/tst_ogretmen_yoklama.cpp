// The attendance page against the fake backend: the chosen class's children and the day's
// records, what a save sends, a failed read shown as an error, no class guessed, answers of an
// older class dropped, leave notices marking children in advance.
#include "support/focus_walk.h"
#include "support/page_fixture.h"

#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_yoklama_controller.h"
#include "app/modules/ogretmen/views/ogretmen_yoklama_view.h"
#include "app/modules/ogretmen/widgets/ogretmen_yoklama_listesi.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QApplication>
#include <QLineEdit>
#include <QWheelEvent>
#include <QAccessible>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
namespace json = boost::json;

namespace {

// Body of the class list answer. An empty list still gives {"siniflar": []}, a successful read
// without classes, which is a different case from a failed read.
json::object sinifListesi(std::initializer_list<std::pair<int, const char *>> siniflar)
{
    json::array a;
    for (const auto &[id, ad] : siniflar) a.push_back(json::object{{"id", id}, {"ad", ad}});
    return json::object{{"siniflar", a}};
}

// One child as the backend sends it. The class is in the child too, not just in the request's
// query, so a test can offer a child of a class that was never chosen. The other fields are fixed.
json::object cocuk(int id, const char *ad, const char *soyad, int sinif)
{
    return json::object{{"id", id}, {"kres_id", 1}, {"sinif_id", sinif}, {"ad", ad}, {"soyad", soyad}, {"aktif", 1}};
}

// Wraps children made by cocuk() into one answer, in the order given.
json::object cocuklar(std::initializer_list<json::object> list)
{
    json::array a;
    for (const auto &o : list) a.push_back(o);
    return json::object{{"cocuklar", a}};
}

// One stored attendance record. The date is today's whatever day the test plays: yesterday's
// records in copyingYesterdayWaitsForTheDay() carry it too, and there the scripted path alone says
// which day is answered.
json::object kayit(int id, int cocukId, const char *durum, int sinif = 1)
{
    return json::object{{"id", id}, {"kres_id", 1}, {"sinif_id", sinif}, {"cocuk_id", cocukId},
                        {"tarih", QDate::currentDate().toString(Qt::ISODate).toStdString()}, {"durum", durum}};
}

// Wraps records made by kayit(). An empty list stands for a day that was read and has no marks
// yet.
json::object kayitlar(std::initializer_list<json::object> list)
{
    json::array a;
    for (const auto &o : list) a.push_back(o);
    return json::object{{"yoklamalar", a}};
}

} // namespace

// Each test scripts the fake backend, opens the page in a fresh shell, waits with QTRY until the
// load has ended and then checks three sides: the controller's state, what the page shows and what
// was requested. The answers have to be scripted before open(), as the page starts reading when it
// opens.
class tst_OgretmenYoklama : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }
    // Looked up on each call rather than kept in a member, since the shell and its page are made
    // anew for each test. The tests call it only after open().
    OgretmenYoklamaController &c() { return Di::find<OgretmenYoklamaController>(); }

    // Answers for each read of the page except the day's records, which a test adds itself. Call
    // this first: a later on() for the same path takes over, and some tests use that to replace
    // one of these answers.
    void scriptBase()
    {
        // Two classes, so that there is something to switch to. Without a route argument the page
        // starts with the first, id 1.
        fake().on("GET", "ogretmen/siniflar.php", FakeBackend::Reply::ok(sinifListesi({{1, "Papatyalar"}, {2, "Kelebekler"}})));
        // The two classes have no child in common (11 and 12 against 21), so children read for the
        // wrong class show at once.
        fake().on("GET", "cocuklar/list?sinif_id=1",
                  FakeBackend::Reply::ok(cocuklar({cocuk(11, "Ada", "Yılmaz", 1), cocuk(12, "Can", "Demir", 1)})));
        fake().on("GET", "cocuklar/list?sinif_id=2", FakeBackend::Reply::ok(cocuklar({cocuk(21, "Eda", "Kara", 2)})));
        fake().on("GET", "yoklama/istatistik", FakeBackend::Reply::ok(json::object{
                      {"durumlar", json::object{{"var", 18}, {"yok", 2}}}, {"katilim_yuzdesi", 87.46}}));
        // No notices by default: a notice in force marks its child as on leave, which would add
        // marks a test did not make.
        fake().on("GET", "yoklama/izin/bekleyenler", FakeBackend::Reply::ok(json::object{{"izinler", json::array{}}}));
    }

    // Without arguments the page picks the class itself; routeClassIsApplied() passes a map with
    // sinif_id to name one.
    void open(const QVariant &args = {})
    {
        QVERIFY(m_shell->openAs(QStringLiteral("ogretmen"), AppRoutes::ogretmenYoklama, args));
    }

    // Needs m_shell, which init() makes before each test and cleanup() drops.
    QWidget *page() { return m_shell->page(); }

    // The painted children's list on screen (a rebuilt region's old one lingers, hidden).
    OgretmenYoklamaListesi *liste()
    {
        // Visibility is asked relative to the window, which rules out a hidden list of an earlier
        // build. The result is null while the page has no list, for example during the load, so
        // callers wait for it first. Don't keep the pointer over a reload, as the region may be
        // rebuilt with a new list.
        for (auto *l : page() ? page()->findChildren<AppListView *>(QStringLiteral("yoklamaSatirlari")) : QList<AppListView *>())
            if (l->isVisibleTo(page()->window())) return dynamic_cast<OgretmenYoklamaListesi *>(l);
        return nullptr;
    }
    // The names the rows show.
    QStringList satirAdlari()
    {
        // Read from the model because the rows are painted: there is no label widget per child
        // that a text search could find. Without a list the result is empty.
        QStringList out;
        if (auto *l = liste())
            for (int i = 0; i < l->rowCount(); ++i) out << l->model()->index(i, 0).data(Qt::DisplayRole).toString();
        return out;
    }
    // The accessible description holds the row's status and note in words, such as "Durum:
    // Gelmedi", so it tells what the row has taken over from the controller. Without a list it is
    // an empty string, contains() is false and a QTRY around it goes on waiting.
    QString satirAciklamasi(int row)
    {
        auto *l = liste();
        return l ? l->model()->index(row, 0).data(Qt::AccessibleDescriptionRole).toString() : QString();
    }
    // A click where the row paints that place, as a user clicks it.
    void tikla(const QRect &r)
    {
        // An empty rectangle means the row does not paint that place now. Its centre would still
        // be a point, and the click would land on something else.
        QVERIFY(!r.isEmpty());
        // The row's rectangles are in viewport coordinates, and an item view takes its mouse
        // events on the viewport, so the click goes there and not to the list itself.
        QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, r.center());
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init()
    {
        reset();
        m_shell = std::make_unique<Shell>(QSize(1280, 900));
        // Both are static and outlive the shell. They are kept short so that the clears cleanup()
        // waits for do not hold up each test.
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
    }
    void cleanup()
    {
        // The shell goes first, then the count of pending clears has to reach 0. In this order no
        // clear started by this page can run into the next test.
        m_shell.reset();
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
    }

    // The plain load: two children and one stored record, so the counter reads "1 / 2" and only
    // child 11 has a mark.
    void showsTheChosenClassWithItsRecords()
    {
        scriptBase();
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({kayit(1, 11, "var")})));
        open();
        QTRY_COMPARE(c().cocukListesi().size(), 2);
        QTRY_VERIFY(!c().yukleniyor());
        QTRY_VERIFY(satirAdlari().contains(QStringLiteral("Ada Yılmaz")));
        QTRY_VERIFY(showsText(page(), QStringLiteral("İşaretlenen: 1 / 2")));
        QVERIFY(showsText(page(), QStringLiteral("Papatyalar")));   // two classes: the strip shows
        QCOMPARE(c().secimler.peek().value(11), YoklamaDurum::var_);
        // The last request is the one to check: the home's summary may ask for the same list
        // earlier, without a class.
        const auto r = requests(QStringLiteral("yoklama/list"));
        QVERIFY(!r.isEmpty());
        QCOMPARE(r.last().queryValue(QStringLiteral("sinif_id")), QStringLiteral("1"));
        QCOMPARE(r.last().queryValue(QStringLiteral("tarih")), QDate::currentDate().toString(Qt::ISODate));
    }

    // The status the child ends with, the note typed before it, the minutes (0: none typed), and
    // whether the note and the minutes are expected in the saved entry. The note goes with "yok"
    // and "hasta" and is left out for "var".
    void saveSendsMarkedChildrenOnly_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("not_");
        QTest::addColumn<int>("dakika");
        QTest::addColumn<bool>("notGider");
        QTest::addColumn<bool>("dakikaGider");
        QTest::newRow("absent with note") << int(YoklamaDurum::yok) << "ateşi var" << 0 << true << false;
        QTest::newRow("note left behind on present") << int(YoklamaDurum::var_) << "ateşi var" << 0 << false << false;
        QTest::newRow("late 12 minutes") << int(YoklamaDurum::gec) << "" << 12 << false << true;
        // Without minutes the field is missing from the entry; it is not sent as 0.
        QTest::newRow("late without minutes") << int(YoklamaDurum::gec) << "" << 0 << false << false;
        // The blanks around the note have to arrive as typed.
        QTest::newRow("note kept untrimmed") << int(YoklamaDurum::hasta) << " öksürük " << 0 << true << false;
    }

    void saveSendsMarkedChildrenOnly()
    {
        QFETCH(int, durum);
        QFETCH(QString, not_);
        QFETCH(int, dakika);
        QFETCH(bool, notGider);
        QFETCH(bool, dakikaGider);
        scriptBase();
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({})));
        fake().on("POST", "yoklama/toplu_kaydet", FakeBackend::Reply::ok(json::object{{"kayit_sayisi", 1}}));
        open();
        // Both conditions are needed: marks made before the day's records land would be replaced
        // by them.
        QTRY_VERIFY(!c().yukleniyor() && c().cocukListesi().size() == 2);
        // A note typed while absent, then the real status.
        c().durumSec(11, YoklamaDurum::yok);
        c().aciklamaGuncelle(11, not_);
        // The final status comes after the note, so the row "note left behind on present" has a
        // note to drop. The minutes follow the status because they belong to "gec" and are lost
        // when it is left.
        c().durumSec(11, YoklamaDurum(durum));
        if (dakika) c().gecDakikaGuncelle(11, dakika);
        // Goes through the view's own save handler. The request leaves later, hence the wait for
        // the count on the next line.
        static_cast<OgretmenYoklamaView *>(page())->kaydetTiklandi();
        QTRY_COMPARE(requests(QStringLiteral("yoklama/toplu_kaydet")).size(), 1);
        const json::object body = requests(QStringLiteral("yoklama/toplu_kaydet")).first().jsonObject();
        QCOMPARE(body.at("sinif_id").to_number<int>(), 1);
        const json::array &list = body.at("kayitlar").as_array();
        QCOMPARE(list.size(), std::size_t(1));   // child 12 was never marked
        const json::object &e = list[0].as_object();
        QCOMPARE(e.at("cocuk_id").to_number<int>(), 11);
        // kod() gives the text the backend uses for a status, so the test compares codes and not
        // the labels of the chips.
        QCOMPARE(QString::fromStdString(std::string(e.at("durum").as_string())), kod(YoklamaDurum(durum)));
        // Checks that the key is there or missing, not merely its value: an empty note in the
        // entry would fail the rows that expect none.
        QCOMPARE(e.contains("aciklama"), notGider);
        if (notGider) QCOMPARE(QString::fromStdString(std::string(e.at("aciklama").as_string())), not_);
        QCOMPARE(e.contains("gec_dakika"), dakikaGider);
    }

    // After a failed read the page does not know what is stored for the day, so a save could
    // overwrite records nobody has seen. The controller has to refuse it even when a mark has been
    // set.
    void failedRecordsAreAnErrorAndBlockTheSave()
    {
        scriptBase();
        fake().on("GET", "yoklama/list", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        open();
        QTRY_VERIFY(!c().yuklemeHata().isEmpty());
        QTRY_VERIFY(showsText(page(), QStringLiteral("Yoklama yüklenemedi")));
        QVERIFY(!showsText(page(), QStringLiteral("İşaretlenen:")));
        c().durumSec(11, YoklamaDurum::var_);
        // waitFor() runs the event loop until the save has ended. The check for requests on the
        // next line therefore comes after the whole save, not in the middle of it.
        QVERIFY(!QCoro::waitFor(c().kaydet()));
        QVERIFY(requests(QStringLiteral("yoklama/toplu_kaydet")).isEmpty());
        // The retry reads the day again.
        fake().clear();
        // All reads are scripted again before the click, since the retry goes through more than
        // the one that failed.
        scriptBase();
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({kayit(1, 12, "yok")})));
        QVERIFY(click(page(), QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(c().yuklemeHata().isEmpty() && !c().yukleniyor());
        // Child 12 is marked only in the second answer, so this mark can come from nowhere but the
        // retry.
        QCOMPARE(c().secimler.peek().value(12), YoklamaDurum::yok);
    }

    // The day's reads run one after the other; when one fails, the later ones never start, and
    // their regions show that failure with "Tekrar dene" instead of a skeleton for good.
    void aFailedStepLeavesNothingLoading_data()
    {
        // The path is used twice: to script the failure and to count the requests, which proves
        // that the failing read was reached.
        QTest::addColumn<QString>("okuma");
        QTest::newRow("children") << QStringLiteral("cocuklar/list?sinif_id=1");
        QTest::newRow("the day's records") << QStringLiteral("yoklama/list");
    }
    void aFailedStepLeavesNothingLoading()
    {
        QFETCH(QString, okuma);
        scriptBase();
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({kayit(1, 11, "var")})));
        // Replaces the good answer set before it: the children's from scriptBase() in the first
        // row, the records' from the line above in the second.
        fake().on("GET", okuma, FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        open();
        QTRY_VERIFY(!c().yuklemeHata().isEmpty());
        QTRY_VERIFY(requests(okuma).size() >= 1);
        // That a read does not start cannot be waited for with QTRY, so the test gives a wrongly
        // started one 300 ms to appear.
        QTest::qWait(300);
        QVERIFY(requests(QStringLiteral("yoklama/istatistik")).isEmpty());
        // These two were never asked for, yet must not count as loading, or their regions would
        // show a skeleton with nothing on its way to replace it.
        QVERIFY(!c().istatistik.isLoading());
        QVERIFY(!c().izinler.isLoading());
        // Only visible skeletons count, since a rebuilt region may leave its old one behind,
        // hidden. The message names the parent, which tells the region.
        for (QWidget *w : page()->findChildren<QWidget *>(QStringLiteral("loadSkeleton")))
            QVERIFY2(!w->isVisibleTo(page()), qPrintable(w->parentWidget()->objectName()));
        // The retry runs the whole sequence.
        fake().clear();
        scriptBase();
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({kayit(1, 11, "var")})));
        QVERIFY(click(page(), QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(!c().yukleniyor() && c().yuklemeHata().isEmpty());
        // The statistics were not requested in the failed run. A value here shows that the retry
        // went on past the step that failed.
        QTRY_VERIFY(c().istatistik.hasValue());
    }

    // A teacher without a class gets an empty state and no save, even when the backend would hand
    // out children.
    void noClassIsNeverGuessed()
    {
        fake().on("GET", "ogretmen/siniflar.php", FakeBackend::Reply::ok(sinifListesi({})));
        // Bait: the child belongs to class 3. A page that took its class from the first child it
        // gets would then ask for sinif_id=3, which is checked below.
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(cocuklar({cocuk(11, "Ada", "Yılmaz", 3)})));
        open();
        // Waits for the class list to be read, so that "no class" is its answer and not just the
        // state before it came.
        QTRY_VERIFY(OgretmenSinifSecimController::shared().yuklendi());
        QTRY_VERIFY(showsText(page(), QStringLiteral("Sınıf seçilmedi")));
        QVERIFY(!c().sinifId.peek());
        for (const auto &r : requests(QStringLiteral("yoklama/list")))   // the home's summary asks without a class
            QVERIFY(!r.queryKeys().contains(QStringLiteral("sinif_id")));
        QVERIFY(requests(QStringLiteral("cocuklar/list?sinif_id=3")).isEmpty());
        QVERIFY(!QCoro::waitFor(c().kaydet()));
        // The refused save leaves its reason in kayitHata, and the reason tells the user what to
        // do first.
        QCOMPARE(c().kayitHata.peek(), QStringLiteral("Sınıf seçili değil. Önce bir sınıf seçin, sonra kaydedin."));
    }

    // A class list that could not be read must not look like a teacher without classes: the error
    // text shows and the empty state does not.
    void classListFailureIsAnError()
    {
        fake().on("GET", "ogretmen/siniflar.php", FakeBackend::Reply::fail(QStringLiteral("Bağlantı hatası"), 503));
        open();
        QTRY_VERIFY(showsText(page(), QStringLiteral("Sınıflar yüklenemedi")));
        QVERIFY(!showsText(page(), QStringLiteral("Sınıf seçilmedi")));
    }

    // Class 1 is chosen on opening and its children take 400 ms. The test switches to class 2,
    // which answers at once, and then waits until the late answer must have landed. Child 21 has
    // to be the only one left, in the controller and in the rows.
    void anOlderClassAnswerIsDropped()
    {
        fake().on("GET", "ogretmen/siniflar.php", FakeBackend::Reply::ok(sinifListesi({{1, "Papatyalar"}, {2, "Kelebekler"}})));
        // The first class answers late; the second one first.
        fake().on("GET", "cocuklar/list?sinif_id=1",
                  FakeBackend::Reply::ok(cocuklar({cocuk(11, "Ada", "Yılmaz", 1)})).delayed(400));
        fake().on("GET", "cocuklar/list?sinif_id=2", FakeBackend::Reply::ok(cocuklar({cocuk(21, "Eda", "Kara", 2)})));
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({})));
        fake().on("GET", "yoklama/istatistik", FakeBackend::Reply::ok(json::object{}));
        fake().on("GET", "yoklama/izin/bekleyenler", FakeBackend::Reply::ok(json::object{{"izinler", json::array{}}}));
        open();
        // Class 1 has to be the chosen one before the switch, otherwise there would be no older
        // answer to drop.
        QTRY_VERIFY(c().sinifId.peek() == std::optional<qint64>(1));
        QVERIFY(OgretmenSinifSecimController::shared().sec(2));
        QTRY_VERIFY(!c().yukleniyor());
        // 600 ms is longer than the 400 ms delay. Without this wait the checks would pass before
        // the late answer had its chance to replace the list.
        QTest::qWait(600);
        QCOMPARE(c().cocukListesi().size(), 1);
        QCOMPARE(c().cocukListesi().first().id(), 21);
        QCOMPARE(satirAdlari(), QStringList{QStringLiteral("Eda Kara")});
    }

    // Of the five notices two apply: 1 and 5. The others fall out by date, by status and by class.
    // A notice marks a child only where the day has no record yet.
    void leaveNoticesMarkChildrenInAdvance()
    {
        scriptBase();
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        // Builds one notice. Without a class the key sinif_id is left out altogether, not sent as
        // null.
        const auto izin = [](int id, int cocukId, QString bas, QString bit, const char *durum, std::optional<int> sinif) {
            json::object o{{"id", id}, {"cocuk_id", cocukId}, {"baslangic", bas.toStdString()}, {"bitis", bit.toStdString()},
                           {"durum", durum}, {"sebep", "hastalik"}, {"cocuk_ad", "X"}, {"cocuk_soyad", std::to_string(id)}};
            if (sinif) o["sinif_id"] = *sinif;
            return o;
        };
        fake().on("GET", "yoklama/izin/bekleyenler", FakeBackend::Reply::ok(json::object{{"izinler", json::array{
            izin(1, 11, today, today, "bildirildi", 1),
            izin(2, 12, yesterday, yesterday, "bildirildi", 1),      // over
            izin(3, 12, today, today, "iptal", 1),                   // cancelled
            izin(4, 21, today, today, "bildirildi", 2),              // another class
            izin(5, 12, today, today, "okundu", std::nullopt),       // no class: applies
        }}}));
        // Child 12 is covered by notice 5 and has a stored record as well, which sets the two
        // sources against each other.
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({kayit(1, 12, "var")})));
        open();
        QTRY_VERIFY(!c().yukleniyor() && c().cocukListesi().size() == 2);
        QTRY_VERIFY(c().izinler.hasValue() && c().izinler.value().size() == 2);
        QCOMPARE(c().izinler.value().first().id(), 1);   // unread first
        // Child 11 has no record, so notice 1 sets the mark.
        QCOMPARE(c().secimler.peek().value(11), YoklamaDurum::izinli);
        QCOMPARE(c().secimler.peek().value(12), YoklamaDurum::var_);   // a stored record stays
        // The notices' section is rebuilt from the state above and shows a turn later.
        QTRY_VERIFY(showsText(page(), QStringLiteral("Veli izin bildirimi (2)")));
        // The unread notice's "Okundu" is one button that carries its own label.
        QAbstractButton *okundu = nullptr;
        // The assignment is part of the condition so that each retry looks the button up again, as
        // the section may not be there on the first try.
        QTRY_VERIFY((okundu = byName<QAbstractButton>(page(), QStringLiteral("Okundu"))));
        QCOMPARE(okundu->text(), QStringLiteral("Okundu"));
        fake().on("POST", "yoklama/izin/durum", FakeBackend::Reply::ok());
        QVERIFY(click(page(), QStringLiteral("Okundu")));
        QTRY_COMPARE(requests(QStringLiteral("yoklama/izin/durum")).size(), 1);
        // The id sent is the notice's (1), not the child's (11).
        QCOMPARE(requests(QStringLiteral("yoklama/izin/durum")).last().jsonObject().at("id").to_number<int>(), 1);
    }

    // "Dün ile aynı yap" waits for the day being loaded: a copy made meanwhile would be
    // replaced by the day's records when they land, after its success toast.
    void copyingYesterdayWaitsForTheDay()
    {
        scriptBase();
        const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        // The 400 ms delay keeps the day loading long enough to try the button meanwhile.
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({kayit(1, 11, "yok")})).delayed(400));
        // This path names yesterday's date and so answers the copy, while the shorter path above
        // answers today.
        fake().on("GET", QStringLiteral("yoklama/list?tarih=") + yesterday,
                  FakeBackend::Reply::ok(kayitlar({kayit(2, 11, "var"), kayit(3, 12, "gec")})));
        open();
        QTRY_VERIFY(byName(page(), QStringLiteral("Dün ile aynı yap")));
        QTRY_VERIFY(c().yukleniyor());
        // click() gives false when the button does not take the click. The check on yesterday's
        // requests below confirms that nothing was started.
        QVERIFY(!click(page(), QStringLiteral("Dün ile aynı yap")));
        QTRY_VERIFY(!c().yukleniyor());
        QCOMPARE(c().secimler.peek().value(11), YoklamaDurum::yok);
        QVERIFY(requests(QStringLiteral("yoklama/list?tarih=") + yesterday).isEmpty());
        // The button may become usable a turn after the load ends, so the click is tried again
        // until it is taken, and then happens once.
        QTRY_VERIFY(click(page(), QStringLiteral("Dün ile aynı yap")));
        QTRY_VERIFY(toastShows(QStringLiteral("2 çocuğun durumu dünden kopyalandı")));
        // Child 11 goes from "yok" to "var" and child 12 from no mark to "gec": the copy replaces
        // existing marks too, which is why the toast counts two.
        QCOMPARE(c().secimler.peek().value(11), YoklamaDurum::var_);
        QCOMPARE(c().secimler.peek().value(12), YoklamaDurum::gec);
    }

    // Tab from the header row reaches the child rows, then the floating "Kaydet", without
    // leaving the page on the way (controls made after the load stand where they are shown).
    void keyboardReachesTheChildrenBeforeSave()
    {
        scriptBase();
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({})));
        open();
        QTRY_VERIFY(page()->findChild<QWidget *>(QStringLiteral("yoklamaListe")));
        m_shell->settle(50);
        // This local name hides the helper liste(). It is the widget around the rows, found by its
        // object name, and not the list view.
        QWidget *liste = page()->findChild<QWidget *>(QStringLiteral("yoklamaListe"));
        QWidget *kaydet = byName(page(), QStringLiteral("Kaydet"));
        QWidget *dun = byName(page(), QStringLiteral("Dün ile aynı yap"));
        QVERIFY(liste && kaydet && dun);
        // A widget gets the keyboard focus only in the active window, so this comes before
        // setFocus().
        QApplication::setActiveWindow(page()->window());
        dun->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), dun);
        int satirDuragi = 0;
        QStringList disarida;
        // The limit of 20 ends the walk if Tab never reaches "Kaydet"; the comparison after the
        // loop then fails and names the widget where it stopped.
        for (int i = 0; i < 20 && QApplication::focusWidget() != kaydet; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            QVERIFY(now);
            // A stop in the list counts as a child row. Stops outside the page are collected for
            // the message, except "Kaydet", which floats and need not be a child of the page.
            if (liste->isAncestorOf(now)) ++satirDuragi;
            else if (now != kaydet && !page()->isAncestorOf(now)) disarida << describeWidget(now);
        }
        QCOMPARE(QApplication::focusWidget(), kaydet);
        QVERIFY2(disarida.isEmpty(), qPrintable(disarida.join(QStringLiteral(", "))));
        QVERIFY2(satirDuragi > 0, "Kaydet comes before the child rows");
    }

    // Each row's status chips are radio buttons to a screen reader: named, checked as the row
    // is marked, pressed through their action; what one marks is what the save sends.
    void statusChipsAreAccessibleItems()
    {
        scriptBase();
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({kayit(1, 12, "var")})));
        fake().on("POST", "yoklama/toplu_kaydet", FakeBackend::Reply::ok(json::object{{"kayit_sayisi", 2}}));
        open();
        QTRY_VERIFY(liste() && liste()->rowCount() == 2);
        m_shell->settle(50);
        // Asked of the list view itself: its children are the rows, and the children of a row are
        // its chips.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(liste());
        QVERIFY(list);
        // Lists a row's chips by name, with "*" after a checked one. A chip with the wrong role,
        // or one whose link to its row does not hold in both directions, adds an extra text, so
        // the comparison fails and shows why. A missing row gives an empty list.
        const auto chips = [&](int row) {
            QAccessibleInterface *r = list->child(row);
            QStringList out;
            for (int i = 0; r && i < r->childCount(); ++i) {
                QAccessibleInterface *chip = r->child(i);
                out << chip->text(QAccessible::Name) + (chip->state().checked ? QStringLiteral("*") : QString());
                if (chip->role() != QAccessible::RadioButton || !chip->state().checkable || chip->parent() != r
                    || r->indexOfChild(chip) != i)
                    out << QStringLiteral("(not a radio button of its row)");
            }
            return out;
        };
        // Rows are found by the child's id, so the test does not depend on how the list is sorted.
        const int ada = liste()->satirOf(11), can = liste()->satirOf(12);
        QCOMPARE(chips(ada), (QStringList{"Geldi", "Gelmedi", "Geç Geldi", "İzinli", "Hasta"}));
        QCOMPARE(chips(can), (QStringList{"Geldi*", "Gelmedi", "Geç Geldi", "İzinli", "Hasta"}));
        // Where the chip is painted, and the key the row takes for it.
        QAccessibleInterface *gec = list->child(ada)->child(2);
        const QRect painted = liste()->cipAlani(ada, YoklamaDurum::gec);
        // Accessible rectangles are in screen coordinates and cipAlani() answers in the
        // viewport's, so the painted one is mapped before the two are compared.
        QCOMPARE(gec->rect(), QRect(liste()->viewport()->mapToGlobal(painted.topLeft()), painted.size()));
        // The way back: the point in the chip's middle has to lead to the same chip.
        QCOMPARE(list->child(ada)->childAt(gec->rect().center().x(), gec->rect().center().y()), gec);
        auto *action = gec->actionInterface();
        QVERIFY(action);
        // Keys count from 1 and children from 0, so the chip at index 2 has the key "3".
        QCOMPARE(action->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{"3"});
        action->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(c().secimler.peek().value(11), YoklamaDurum::gec);
        QTRY_COMPARE(chips(ada), (QStringList{"Geldi", "Gelmedi", "Geç Geldi*", "İzinli", "Hasta"}));
        // Pressing a chip through its action also makes its row the current one, as the keyboard
        // would go on from there.
        QCOMPARE(liste()->currentRow(), ada);
        QTRY_VERIFY(satirAciklamasi(ada).contains(QStringLiteral("Durum: Geç")));
        static_cast<OgretmenYoklamaView *>(page())->kaydetTiklandi();
        QTRY_COMPARE(requests(QStringLiteral("yoklama/toplu_kaydet")).size(), 1);
        QStringList sent;
        const json::object body = requests(QStringLiteral("yoklama/toplu_kaydet")).first().jsonObject();
        for (const auto &e : body.at("kayitlar").as_array())
            sent << QString::number(e.as_object().at("cocuk_id").to_number<int>()) + QLatin1Char(' ')
                        + QString::fromStdString(std::string(e.as_object().at("durum").as_string()));
        // Sorted because the order of the entries is not what is checked. Child 12 is sent as
        // well, although only its stored record marked it.
        sent.sort();
        QCOMPARE(sent, (QStringList{"11 gec", "12 var"}));
    }

    void minutesAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");   // 0: none
        QTest::newRow("15") << "15" << 15;
        QTest::newRow("blanks") << " 7 " << 7;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-5" << 0;
        QTest::newRow("letters") << "on" << 0;
    }

    // dakikaOku() is static, so no page is opened. value_or(0) turns "no value" into the 0 the
    // table uses for none.
    void minutesAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(OgretmenYoklamaController::dakikaOku(text).value_or(0), expected);
    }

    // Minutes are dropped as soon as the status leaves "gec", and coming back to it must not bring
    // the old 15 back.
    void lateMinutesGoWithTheLateStatus()
    {
        scriptBase();
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({})));
        open();
        QTRY_VERIFY(!c().yukleniyor() && c().cocukListesi().size() == 2);
        c().durumSec(11, YoklamaDurum::gec);
        c().gecDakikaGuncelle(11, 15);
        c().durumSec(11, YoklamaDurum::var_);
        QVERIFY(!c().gecDakikalar.peek().contains(11));
        c().durumSec(11, YoklamaDurum::gec);
        m_shell->settle(50);
        // The minutes field is painted only for a child who is late, so its rectangle stays empty
        // until the row has taken over the new status.
        QTRY_VERIFY(liste() && !liste()->dakikaAlani(liste()->satirOf(11)).isEmpty());
        tikla(liste()->dakikaAlani(liste()->satirOf(11)));
        QLineEdit *minutes = nullptr;
        QTRY_VERIFY((minutes = fieldOf(page(), QStringLiteral("Geç kalınan dakika"))));
        // An empty editor shows that the view did not keep the old minutes after the controller
        // dropped them.
        QVERIFY(minutes->text().isEmpty());
    }

    // The rows as a user drives them: a chip clicked marks the child, the note field opens one
    // editor whose text reaches the save, the keys of the keyboard's row choose a status.
    void rowsDrivenByMouseAndKeys()
    {
        scriptBase();
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({})));
        fake().on("POST", "yoklama/toplu_kaydet", FakeBackend::Reply::ok(json::object{{"kayit_sayisi", 2}}));
        open();
        QTRY_VERIFY(!c().yukleniyor() && c().cocukListesi().size() == 2);
        QTRY_VERIFY(liste() && liste()->rowCount() == 2);
        m_shell->settle(50);
        // One row number serves the whole test; the list is not loaded again in between.
        const int can = liste()->satirOf(12);
        QVERIFY(liste()->notAlani(can).isEmpty());   // no note field before a status that has one
        tikla(liste()->cipAlani(can, YoklamaDurum::yok));
        QTRY_COMPARE(c().secimler.peek().value(12), YoklamaDurum::yok);
        QTRY_VERIFY(satirAciklamasi(can).contains(QStringLiteral("Durum: Gelmedi")));
        // The row paints its note field only after it has taken over the status, so the click has
        // to wait for the rectangle.
        QTRY_VERIFY(!liste()->notAlani(can).isEmpty());
        tikla(liste()->notAlani(can));
        QTRY_VERIFY(fieldOf(page(), QStringLiteral("Açıklama")));
        // A screen reader finds the open editor under the list, and the list says it has the focus.
        {
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(liste());
            QAccessibleInterface *field = QAccessible::queryAccessibleInterface(fieldOf(page(), QStringLiteral("Açıklama")));
            QVERIFY(list && field && field->parent());
            // There is one level between the editor and the list in the accessible tree, hence two
            // steps up. The list has to know that middle element as its child too, or a reader
            // going down would miss the editor.
            QCOMPARE(field->parent()->parent(), list);
            QVERIFY(list->indexOfChild(field->parent()) >= 0);
            QCOMPARE(list->focusChild(), field);
        }
        QVERIFY(typeText(page(), QStringLiteral("Açıklama"), QStringLiteral("ateşi var")));
        // The note is in the controller while the editor is still open, so a save does not depend
        // on Enter being pressed.
        QCOMPARE(c().aciklamalar.peek().value(12), QStringLiteral("ateşi var"));
        // Enter closes the editor; the row keeps the note and the list the keyboard.
        QTest::keyClick(fieldOf(page(), QStringLiteral("Açıklama")), Qt::Key_Return);
        QTRY_VERIFY(!fieldOf(page(), QStringLiteral("Açıklama")));
        QTRY_VERIFY2(satirAciklamasi(can).contains(QStringLiteral("ateşi var")), qPrintable(satirAciklamasi(can)));
        QCOMPARE(liste()->currentRow(), can);
        // "1" on the keyboard's row: present.
        liste()->setFocus();
        // The keys act on the current row, which is still the one of child 12 here.
        liste()->setCurrentRow(liste()->satirOf(11));
        QTest::keyClick(liste(), Qt::Key_1);
        QTRY_COMPARE(c().secimler.peek().value(11), YoklamaDurum::var_);
        // Right goes from the first chip to the next and marks it at once: "var" becomes "yok".
        QTest::keyClick(liste(), Qt::Key_Right);
        QTRY_COMPARE(c().secimler.peek().value(11), YoklamaDurum::yok);
        QTRY_VERIFY(showsText(page(), QStringLiteral("İşaretlenen: 2 / 2")));
        static_cast<OgretmenYoklamaView *>(page())->kaydetTiklandi();
        QTRY_COMPARE(requests(QStringLiteral("yoklama/toplu_kaydet")).size(), 1);
        // A copy and not a reference, since the object it is taken from need not live longer than
        // this statement.
        const json::array sent = requests(QStringLiteral("yoklama/toplu_kaydet")).first().jsonObject().at("kayitlar").as_array();
        QCOMPARE(sent.size(), std::size_t(2));
        for (const auto &e : sent) {
            const json::object &o = e.as_object();
            if (o.at("cocuk_id").to_number<int>() == 12)
                QCOMPARE(QString::fromStdString(std::string(o.at("aciklama").as_string())), QStringLiteral("ateşi var"));
        }
    }

    // A class of 20,000 children opens: the rows are painted, so the widgets on screen stay as
    // few as for a small class, and a mark on the last child reaches its row.
    void twentyThousandChildrenOpen()
    {
        constexpr int n = 20000;
        json::array a;
        // The ids run from 1000 to 20999, so the last child is 1000 + n - 1 = 20999, the one given
        // the stored record below.
        for (int i = 0; i < n; ++i) a.push_back(cocuk(1000 + i, "Çocuk", std::to_string(i).c_str(), 1));
        scriptBase();
        fake().on("GET", "cocuklar/list?sinif_id=1", FakeBackend::Reply::ok(json::object{{"cocuklar", a}}));
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({kayit(1, 1000 + n - 1, "yok")})));
        open();
        // The load of 20,000 children gets 30 seconds in place of QTRY's usual five.
        QTRY_VERIFY_WITH_TIMEOUT(liste() && liste()->rowCount() == n, 30000);
        QTRY_VERIFY(showsText(page(), QStringLiteral("İşaretlenen: 1 / 20000")));
        m_shell->settle(50);
        // One widget per child would already give 20,000, so a count below 600 shows that the rows
        // add none of their own.
        QVERIFY2(page()->findChildren<QWidget *>().size() < 600,
                 qPrintable(QString::number(page()->findChildren<QWidget *>().size()) + QStringLiteral(" widgets")));
        QTRY_VERIFY(satirAciklamasi(n - 1).contains(QStringLiteral("Durum: Gelmedi")));
        // The wheel over the rows is left to the page the rows are part of (Qt hands a wheel the
        // list does not take to the page's scroll area, which scrolls it).
        const QPointF at = QPointF(liste()->viewport()->mapFrom(page()->window(), page()->window()->rect().center()));
        // An angle delta of -120 is one notch of the wheel downwards.
        QWheelEvent wheel(at, liste()->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent() delivers the event before it returns, so its accepted flag can be read on
        // the next line.
        QApplication::sendEvent(liste()->viewport(), &wheel);
        QVERIFY(!wheel.isAccepted());
        // Marks the whole class as present, replacing the stored "yok" of the last child as well.
        c().tumuGeldi();
        QTRY_VERIFY(satirAciklamasi(n - 1).contains(QStringLiteral("Durum: Geldi")));
    }

    // The counts in the warning come from the answer, 18 and 2, although only one child was marked
    // here. A partly refused save still returns true, so callers have to look at kismiUyari for
    // the rest.
    void refusedChildrenGiveThePartialWarning()
    {
        scriptBase();
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({})));
        fake().on("POST", "yoklama/toplu_kaydet",
                  FakeBackend::Reply::ok(json::object{{"kayit_sayisi", 18}, {"reddedilen_sayisi", 2}}));
        open();
        QTRY_VERIFY(!c().yukleniyor() && c().cocukListesi().size() == 2);
        c().durumSec(11, YoklamaDurum::var_);
        QVERIFY(QCoro::waitFor(c().kaydet()));
        QVERIFY(c().kismiUyari.peek().startsWith(QStringLiteral("18 çocuk kaydedildi, 2 çocuk kaydedilemedi")));
    }

    // The server's message is empty here, so the error text is built from the status code, 500.
    // The mark stays, and the user can save again without entering it anew.
    void serverRefusalKeepsTheMarks()
    {
        scriptBase();
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({})));
        fake().on("POST", "yoklama/toplu_kaydet", FakeBackend::Reply::json(500, json::object{{"success", false}, {"message", ""}}));
        open();
        QTRY_VERIFY(!c().yukleniyor() && c().cocukListesi().size() == 2);
        c().durumSec(12, YoklamaDurum::yok);
        QVERIFY(!QCoro::waitFor(c().kaydet()));
        QCOMPARE(c().kayitHata.peek(), QStringLiteral("Kaydedilemedi (sunucu kodu 500)"));
        QCOMPARE(c().secimler.peek().value(12), YoklamaDurum::yok);
    }

    // Goes through the view because the warning is a toast. With nothing marked no request may
    // leave.
    void saveWithoutMarksWarns()
    {
        scriptBase();
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({})));
        open();
        QTRY_VERIFY(!c().yukleniyor() && c().cocukListesi().size() == 2);
        static_cast<OgretmenYoklamaView *>(page())->kaydetTiklandi();
        QTRY_VERIFY(toastShows(QStringLiteral("Lütfen en az bir çocuk için durum seçin")));
        QVERIFY(requests(QStringLiteral("yoklama/toplu_kaydet")).isEmpty());
    }

    // Class 2 is given by the route although the page would start with class 1; the single child
    // of class 2 shows that the children were read for it.
    void routeClassIsApplied()
    {
        scriptBase();
        fake().on("GET", "yoklama/list", FakeBackend::Reply::ok(kayitlar({})));
        open(QVariantMap{{"sinif_id", 2}});
        QTRY_VERIFY(c().sinifId.peek() == std::optional<qint64>(2));
        QTRY_VERIFY(!c().yukleniyor() && c().cocukListesi().size() == 1);
        shot(m_shell->window.get(), QStringLiteral("ogretmen_yoklama"));
    }
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in
// this .cpp and not in a header.
QTEST_MAIN(tst_OgretmenYoklama)
#include "tst_ogretmen_yoklama.moc"
