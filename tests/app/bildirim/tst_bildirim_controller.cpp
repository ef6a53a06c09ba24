// The notification-centre state against the fake backend: paging by cursor and category, the
// counts and their poll, read and delete with their refusals, and the preferences.
#include "support/page_fixture.h"

#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "app/modules/ortak/auth/session_hooks.h"
#include "app/services/api_services/api_base.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

// Needed for the preference rows, which pass three states: on, off and not given.
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// These names serve both as routes of the fake backend and as filters when the recorded requests
// are counted.
const QString kList = QStringLiteral("bildirim/list");
const QString kSayim = QStringLiteral("bildirim/sayim");
const QString kOku = QStringLiteral("bildirim/oku");
const QString kSil = QStringLiteral("bildirim/sil");

// Builds one notification as the server sends it, with okundu as 1 or 0 and not as a JSON boolean.
// The defaults give an unread one in "duyuru".
json::object bildirim(qint64 id, const char *kategori = "duyuru", bool okundu = false)
{
    return json::object{{"id", id},           {"alici_id", 4},       {"kategori", kategori},
                        {"baslik", "Başlık"}, {"mesaj", "Metin"},    {"okundu", okundu ? 1 : 0},
                        {"created_at", "2026-12-17 09:00:00"}};
}

// Ids from `first` down, `n` of them.
json::object sayfa(qint64 first, int n, bool hasMore, int okunmamis = 0, const char *kategori = "duyuru")
{
    json::array a;
    // sayfa(100, 30, ...) gives the ids 100 to 71, so the cursor of the next page is 71. With n =
    // 0 the list is empty, whatever hasMore says.
    for (int i = 0; i < n; ++i)
        a.push_back(bildirim(first - i, kategori));
    return json::object{{"bildirimler", std::move(a)}, {"has_more", hasMore}, {"okunmamis_sayi", okunmamis}};
}

// Keeps the list's order, so comparing the result checks the positions as well as the content.
QList<qint64> ids(const BildirimController &c)
{
    QList<qint64> out;
    for (const Bildirim &b : c.bildirimler.peekItems())
        out << b.id();
    return out;
}

} // namespace

// The tests share one controller that lives for the whole run, so each begins from the state
// init() leaves. A typical test signs in, sets the routes, loads a list, and only then overwrites
// the counts it wants, because a first page sets the total itself.
class tst_BildirimController : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }
    BildirimController &c() { return BildirimController::instance(); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // Qt Test runs this before each test function and again before each data row, so rows do not
    // see each other's state.
    void init()
    {
        reset();
        // Made before anyone signs in: its first count refresh finds no token and sends nothing,
        // so every count request of a test is the test's own.
        c();
    }

    void oneInstanceForTheWholeRun()
    {
        // Comparing the addresses shows that both calls give the same object, not merely equal
        // state.
        BildirimController &a = BildirimController::instance();
        BildirimController &b = BildirimController::instance();
        QCOMPARE(&a, &b);
        // Permanent: a page scope or a plain remove does not end it.
        QVERIFY(!Di::remove<BildirimController>());
        QVERIFY(Di::isRegistered<BildirimController>());
    }

    void noTokenNoCountRequest()
    {
        fake().on("GET", kSayim, R::ok(json::object{{"kategoriler", json::object{{"duyuru", 3}}}, {"toplam_okunmamis", 3}}));
        // 7 differs from the 3 the route would give, so a refresh that got through without a token
        // would change the value checked below.
        c().okunmamis = 7;
        QCoro::waitFor(c().sayimYenile());
        QCOMPARE(requests(kSayim).size(), 0);
        QCOMPARE(c().okunmamis.peek(), 7);
    }

    void countsFollowTheServer_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<qint64>("toplam");
        QTest::addColumn<QString>("kategoriler");   // "kod=n,..." after the refresh
        // "odeme" has a text where a number belongs, and only that entry is dropped. The odeme=5
        // set beforehand is gone as well, so a good answer replaces the whole map and does not
        // merge into it.
        QTest::newRow("ok") << QByteArray(R"({"success":true,"data":{"kategoriler":{"duyuru":2,"odeme":"x","mesaj":1},"toplam_okunmamis":3}})")
                            << qint64(3) << QStringLiteral("duyuru=2,mesaj=1");
        // A failed count keeps the last known counts instead of showing 0.
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Hata"})") << qint64(5)
                                 << QStringLiteral("odeme=5");
        // The empty array stands for a 500 answer with an empty JSON object.
        QTest::newRow("server error") << QByteArray() << qint64(5) << QStringLiteral("odeme=5");
    }
    void countsFollowTheServer()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(qint64, toplam);
        QFETCH(QString, kategoriler);
        QVERIFY(signIn(QStringLiteral("veli")));
        // Counts other than 0 are put in first, otherwise a failed refresh that cleared them would
        // look the same as one that kept them.
        c().okunmamis = 5;
        c().kategoriSayilari.assign({{QStringLiteral("odeme"), 5}});
        // The two failures differ in form: "refused" is HTTP 200 with success false, the other is
        // a 500. Both must leave the counts alone.
        fake().on("GET", kSayim, cevap.isEmpty() ? R::json(500, QByteArray("{}")) : R::json(200, cevap));
        QCoro::waitFor(c().sayimYenile());
        QCOMPARE(c().okunmamis.peek(), toplam);
        QStringList got;
        for (auto it = c().kategoriSayilari.peek().cbegin(); it != c().kategoriSayilari.peek().cend(); ++it)
            got << it.key() + QLatin1Char('=') + QString::number(it.value());
        QCOMPARE(got.join(QLatin1Char(',')), kategoriler);
    }

    void firstPageThenCursorPages()
    {
        QVERIFY(signIn(QStringLiteral("veli")));
        // The first request gets the ids 100 to 71 and the next one 70 and 69, so the sizes below
        // are 30 and then 30 + 2 = 32. The second page reports 9 unread, so that a total wrongly
        // taken from it would show.
        fake().on("GET", kList, R::ok(sayfa(100, 30, true, 4))).times(1).then(R::ok(sayfa(70, 2, false, 9)));
        QCoro::waitFor(c().kategoriDegistir(BildirimKategori::duyuru));
        QCOMPARE(c().bildirimler.peekItems().size(), 30);
        QCOMPARE(c().okunmamis.peek(), 4);
        QVERIFY(c().bildirimler.hasMore());
        QVERIFY(c().bildirimler.first.peekPhase() != LoadPhase::loading);
        QCoro::waitFor(c().dahaCokYukle());
        QCOMPARE(c().bildirimler.peekItems().size(), 32);
        QVERIFY(!c().bildirimler.hasMore());
        QCOMPARE(c().okunmamis.peek(), 4);   // only a first page sets the total
        const auto r = requests(kList);
        QCOMPARE(r.size(), 2);
        // Limit and offset are the same for both pages. The position in the list travels only in
        // "once".
        for (const auto &q : r) {
            QCOMPARE(q.queryValue(QStringLiteral("limit")), QStringLiteral("30"));
            QCOMPARE(q.queryValue(QStringLiteral("offset")), QStringLiteral("0"));
            QCOMPARE(q.queryValue(QStringLiteral("kategori")), QStringLiteral("duyuru"));
        }
        QVERIFY(!r[0].hasQuery(QStringLiteral("once")));
        // The cursor is the last id already held, 100 - 30 + 1 = 71, and the following page starts
        // at 70.
        QCOMPARE(r[1].queryValue(QStringLiteral("once")), QStringLiteral("71"));
        // Nothing more to ask for.
        QCoro::waitFor(c().dahaCokYukle());
        // The second page said has_more false, so the last call returned without sending a third
        // request.
        QCOMPARE(requests(kList).size(), 2);
    }

    void allCategoriesSendNoCategoryAndEmptyListSendsNoCursor()
    {
        QVERIFY(signIn(QStringLiteral("veli")));
        // The server claims more pages but sends no items. The further page is still asked for,
        // and with no last item to take an id from, the cursor is left out.
        fake().on("GET", kList, R::ok(sayfa(0, 0, true)));
        QCoro::waitFor(c().kategoriDegistir(std::nullopt));
        QVERIFY(c().bildirimler.peekItems().isEmpty());
        QCoro::waitFor(c().dahaCokYukle());
        const auto r = requests(kList);
        QCOMPARE(r.size(), 2);
        // No chosen category means the parameter is absent, not sent empty.
        QVERIFY(!r[0].hasQuery(QStringLiteral("kategori")));
        QVERIFY(!r[1].hasQuery(QStringLiteral("once")));
    }

    void failedFirstPageIsAnError_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("refused") << 200;
        QTest::newRow("server error") << 500;
    }
    void failedFirstPageIsAnError()
    {
        QFETCH(int, status);
        QVERIFY(signIn(QStringLiteral("veli")));
        // The total is set by hand because no page has been loaded yet; the failed load must leave
        // it at 6.
        c().okunmamis = 6;
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu meşgul"), status));
        QCoro::waitFor(c().ilkYukle());
        QVERIFY(c().bildirimler.peekItems().isEmpty());
        // With no items to show, a failed load puts the whole list into the error phase. A failure
        // over an existing list is treated differently, see failedRefreshKeepsTheList.
        QCOMPARE(c().bildirimler.phase(), LoadPhase::error);
        QVERIFY(!c().bildirimler.error().isEmpty());
        // After a failed first page there is nothing to continue from, so loading more is closed
        // until a first page succeeds.
        QVERIFY(!c().bildirimler.canLoadMore());
        QCOMPARE(c().okunmamis.peek(), 6);   // never zeros for a failure
        // The next successful first page clears the error.
        fake().clear();
        fake().on("GET", kList, R::ok(sayfa(5, 1, false)));
        QCoro::waitFor(c().ilkYukle());
        QVERIFY(c().bildirimler.error().isEmpty());
        QCOMPARE(ids(c()), QList<qint64>{5});
    }

    void anOlderCategorysPageNeverLands_data()
    {
        QTest::addColumn<bool>("furtherPage");   // the slow answer is a further page, else a first page
        QTest::newRow("first page") << false;
        QTest::newRow("further page") << true;
    }
    void anOlderCategorysPageNeverLands()
    {
        QFETCH(bool, furtherPage);
        QVERIFY(signIn(QStringLiteral("veli")));
        // The route matches on the category alone, although the request also carries a limit and
        // an offset. This lets the two categories answer at different speeds.
        fake().on("GET", QStringLiteral("bildirim/list?kategori=odeme"), R::ok(sayfa(50, 1, false, 1, "odeme")));
        if (furtherPage) {
            fake().on("GET", QStringLiteral("bildirim/list?kategori=duyuru"), R::ok(sayfa(100, 30, true, 2))).times(1);
            QCoro::waitFor(c().kategoriDegistir(BildirimKategori::duyuru));
            // The later route wins over the one above, so the first page came at once and only the
            // further page is slow.
            fake().on("GET", QStringLiteral("bildirim/list?kategori=duyuru"), R::ok(sayfa(70, 30, true, 2)).delayed(300));
            // Started without waiting, so that the change of category below happens while this
            // answer is still on its way.
            c().spawn(c().dahaCokYukle());
        } else {
            fake().on("GET", QStringLiteral("bildirim/list?kategori=duyuru"), R::ok(sayfa(100, 30, true, 2)).delayed(300));
            c().spawn(c().kategoriDegistir(BildirimKategori::duyuru));
        }
        // This must finish before the slow answer arrives. It loads id 50, the only item that may
        // remain.
        QCoro::waitFor(c().kategoriDegistir(BildirimKategori::odeme));
        QCOMPARE(ids(c()), QList<qint64>{50});
        // The slow answer of the earlier category arrives now and changes nothing.
        QVERIFY(fake().waitForRequests(QStringLiteral("bildirim/list?kategori=duyuru"), furtherPage ? 2 : 1));
        // Longer than the 300 ms delay, so the late answer has been handled before the state is
        // checked again.
        QTest::qWait(500);
        QCOMPARE(ids(c()), QList<qint64>{50});
        // Dropping the late answer must not leave a loading flag set, or the new list would look
        // busy.
        QVERIFY(!c().bildirimler.loadingMore());
        QVERIFY(c().bildirimler.first.peekPhase() != LoadPhase::loading);
    }

    // A further page that failed leaves the list and hasMore alone and is asked for again.
    void failedFurtherPageIsAskedAgain()
    {
        QVERIFY(signIn(QStringLiteral("veli")));
        // One good page followed by a refusal, so the failure meets a list that already has items
        // and a cursor.
        fake().on("GET", kList, R::ok(sayfa(100, 30, true, 4))).times(1).then(R::fail(QStringLiteral("Meşgul")));
        QCoro::waitFor(c().ilkYukle());
        QCOMPARE(c().bildirimler.peekItems().size(), 30);
        QCoro::waitFor(c().dahaCokYukle());
        QCOMPARE(c().bildirimler.peekItems().size(), 30);
        QVERIFY(c().bildirimler.hasMore());
        // The error of a further page is kept apart from the error of the list, and the loaded
        // items stay visible.
        QCOMPARE(c().bildirimler.moreError(), QStringLiteral("Meşgul"));
        fake().clear();
        fake().on("GET", kList, R::ok(sayfa(70, 2, false, 9)));
        QCoro::waitFor(c().dahaCokYukle());
        QCOMPARE(c().bildirimler.peekItems().size(), 32);
        QVERIFY(c().bildirimler.moreError().isEmpty());
        // The retry uses the same cursor, 71, since the failed page added no item and moved
        // nothing.
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("once")), QStringLiteral("71"));
    }

    void failedRefreshKeepsTheList()
    {
        QVERIFY(signIn(QStringLiteral("veli")));
        // Two pages are loaded so that the list is longer than one page. A refresh that fails must
        // keep all 32 items, not just the first 30.
        fake().on("GET", kList, R::ok(sayfa(100, 30, true, 4))).times(1).then(R::ok(sayfa(70, 2, false, 9)));
        QCoro::waitFor(c().ilkYukle());
        QCoro::waitFor(c().dahaCokYukle());
        QCOMPARE(c().bildirimler.peekItems().size(), 32);
        fake().clear();
        fake().on("GET", kList, R::fail(QStringLiteral("Bağlantı yok")));
        QCoro::waitFor(c().ilkYukle());
        QCOMPARE(c().bildirimler.peekItems().size(), 32);
        // The phase stays at data because there are items to show; the server's message goes to
        // refreshError instead. This is the counterpart of the error phase seen with an empty
        // list.
        QCOMPARE(c().bildirimler.phase(), LoadPhase::data);
        QCOMPARE(c().bildirimler.refreshError(), QStringLiteral("Bağlantı yok"));
        QCOMPARE(c().okunmamis.peek(), 4);
    }

    // A change refused after the user signed out puts nothing back: the counts of the ended
    // session stay at zero.
    void refusalsAfterLogoutAreDropped_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::newRow("read one") << QStringLiteral("oku");
        QTest::newRow("delete one") << QStringLiteral("sil");
        QTest::newRow("read all") << QStringLiteral("hepsiniOku");
        QTest::newRow("delete all") << QStringLiteral("hepsiniSil");
    }
    void refusalsAfterLogoutAreDropped()
    {
        QFETCH(QString, islem);
        QVERIFY(signIn(QStringLiteral("veli")));
        // Two unread notifications in different categories, so the actions on one item and on all
        // of them each have counts to change and to take back.
        json::array a{bildirim(3), bildirim(2, "odeme")};
        fake().on("GET", kList, R::ok(json::object{{"bildirimler", a}, {"has_more", false}, {"okunmamis_sayi", 2}}));
        QCoro::waitFor(c().ilkYukle());
        c().kategoriSayilari.assign({{QStringLiteral("duyuru"), 1}, {QStringLiteral("odeme"), 1}});
        // The delay leaves time to sign out between the request and its refusal.
        fake().on("POST", kOku, R::fail(QStringLiteral("Olmadı")).delayed(300));
        fake().on("POST", kSil, R::fail(QStringLiteral("Olmadı")).delayed(300));
        // A QCoro task starts running when it is called, so the request is already on its way here
        // although nothing waits for the result yet.
        QCoro::Task<bool> islemi = islem == QLatin1String("oku") ? c().oku(3)
            : islem == QLatin1String("sil")                      ? c().sil(3)
            : islem == QLatin1String("hepsiniOku")               ? c().hepsiniOku()
                                                                 : c().hepsiniSil();
        // The logout below must come after the request was sent. The search for "Oku" is
        // case-sensitive and finds only hepsiniOku, so "oku" is compared separately.
        QVERIFY(fake().waitForRequests(islem.contains(QLatin1String("Oku")) || islem == QLatin1String("oku") ? kOku : kSil, 1));
        // The logout as the session ends it: a new session number, then the state is emptied.
        ++ApiBase::logoutGeneration;
        QCoro::waitFor(LogoutHooks::run(LogoutHooks::Stage::SessionControllers, QStringLiteral("veli")));
        // The action still reports failure to its caller; what it must not do is undo its changes
        // in the emptied state.
        QVERIFY(!QCoro::waitFor(std::move(islemi)));
        // The total was 2 and each category had 1 before the action, so restoring the old values
        // after the logout would show here.
        QCOMPARE(c().okunmamis.peek(), 0);
        QVERIFY(c().kategoriSayilari.peek().isEmpty());
        QVERIFY(c().bildirimler.peekItems().isEmpty());
    }

    void markingReadLowersCountsOnce_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<qint64>("okunmamisOnce");
        QTest::addColumn<int>("istek");
        QTest::addColumn<qint64>("okunmamisSonra");
        QTest::addColumn<qint64>("kategoriSonra");   // "duyuru"; -1: no entry
        // Id 3 is unread: one request, the total goes from 2 to 1 and the category from 1 to 0.
        // The entry stays in the map with the value 0.
        QTest::newRow("unread") << qint64(3) << qint64(2) << 1 << qint64(1) << qint64(0);
        // For an item already read, and for an id that is not in the list, nothing is sent and no
        // count moves, yet the call still returns true.
        QTest::newRow("already read") << qint64(2) << qint64(2) << 0 << qint64(2) << qint64(1);
        QTest::newRow("not in the list") << qint64(99) << qint64(2) << 0 << qint64(2) << qint64(1);
        // The total stops at 0 and does not become -1, while the category is still lowered from 1
        // to 0.
        QTest::newRow("total already 0") << qint64(3) << qint64(0) << 1 << qint64(0) << qint64(0);
    }
    void markingReadLowersCountsOnce()
    {
        QFETCH(qint64, id);
        QFETCH(qint64, okunmamisOnce);
        QFETCH(int, istek);
        QFETCH(qint64, okunmamisSonra);
        QFETCH(qint64, kategoriSonra);
        QVERIFY(signIn(QStringLiteral("veli")));
        json::array a{bildirim(3), bildirim(2, "duyuru", true)};
        fake().on("GET", kList, R::ok(json::object{{"bildirimler", a}, {"has_more", false}, {"okunmamis_sayi", 1}}));
        QCoro::waitFor(c().ilkYukle());
        // Set after the load, because the first page has just put the total to 1.
        c().okunmamis = okunmamisOnce;
        c().kategoriSayilari.assign({{QStringLiteral("duyuru"), 1}});
        fake().on("POST", kOku, R::ok());
        QVERIFY(QCoro::waitFor(c().oku(id)));
        QCOMPARE(requests(kOku).size(), istek);
        if (istek)
            QCOMPARE(requests(kOku)[0].jsonObject(), (json::object{{"id", id}}));
        QCOMPARE(c().okunmamis.peek(), okunmamisSonra);
        // The default of -1 tells a missing entry apart from one that has reached 0.
        QCOMPARE(c().kategoriSayilari.peek().value(QStringLiteral("duyuru"), -1), kategoriSonra);
        // The first item is id 3, which becomes read exactly in the rows that send a request.
        QVERIFY(c().bildirimler.peekItems()[0].okundu() == (istek == 1));
    }

    // A refused read or delete is not left looking like a success.
    void refusedChangesAreTakenBack_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::newRow("read one") << QStringLiteral("oku");
        QTest::newRow("delete one") << QStringLiteral("sil");
        QTest::newRow("read all") << QStringLiteral("hepsiniOku");
        QTest::newRow("delete all") << QStringLiteral("hepsiniSil");
    }
    void refusedChangesAreTakenBack()
    {
        QFETCH(QString, islem);
        QVERIFY(signIn(QStringLiteral("veli")));
        json::array a{bildirim(3), bildirim(2, "odeme")};
        fake().on("GET", kList, R::ok(json::object{{"bildirimler", a}, {"has_more", true}, {"okunmamis_sayi", 2}}));
        QCoro::waitFor(c().ilkYukle());
        c().kategoriSayilari.assign({{QStringLiteral("duyuru"), 1}, {QStringLiteral("odeme"), 1}});
        // Reading is refused with a message and deleting with a bare 500, so both forms of failure
        // have to lead to the same rollback.
        fake().on("POST", kOku, R::fail(QStringLiteral("Olmadı")));
        fake().on("POST", kSil, R::json(500, QByteArray("{}")));
        // Starts as true, so a row whose name matches none of the lines below fails instead of
        // passing unnoticed.
        bool ok = true;
        if (islem == QLatin1String("oku")) ok = QCoro::waitFor(c().oku(3));
        if (islem == QLatin1String("sil")) ok = QCoro::waitFor(c().sil(3));
        if (islem == QLatin1String("hepsiniOku")) ok = QCoro::waitFor(c().hepsiniOku());
        if (islem == QLatin1String("hepsiniSil")) ok = QCoro::waitFor(c().hepsiniSil());
        QVERIFY(!ok);
        // A refused delete must put the item back in its old place, so 3 stands before 2 again.
        QCOMPARE(ids(c()), (QList<qint64>{3, 2}));
        QVERIFY(!c().bildirimler.peekItems()[0].okundu());
        QVERIFY(!c().bildirimler.peekItems()[1].okundu());
        // The total and both category counts return to the values set before the call, also after
        // the actions on all items.
        QCOMPARE(c().okunmamis.peek(), 2);
        QCOMPARE(c().kategoriSayilari.peek().value(QStringLiteral("duyuru")), 1);
        QCOMPARE(c().kategoriSayilari.peek().value(QStringLiteral("odeme")), 1);
    }

    // Marking all read or deleting all a second time while the first runs sends nothing more.
    void allAtOnceRunsOnce_data()
    {
        QTest::addColumn<bool>("silme");
        QTest::newRow("read all") << false;
        QTest::newRow("delete all") << true;
    }
    void allAtOnceRunsOnce()
    {
        QFETCH(bool, silme);
        QVERIFY(signIn(QStringLiteral("veli")));
        fake().on("GET", kList, R::ok(sayfa(4, 2, false, 2)));
        QCoro::waitFor(c().ilkYukle());
        // The delay keeps the first call running while the second one is made.
        fake().on("POST", kOku, R::ok().delayed(200));
        fake().on("POST", kSil, R::ok().delayed(200));
        // Already started but not waited for. Waiting here would let it finish, and the second
        // call would then be a new, valid one.
        QCoro::Task<bool> ilk = silme ? c().hepsiniSil() : c().hepsiniOku();
        // The second call gives false at once and does not share the result of the first, which
        // still ends with true below.
        QVERIFY(!QCoro::waitFor(silme ? c().hepsiniSil() : c().hepsiniOku()));
        QVERIFY(QCoro::waitFor(std::move(ilk)));
        QCOMPARE(requests(silme ? kSil : kOku).size(), 1);
        // The busy mark must be released at the end, otherwise the action could not be used again.
        QVERIFY(!(silme ? c().hepsiniSilme : c().hepsiniOkuma).peekBusy());
    }

    void acceptedDeletesAndReads()
    {
        QVERIFY(signIn(QStringLiteral("veli")));
        // Id 3 is unread in "duyuru", 2 is read and 1 is unread in "odeme", which makes the total
        // of 2. The steps below build on each other, so their order matters.
        json::array a{bildirim(3), bildirim(2, "odeme", true), bildirim(1, "odeme")};
        fake().on("GET", kList, R::ok(json::object{{"bildirimler", a}, {"has_more", true}, {"okunmamis_sayi", 2}}));
        QCoro::waitFor(c().ilkYukle());
        c().kategoriSayilari.assign({{QStringLiteral("duyuru"), 1}, {QStringLiteral("odeme"), 1}});
        fake().on("POST", kOku, R::ok());
        fake().on("POST", kSil, R::ok());
        // Deleting an unread one lowers the total but not its category; a read one changes nothing.
        QVERIFY(QCoro::waitFor(c().sil(3)));
        QCOMPARE(c().okunmamis.peek(), 1);
        QCOMPARE(c().kategoriSayilari.peek().value(QStringLiteral("duyuru")), 1);
        QVERIFY(QCoro::waitFor(c().sil(2)));
        // Id 2 was already read, so removing it leaves the total at 1; only the unread id 1
        // remains.
        QCOMPARE(c().okunmamis.peek(), 1);
        QVERIFY(QCoro::waitFor(c().hepsiniOku()));
        QCOMPARE(c().okunmamis.peek(), 0);
        // Marking all as read empties the category map, whereas reading a single item leaves its
        // entry at 0.
        QVERIFY(c().kategoriSayilari.peek().isEmpty());
        QVERIFY(c().bildirimler.peekItems()[0].okundu());
        // The actions on all items send only {"tumu": true} and no ids, so the server also covers
        // pages that were not loaded.
        QCOMPARE(requests(kOku).last().jsonObject(), (json::object{{"tumu", true}}));
        QVERIFY(QCoro::waitFor(c().hepsiniSil()));
        QVERIFY(c().bildirimler.peekItems().isEmpty());
        QVERIFY(c().bildirimler.hasMore());   // kept as it was
        QCOMPARE(requests(kSil).last().jsonObject(), (json::object{{"tumu", true}}));
    }

    void preferences_data()
    {
        QTest::addColumn<std::optional<bool>>("push");
        QTest::addColumn<std::optional<bool>>("inApp");
        QTest::addColumn<bool>("kabul");
        QTest::addColumn<QString>("govde");
        QTest::addColumn<QString>("sonra");   // push,inApp,email after the call
        // Only the values that were given go into the body. The result "0,1,0" has push switched
        // off and the other two at their defaults, in-app on and e-mail off.
        QTest::newRow("push off") << std::optional<bool>(false) << std::optional<bool>() << true
                                  << QStringLiteral(R"({"kategori":"mesaj","push":false})") << QStringLiteral("0,1,0");
        // With neither value given the request is still sent, with the category alone, and the
        // preference reads as the default.
        QTest::newRow("neither given") << std::optional<bool>() << std::optional<bool>() << true
                                       << QStringLiteral(R"({"kategori":"mesaj"})") << QStringLiteral("1,1,0");
        // In-app off is sent and refused, so the result must be "1,1,0" again and not "1,0,0".
        QTest::newRow("refused restores the default") << std::optional<bool>() << std::optional<bool>(false) << false
                                                       << QStringLiteral(R"({"kategori":"mesaj","inapp":false})")
                                                       << QStringLiteral("1,1,0");
    }
    void preferences()
    {
        QFETCH(std::optional<bool>, push);
        QFETCH(std::optional<bool>, inApp);
        QFETCH(bool, kabul);
        QFETCH(QString, govde);
        QFETCH(QString, sonra);
        QVERIFY(signIn(QStringLiteral("veli")));
        fake().on("POST", QStringLiteral("bildirim/tercih_set"), kabul ? R::ok() : R::fail(QStringLiteral("Hayır")));
        // The return value follows the server's answer, so it equals kabul in each row.
        QCOMPARE(QCoro::waitFor(c().tercihGuncelle(BildirimKategori::mesaj, push, inApp)), kabul);
        // Compares the raw text, so the order of the keys counts as well as their values.
        QCOMPARE(QString::fromUtf8(requests(QStringLiteral("bildirim/tercih_set"))[0].body), govde);
        // A category without an entry gives a default-built preference here, so a removed entry
        // and a restored default read the same.
        const BildirimTercih t = c().tercihler.peek().value(QStringLiteral("mesaj"));
        QCOMPARE(QStringLiteral("%1,%2,%3").arg(int(t.push())).arg(int(t.inApp())).arg(int(t.email())), sonra);
    }

    void logoutEmptiesEverything()
    {
        QVERIFY(signIn(QStringLiteral("veli")));
        fake().on("GET", kList, R::ok(sayfa(4, 2, false, 2)));
        // A category is chosen so that its reset can be seen below. The items sent are of
        // "duyuru", and the list takes them as the server sends them without filtering.
        QCoro::waitFor(c().kategoriDegistir(BildirimKategori::odeme));
        QVERIFY(!c().bildirimler.peekItems().isEmpty());
        // Runs just the hook stage in which the session's controllers empty their state, which is
        // enough to reset the list, the choice and the total.
        QCoro::waitFor(LogoutHooks::run(LogoutHooks::Stage::SessionControllers, QStringLiteral("veli")));
        QVERIFY(c().bildirimler.peekItems().isEmpty());
        QVERIFY(!c().seciliKategori.peek().has_value());
        // The loaded page had set this to false. It goes back to true, so the next user's list is
        // not taken as complete before it is loaded.
        QVERIFY(c().bildirimler.hasMore());
        QCOMPARE(c().okunmamis.peek(), 0);
    }
};


// The .moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_BildirimController)
#include "tst_bildirim_controller.moc"
