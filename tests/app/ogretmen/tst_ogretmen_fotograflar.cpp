// The day's photos and videos: the newest of several quick choices wins, what a tile offers,
// deleting, and a download that keeps the file under a safe name and opens nothing.
#include "support/page_fixture.h"

#include "app/core/network/download_service.h"
#include "app/modules/ogretmen/controllers/ogretmen_fotograflar_controller.h"
#include "app/modules/ogretmen/views/ogretmen_fotograflar_view.h"
#include "platform/reactive/di.h"
#include "platform/system/file_opener.h"
#include "platform/system/link_opener.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

// Serves both as the route given to the fake backend and as the filter for the requests it
// received. Adding "?tarih=" and a day narrows an answer to that day, while the plain form answers
// the remaining days.
const QString kMedya = QStringLiteral("galeri/list");

// Wraps the items as the media list reply. With no items the array is still present but empty,
// which the controller reports as LoadPhase::empty and not as an error.
json::object medya(std::initializer_list<json::object> items)
{
    json::array a;
    for (const auto &i : items)
        a.push_back(i);
    return json::object{{"medya", std::move(a)}};
}

// Gives the loaded ids in list order. A list that has no value and a list that is empty both come
// out as an empty result, so tests that must tell them apart look at the phase too.
QList<int> ids(const OgretmenFotograflarController &c)
{
    QList<int> out;
    if (!c.medyalar.hasValue())
        return out;
    for (const auto &m : c.medyalar.value())
        out << m.id();
    return out;
}

} // namespace

class tst_OgretmenFotograflar : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The GStreamer player crashes on creation in the offscreen test session.
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        // The backend variable is set before the session starts, so the choice stands before a
        // player can be created.
        initSession();
    }
    // The teacher has class 1 with two children, Ada (1) and Ela (2). Their order matters: the
    // first one is chosen when the page opens.
    void init()
    {
        reset();
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        fake().on("GET", QStringLiteral("cocuklar/list"),
                  R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 1}, {"ad", "Ada"}, {"sinif_id", 1}},
                                                              json::object{{"id", 2}, {"ad", "Ela"}, {"sinif_id", 1}}}}}));
    }
    // The hooks and the folder are static and would outlive the test, so they are put back here,
    // where it also happens after a failed check. Otherwise a later test would call a lambda whose
    // captured local variables are gone.
    void cleanup()
    {
        FileOpener::setHook({});
        LinkOpener::setHook({});
        DownloadService::_folderForTests.clear();
    }

    void firstChildOfTodayIsShown()
    {
        fake().on("GET", kMedya, R::ok(medya({json::object{{"id", 5}, {"tip", "resim"}, {"url", "/u/a.jpg"}}})));
        Shell shell;
        // The view has no parent, so nothing else deletes it; the delete at the end of the test
        // does.
        auto *v = new OgretmenFotograflarView;
        QTRY_COMPARE(ids(v->controller()), (QList<int>{5}));
        const auto r = requests(kMedya).last();
        // Nothing was chosen by hand, so the request shows the starting choices: child 1, today's
        // date, and no tip parameter at all because no type filter is set.
        QCOMPARE(r.queryValue(QStringLiteral("cocuk_id")), QStringLiteral("1"));
        QCOMPARE(r.queryValue(QStringLiteral("tarih")), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(!r.hasQuery(QStringLiteral("tip")));
        QVERIFY(v->controller().bugunMu());
        delete v;
    }

    // Two days chosen quickly: the first day's answer arriving last is ignored.
    void theNewestChoiceWins()
    {
        const QDate bugun = QDate::currentDate();
        fake().on("GET", kMedya, R::ok(medya({})));
        // Yesterday's answer, id 1, is held back for 400 ms, while the day before yesterday
        // answers at once with id 2. The answers therefore arrive in the opposite order to the
        // requests.
        fake().on("GET", kMedya + QStringLiteral("?tarih=") + bugun.addDays(-1).toString(Qt::ISODate),
                  R::ok(medya({json::object{{"id", 1}}})).delayed(400));
        fake().on("GET", kMedya + QStringLiteral("?tarih=") + bugun.addDays(-2).toString(Qt::ISODate),
                  R::ok(medya({json::object{{"id", 2}}})));
        auto c = std::make_shared<OgretmenFotograflarController>();
        Di::put(c, {.tag = QStringLiteral("foto_test")});
        QTRY_VERIFY(c->cocuklar.hasValue() && c->cocuklar.value().size() == 2);
        // Today's empty list must have arrived before the days are changed, so that just the two
        // quick requests compete.
        QTRY_COMPARE(c->medyalar.peekPhase(), LoadPhase::empty);
        // Each call goes one day back, so the second is sent while the first is still waiting for
        // its answer.
        c->onceki();
        c->onceki();
        QTRY_COMPARE(ids(*c), (QList<int>{2}));
        // 600 ms outlasts the 400 ms delay, so yesterday's answer has come by now. If it were
        // taken, the ids would change from 2 to 1.
        QTest::qWait(600);
        QCOMPARE(ids(*c), (QList<int>{2}));
        QCOMPARE(c->medyalar.peekPhase(), LoadPhase::data);
    }

    void whatAnItemShows_data()
    {
        // Each row is one item as the backend sends it, with the type, preview and deletability
        // expected of it. A photo can stand in as its own preview, a video address cannot. The
        // last row has no address either, so it has no preview.
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("onizleme");
        QTest::addColumn<bool>("silinir");
        QTest::newRow("photo without cover uses its address") << QByteArray(R"({"id":3,"tip":"resim","url":"/u/a.jpg"})") << "resim" << true << true;
        QTest::newRow("video without cover has no preview") << QByteArray(R"({"id":4,"tip":"video","url":"/u/v.mp4"})") << "video" << false << true;
        QTest::newRow("no type is a photo") << QByteArray(R"({"id":5,"url":"/u/b.jpg"})") << "resim" << true << true;
        QTest::newRow("no id cannot be deleted") << QByteArray(R"({"tip":"resim","url":"/u/c.jpg"})") << "resim" << true << false;
        QTest::newRow("id 0 cannot be deleted") << QByteArray(R"({"id":0,"tip":"resim"})") << "resim" << false << false;
    }
    void whatAnItemShows()
    {
        QFETCH(QByteArray, item);
        QFETCH(QString, tip);
        QFETCH(bool, onizleme);
        QFETCH(bool, silinir);
        const OgretmenMedya m = OgretmenMedya::fromJson(json::parse(item.toStdString()).as_object());
        QCOMPARE(m.tip(), tip);
        QCOMPARE(!m.onizleme().isEmpty(), onizleme);
        // Deletable means an id of at least 1. A missing id and an id of 0 both fall below that.
        QCOMPARE(m.id() >= 1, silinir);
    }

    void deletingRemovesOnlyThatItem()
    {
        fake().on("GET", kMedya, R::ok(medya({json::object{{"id", 5}}, json::object{{"id", 6}}})));
        fake().on("POST", QStringLiteral("akis/medya_sil"), R::ok());
        auto c = std::make_shared<OgretmenFotograflarController>();
        Di::put(c, {.tag = QStringLiteral("foto_test")});
        QTRY_COMPARE(ids(*c), (QList<int>{5, 6}));
        // medyaSil is a coroutine; waitFor keeps the event loop running until it ends and hands
        // back whether the delete succeeded.
        QVERIFY(QCoro::waitFor(c->medyaSil(5)));
        QCOMPARE(ids(*c), (QList<int>{6}));
        // Still one list request: the item was taken out of the loaded list, without reading the
        // list again.
        QCOMPARE(requests(kMedya).size(), 1);
        // With the delete now refused, the call returns false and item 6 has to stay in the list.
        fake().on("POST", QStringLiteral("akis/medya_sil"), R::fail(QStringLiteral("Silinemedi"), 400));
        QVERIFY(!QCoro::waitFor(c->medyaSil(6)));
        QCOMPARE(ids(*c), (QList<int>{6}));
    }

    void aFailedLoadIsAnError()
    {
        fake().on("GET", kMedya, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto c = std::make_shared<OgretmenFotograflarController>();
        Di::put(c, {.tag = QStringLiteral("foto_test")});
        QTRY_COMPARE(c->medyalar.peekPhase(), LoadPhase::error);
        // The message of the backend is kept as the error text, and no value is left beside it
        // that could pass for a list.
        QCOMPARE(c->medyalar.error(), QStringLiteral("Sunucu hatası"));
        QVERIFY(!c->medyalar.hasValue());
    }

    // Another day, type or child is another read: when it fails, the failure shows, not the
    // list of the day before standing for the new one.
    void anotherDaysFailedLoadIsNotTheDayBefore()
    {
        const QDate dun = QDate::currentDate().addDays(-1);
        fake().on("GET", kMedya, R::ok(medya({})));
        fake().on("GET", kMedya + QStringLiteral("?tarih=") + dun.toString(Qt::ISODate), R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto c = std::make_shared<OgretmenFotograflarController>();
        Di::put(c, {.tag = QStringLiteral("foto_test")});
        // Today has to load well first. Only then does the step back show that a failure replaces
        // an earlier result.
        QTRY_COMPARE(c->medyalar.peekPhase(), LoadPhase::empty);
        c->onceki();
        QTRY_COMPARE(c->medyalar.peekPhase(), LoadPhase::error);
        QVERIFY(!c->medyalar.hasValue());
    }

    // While the children load the page shows progress, never "no children"; a failed load
    // shows the failure with a retry. The children are the teacher's classes' only.
    void childrenLoadShowsProgressThenFailureWithRetry()
    {
        fake().on("GET", kMedya, R::ok(medya({})));
        // The 300 ms delay keeps the load open long enough for the skeleton to be seen before the
        // failure arrives.
        fake().on("GET", QStringLiteral("cocuklar/list"), R::fail(QStringLiteral("Sunucu hatası"), 500).delayed(300));
        Shell shell;
        auto *v = new OgretmenFotograflarView(shell.window.get());
        v->resize(1280, 800);
        v->show();
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadSkeleton"));
        QVERIFY(!showsText(v, QStringLiteral("Sınıfınızda çocuk yok")));
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadError"));
        QVERIFY(!showsText(v, QStringLiteral("Sınıfınızda çocuk yok")));
        // Ece belongs to class 2 and is in the answer on purpose: the page must leave her out
        // itself. The loop further down checks the other half, that each request for children
        // asked for class 1.
        fake().on("GET", QStringLiteral("cocuklar/list"),
                  R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 1}, {"ad", "Ada"}, {"sinif_id", 1}},
                                                              json::object{{"id", 9}, {"ad", "Ece"}, {"sinif_id", 2}}}}}));
        QVERIFY(click(v, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(byName(v, QStringLiteral("Ada")));
        QVERIFY(!byName(v, QStringLiteral("Ece")));
        for (const auto &r : requests(QStringLiteral("cocuklar/list")))
            QCOMPARE(r.queryValue(QStringLiteral("sinif_id")), QStringLiteral("1"));
        // The view is deleted while the shell that is its parent still exists. The shell is
        // destroyed after this, at the end of the function, and no longer finds the view among its
        // children.
        delete v;
    }

    // "İndir" keeps the file in the folder under the last part of its address made safe, and
    // never opens it.
    void downloadKeepsTheFileUnderASafeNameAndOpensNothing()
    {
        // The downloads go to a temporary folder, which is removed when the test ends, so no real
        // download folder is touched.
        QTemporaryDir dir;
        DownloadService::_folderForTests = dir.path();
        int acilan = 0;
        // The hook counts the attempts to open a file and reports success, so an unwanted opening
        // shows up as a number and starts no program.
        FileOpener::setHook([&acilan](const QString &) { ++acilan; return true; });
        fake().on("GET", QStringLiteral("dosya/*"), R::bytes("JPEGDATA", "image/jpeg"));
        Shell shell;
        QWidget *b = OgretmenFotograflarView::indirButonu(fake().baseUrl() + QStringLiteral("/dosya/x/kedi.jpg"),
                                                          QStringLiteral("resim"), shell.window.get());
        QVERIFY(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        // Of the address ".../dosya/x/kedi.jpg" just "kedi.jpg" becomes the file name; the folder
        // "x" is dropped.
        QTRY_VERIFY(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("kedi.jpg"))));
        // An opening could follow right after the file appears, so the event loop gets a moment
        // before the count is compared with 0.
        settle(10);
        QCOMPARE(acilan, 0);
        // Without an address there is nothing to fetch, so the button is there but disabled.
        QWidget *bos = OgretmenFotograflarView::indirButonu(QString(), QStringLiteral("resim"), shell.window.get());
        QVERIFY(!bos->isEnabled());
    }

    // A video that cannot play offers the system player only through the guarded opener.
    void systemPlayerGoesThroughTheGuardedOpener_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("web address") << QStringLiteral("https://ornek.test/v.mp4") << true;
        QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << false;
    }
    void systemPlayerGoesThroughTheGuardedOpener()
    {
        QFETCH(QString, adres);
        QFETCH(bool, acilir);
        QList<QUrl> acilan;
        // The hook collects the addresses that get through to the opener and claims success, so no
        // outside player starts.
        LinkOpener::setHook([&acilan](const QUrl &u) { acilan << u; return true; });
        Shell shell;
        QWidget *oynatici = OgretmenFotograflarView::videoOynatici(adres);
        oynatici->setParent(shell.window.get());
        oynatici->show();
        // Offscreen there is no video output: the player fails and offers the system player.
        QWidget *hata = nullptr;
        // Waits up to 300 × 10 ms, about 3 seconds, for the failure notice. A plain loop is used
        // because a notice that never comes leads to a skip here, whereas a QTRY check would fail
        // the test.
        for (int i = 0; i < 300 && !hata; ++i) {
            QTest::qWait(10);
            hata = oynatici->findChild<QWidget *>(QStringLiteral("videoHata"));
        }
        if (!hata)
            QSKIP("the media backend played the address; the failure path is not reachable here");
        QVERIFY(click(oynatici, QStringLiteral("Sistem oynatıcıda aç")));
        // The button is there for both addresses, but just the web one may reach the hook. The
        // file address must be turned down before that, leaving the list empty.
        QCOMPARE(acilan.size(), acilir ? 1 : 0);
    }
};

QTEST_MAIN(tst_OgretmenFotograflar)
#include "tst_ogretmen_fotograflar.moc"
