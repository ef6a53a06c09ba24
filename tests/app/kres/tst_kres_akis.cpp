// The nursery's feed page in the real window against the fake backend: the first page and its
// two-minute cache, the next pages, failures, and the comments panel with its answer field.
#include "support/page_fixture.h"

#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/modules/kres/controllers/kres_akis_controller.h"
#include "app/modules/kres/views/kres_akis_view.h"
#include "app/modules/ortak/widgets/akis_feed.h"
#include "app/modules/ortak/widgets/akis_yorum_paneli.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/overlay/snack_host.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QLineEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// Runs the nursery feed in a real application window and compares three things: the posts its
// controller holds, what the widgets show and which requests the fake backend received. open()
// pushes the route, and the controller found through Di then asks for the first page; later pages
// are asked for with once, the id of the last post held. The comments tests build on a loaded
// feed, since the panel is opened for one of its posts. A reply registered again for the same
// request replaces the earlier one, which several tests use to change the backend's answer midway.
const QString kList = QStringLiteral("akis/list");
const QString kYorumlar = QStringLiteral("akis/yorum_list");
const QString kYorumEkle = QStringLiteral("akis/yorum_ekle");

// Builds a complete post as the list endpoint returns it. The default of 3 likes is what the
// comments panel test later expects as "3 beğeni"; posts differ by their id and the text made from
// it.
json::object post(int id, int begeni = 3)
{
    return json::object{{"id", id},
                        {"kres_id", 1},
                        {"paylasan_id", 3},
                        {"tip", "metin"},
                        {"metin", ("Paylaşım " + std::to_string(id)).c_str()},
                        {"created_at", "2026-12-17 10:00:00"},
                        {"paylasan_ad", "Elif"},
                        {"paylasan_soyad", "Kaya"},
                        {"paylasan_role", "ogretmen"},
                        {"medya", json::array{}},
                        {"begeni_sayisi", begeni},
                        {"yorum_sayisi", 0},
                        {"begendim", false}};
}

// Posts from `first` down to first - n + 1, newest first.
json::object page(int first, int n, json::value hasMore)
{
    json::array a;
    // The ids count down: first 12 with n 3 gives 12, 11 and 10. The last id of a page is
    // therefore first - n + 1, the value the following request carries as once.
    for (int i = 0; i < n; ++i) a.push_back(post(first - i));
    return json::object{{"akis", std::move(a)}, {"has_more", std::move(hasMore)}};
}

// Keeps the order of the list, so a comparison checks the sequence as well as which posts are
// there.
QList<qint64> ids(const KresAkisController &c)
{
    QList<qint64> out;
    for (const AkisModel &p : c.akis.peekItems()) out << p.id();
    return out;
}

} // namespace

class tst_KresAkis : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;

    FakeBackend &fake() { return FakeBackend::shared(); }
    // The controller is looked up on each call because closing the page releases it; a reference
    // kept across that would dangle. The page has to be open when this is used.
    KresAkisController &c() { return Di::find<KresAkisController>(); }

    // The window gets its size before the page opens, so the page is built for the width under
    // test. The result is null when the route shows some other page.
    KresAkisView *open(QSize size = {1280, 800})
    {
        m_app->window->resize(size);
        return qobject_cast<KresAkisView *>(m_app->openAs(QStringLiteral("kres"), AppRoutes::kresAkis, {}, {.push = true}));
    }

    // The post must already be in the controller's list: for an unknown id nothing is opened and
    // null comes back after the full wait.
    AkisYorumPaneli *openComments(KresAkisView *v, int postId)
    {
        for (const AkisModel &p : c().akis.peekItems())
            if (p.id() == postId) KresAkisView::yorumlariAc(v, p);
        AkisYorumPaneli *panel = nullptr;
        // Polls up to 200 times at 10 ms, about two seconds, until a panel exists and its first
        // load has ended. The panel is looked up on every turn, so no pointer to a closed one is
        // kept.
        for (int i = 0; i < 200 && !(panel && !panel->isLoading()); ++i) {
            QTest::qWait(10);
            panel = m_app->window->findChild<AkisYorumPaneli *>();
        }
        return panel && !panel->isLoading() ? panel : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        // The fixture is reset before the window is created, so the new window does not start on
        // what an earlier test left behind.
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    void firstPageOfTheWholeInstitution_data()
    {
        QTest::addColumn<QSize>("size");
        // 500 lies below the 600 limit checked at the end of the test and must give the mobile
        // frame; 900 and 1400 lie above it and must not.
        QTest::newRow("narrow") << QSize(500, 800);
        QTest::newRow("tablet") << QSize(900, 800);
        QTest::newRow("desktop") << QSize(1400, 900);
    }
    void firstPageOfTheWholeInstitution()
    {
        QFETCH(QSize, size);
        fake().on("GET", kList, R::ok(page(12, 3, false)));
        auto *v = open(size);
        QVERIFY(v);
        QCOMPARE(m_app->route(), AppRoutes::kresAkis);
        // The feed widget does not exist before posts are there, so the condition tests the
        // pointer before asking for its posts.
        QTRY_VERIFY(v->feed() && v->feed()->shownPosts().size() == 3);
        QCOMPARE(v->feed()->mode(), AkisFeed::Mode::list);
        const auto r = requests(kList);
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].queryValue(QStringLiteral("limit")), QStringLiteral("30"));
        QCOMPARE(r[0].queryValue(QStringLiteral("offset")), QStringLiteral("0"));
        const QStringList keys = r[0].queryKeys();
        // once belongs to the later pages, and the other two keys must be absent altogether, not
        // merely empty.
        for (const char *absent : {"once", "cocuk_id", "sinif_id"})
            QVERIFY(!keys.contains(QString::fromLatin1(absent)));
        QVERIFY(!v->appBar() || v->isMobileFrame() == (size.width() < 600));
    }

    void freshCacheShowsAtOnceWithoutAsking()
    {
        fake().on("GET", kList, R::ok(page(12, 3, false)));
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(c().akis.peekItems().size(), 3);
        // Closing the page releases its controller; opening it again finds the cached page.
        m_app->navigator->back();
        m_app->settle();
        // Proves that the old controller is gone, so the posts seen after reopening come from the
        // cache and not from an object that stayed alive.
        QVERIFY(!Di::isRegistered<KresAkisController>());
        m_app->push(AppRoutes::kresAkis);
        v = qobject_cast<KresAkisView *>(m_app->page());
        QVERIFY(v);
        // A plain comparison without waiting: cached posts must be in the list as soon as the page
        // is open.
        QCOMPARE(ids(c()), (QList<qint64>{12, 11, 10}));
        settle();
        QCOMPARE(requests(kList).size(), 1);
        // A pull within two minutes asks nothing either; a forced load does.
        QCoro::waitFor(c().yukle());
        QCOMPARE(requests(kList).size(), 1);
        // The argument true skips the age check of the cache, so the same call that asked nothing
        // a moment ago now sends a request.
        QCoro::waitFor(c().yukle(true));
        QCOMPARE(requests(kList).size(), 2);
    }

    void refreshShrinksBackToTheFirstPage()
    {
        // Three pages of 30 follow each other: 90 to 61, then once=61 gives 60 to 31, then once=31
        // gives 30 to 1. The test relies on a reply registered with a query being chosen before
        // the one for the bare path.
        fake().on("GET", kList, R::ok(page(90, 30, true)));
        fake().on("GET", kList + QStringLiteral("?once=61"), R::ok(page(60, 30, true)));
        fake().on("GET", kList + QStringLiteral("?once=31"), R::ok(page(30, 30, false)));
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(c().akis.peekItems().size(), 30);
        // Each call is awaited before the next, because the second takes its once value from the
        // last post the first one added.
        QCoro::waitFor(c().dahaFazlaYukle());
        QCoro::waitFor(c().dahaFazlaYukle());
        QCOMPARE(c().akis.peekItems().size(), 90);
        QVERIFY(!c().akis.hasMore());
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("once")), QStringLiteral("31"));
        // No more pages: nothing is asked.
        QCoro::waitFor(c().dahaFazlaYukle());
        QCOMPARE(requests(kList).size(), 3);

        v->feed()->refresh();
        // A refresh replaces the list instead of merging into it: 90 posts become the 30 of the
        // first page, and hasMore() is true again because that page's reply says so.
        QTRY_COMPARE(c().akis.peekItems().size(), 30);
        QCOMPARE(ids(c()).first(), qint64(90));
        QVERIFY(c().akis.hasMore());
    }

    void onlyTheBooleanTrueMeansMore_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("more");
        QTest::addColumn<int>("posts");
        QTest::newRow("true") << QByteArray(R"({"akis":[{"id":5}],"has_more":true})") << true << 1;
        // A number 1 or the text "true" must not count as more pages, even though loose conversion
        // would accept both.
        QTest::newRow("1") << QByteArray(R"({"akis":[{"id":5}],"has_more":1})") << false << 1;
        QTest::newRow("text") << QByteArray(R"({"akis":[{"id":5}],"has_more":"true"})") << false << 1;
        // A reply without the list counts as an empty feed, not as a failure, while its has_more
        // is still read.
        QTest::newRow("no list") << QByteArray(R"({"has_more":true})") << true << 0;
        // The 3 and the null are skipped and the object between them is kept, which leaves one
        // post. The missing has_more counts as false.
        QTest::newRow("entries that are not objects") << QByteArray(R"({"akis":[3,{"id":5},null]})") << false << 1;
    }
    void onlyTheBooleanTrueMeansMore()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, more);
        QFETCH(int, posts);
        // The body is put together as raw text so that each row's data reaches the parser exactly
        // as written.
        fake().on("GET", kList, 200, QByteArray(R"({"success":true,"data":)") + data + "}");
        auto *v = open();
        QVERIFY(v);
        QTRY_VERIFY(c().akis.first.peekPhase() != LoadPhase::loading);
        QCOMPARE(c().akis.peekItems().size(), posts);
        QCOMPARE(c().akis.hasMore(), more);
        if (posts == 0) {
            QTRY_COMPARE(v->feed()->mode(), AkisFeed::Mode::empty);
            // No posts to follow: nothing more is asked.
            QCoro::waitFor(c().dahaFazlaYukle());
            QCOMPARE(requests(kList).size(), 1);
        }
    }

    void failedFirstPageIsAnErrorWithRetry()
    {
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *v = open();
        QVERIFY(v);
        QTRY_VERIFY(v->findChild<QWidget *>(QStringLiteral("akisHata")));
        // Toast texts are compared as title and message joined by "|". A first load that fails has
        // nothing to show, so an error area stands in place of the feed.
        QVERIFY(toastShows(QStringLiteral("Hata|Sunucu hatası")));
        QVERIFY(!v->feed());
        fake().clear();
        fake().on("GET", kList, R::ok(page(3, 3, false)));
        QVERIFY(click(v, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(v->feed() && v->feed()->shownPosts().size() == 3);
    }

    void failedRefreshOverCachedPostsIsSilent()
    {
        fake().on("GET", kList, R::ok(page(3, 3, false)));
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(c().akis.peekItems().size(), 3);
        // Clears toasts left from opening the page, so that the last check sees just what the
        // refresh caused.
        SnackHost::closeAll();
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"), 500));
        // The load has to be forced: within two minutes of the first one a plain yukle() would
        // answer from the cache and the failing reply would not be reached.
        QCoro::waitFor(c().yukle(true));
        QCOMPARE(c().akis.peekItems().size(), 3);
        QVERIFY(v->feed());
        QVERIFY(toastTexts().isEmpty());
    }

    void failedNextPageChangesNothing()
    {
        // 30 posts from 40 end at id 11, which is why the failing reply is registered for once=11.
        fake().on("GET", kList, R::ok(page(40, 30, true)));
        fake().on("GET", kList + QStringLiteral("?once=11"), R::fail(QStringLiteral("x"), 500));
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(c().akis.peekItems().size(), 30);
        QCoro::waitFor(c().dahaFazlaYukle());
        QCOMPARE(c().akis.peekItems().size(), 30);
        // hasMore() must stay true and the loading flag must be cleared, otherwise the same page
        // could not be asked for again after the failure.
        QVERIFY(c().akis.hasMore());
        QVERIFY(!c().akis.loadingMore());
        QVERIFY(toastTexts().isEmpty());
        // The list end says so and offers the same page again.
        QTRY_VERIFY(!v->feed()->moreErrorShown().isEmpty());
        // Takes the place of the failing reply for the same request; the retry then adds posts 10
        // to 1 to the 30 held, which makes 40.
        fake().on("GET", kList + QStringLiteral("?once=11"), R::ok(page(10, 10, false)));
        QVERIFY(click(v, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(c().akis.peekItems().size(), 40);
        QTRY_COMPARE(v->feed()->moreErrorShown(), QString());
    }

    // A next page asked for the list before a refresh never lands on the refreshed list.
    void nextPageOfAReplacedListIsDropped()
    {
        fake().on("GET", kList, R::ok(page(40, 30, true)));
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(c().akis.peekItems().size(), 30);
        // The delay keeps this page on its way while the refresh below starts and finishes.
        fake().on("GET", kList + QStringLiteral("?once=11"), R::ok(page(10, 10, false)).delayed(300));
        // A QCoro task starts running when it is called, so the request is already under way on
        // the next line. The task is kept so that its end can be awaited later.
        QCoro::Task<> sonraki = c().dahaFazlaYukle();
        QVERIFY(c().akis.loadingMore());
        fake().on("GET", kList, R::ok(page(45, 30, true)));
        QCoro::waitFor(c().yukle(true));
        // Waits until the late page has arrived and been dealt with; checking earlier would pass
        // simply because it had not come yet. Had it been added, the list would hold 40 posts
        // instead of the refreshed 30.
        QCoro::waitFor(std::move(sonraki));
        QCOMPARE(c().akis.peekItems().size(), 30);
        QCOMPARE(ids(c()).first(), qint64(45));
        QVERIFY(!c().akis.loadingMore());
    }

    // ---- Comments ------------------------------------------------------------------------------

    void commentsPanel_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("writers");
        QTest::addColumn<QStringList>("badges");
        QTest::addColumn<bool>("emptyText");
        QTest::addColumn<QString>("error");   // the failure shown with "Tekrar dene"
        QTest::newRow("none") << QByteArray(R"({"success":true,"data":{"yorumlar":[]}})") << QStringList() << QStringList()
                              << true << QString();
        // The status is 200 here, so the failure is told by success being false, and the message
        // from the body is what the panel must show.
        QTest::newRow("failed") << QByteArray(R"({"success":false,"message":"Sunucu meşgul"})") << QStringList()
                                << QStringList() << false << QStringLiteral("Sunucu meşgul");
        // An object where a list is expected is treated as no comments, not as an error.
        QTest::newRow("not a list") << QByteArray(R"({"success":true,"data":{"yorumlar":{}}})") << QStringList()
                                    << QStringList() << true << QString();
        // The third writer has no name, so the role's label "Veli" takes its place. That role gets
        // no badge, which is why three writers go with two badges.
        QTest::newRow("roles") << QByteArray(R"({"success":true,"data":{"yorumlar":[
            {"ad":"Selin","soyad":"Yıldırım","kullanici_rol":"kres","yorum":"Teşekkürler"},
            {"ad":"Elif","soyad":"Kaya","kullanici_rol":"ogretmen","yorum":"Evet"},
            {"ad":"","soyad":"","kullanici_rol":"veli","yorum":"Harika"}]}})")
                               << QStringList{"Selin Yıldırım", "Elif Kaya", "Veli"} << QStringList{"Kreş", "Öğretmen"}
                               << false << QString();
    }
    void commentsPanel()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, writers);
        QFETCH(QStringList, badges);
        QFETCH(bool, emptyText);
        QFETCH(QString, error);
        fake().on("GET", kList, R::ok(page(7, 2, false)));
        fake().on("GET", kYorumlar, 200, answer);
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(c().akis.peekItems().size(), 2);
        // The feed holds posts 7 and 6. Opening the second one shows that the request carries the
        // chosen post's id and not simply the first.
        AkisYorumPaneli *panel = openComments(v, 6);
        QVERIFY(panel);
        QCOMPARE(requests(kYorumlar).size(), 1);
        QCOMPARE(requests(kYorumlar)[0].queryValue(QStringLiteral("akis_id")), QStringLiteral("6"));
        m_app->settle();
        QVERIFY(showsText(panel, QStringLiteral("3 beğeni")));
        QCOMPARE(showsText(panel, QStringLiteral("Henüz yorum yok. İlk yanıtı siz yazın.")), emptyText);
        QStringList shownWriters;
        // Texts are collected in the order in which they are found and compared as a list, so a
        // comment out of place fails as well as a missing one.
        for (auto *t : panel->findChildren<AppText *>(QStringLiteral("yorumYazari"))) shownWriters << t->text();
        QCOMPARE(shownWriters, writers);
        QStringList shownBadges;
        for (auto *b : panel->findChildren<QWidget *>(QStringLiteral("yorumRozeti"))) shownBadges << b->accessibleName();
        QCOMPARE(shownBadges, badges);
        // Spaces in the row's name become underscores to suit a picture's file name.
        shot(m_app->window.get(), QStringLiteral("kres_akis_yorumlar_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        if (!writers.isEmpty()) {
            const auto avatars = panel->findChildren<QWidget *>(QStringLiteral("yorumAvatari"));
            // Without a name there is no initial, so the last avatar falls back to "?"; the first
            // takes "S" from Selin.
            QCOMPARE(avatars.last()->property("harf").toString(), QStringLiteral("?"));
            QCOMPARE(avatars.first()->property("harf").toString(), QStringLiteral("S"));
        }
        QCOMPARE(showsText(panel, QStringLiteral("Yorumlar yüklenemedi")), !error.isEmpty());
        // The other rows end here, because what follows tests the retry that goes with a failed
        // load.
        if (error.isEmpty())
            return;
        QVERIFY(showsText(panel, error));
        // The retry asks again and shows what arrives.
        fake().on("GET", kYorumlar, R::ok(json::object{{"yorumlar", json::array{}}}));
        QVERIFY(click(panel, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(showsText(panel, QStringLiteral("Henüz yorum yok. İlk yanıtı siz yazın.")));
        QCOMPARE(requests(kYorumlar).size(), 2);
        QVERIFY(!showsText(panel, QStringLiteral("Yorumlar yüklenemedi")));
    }

    // The comments loaded again after an answer are never replaced by the slower answer of the
    // load that was running when the panel opened.
    void newerCommentsWin()
    {
        fake().on("GET", kList, R::ok(page(7, 2, false)));
        // The first load answers with an empty list after 600 ms; the next one answers at once
        // with a comment. The older request therefore finishes last, which is the order this test
        // needs.
        fake().on("GET", kYorumlar, R::ok(json::object{{"yorumlar", json::array{}}}).delayed(600)).times(1).then(
            R::ok(json::object{{"yorumlar", json::array{json::object{{"ad", "Selin"}, {"soyad", "Yıldırım"},
                                                                     {"kullanici_rol", "kres"}, {"yorum", "Teşekkürler"}}}}}));
        fake().on("POST", kYorumEkle, R::ok(json::object{}));
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(c().akis.peekItems().size(), 2);
        // openComments() would wait for the first load to end and so use up the delay, hence the
        // panel is opened directly.
        for (const AkisModel &p : c().akis.peekItems())
            if (p.id() == 7) KresAkisView::yorumlariAc(v, p);
        AkisYorumPaneli *panel = nullptr;
        QTRY_VERIFY((panel = m_app->window->findChild<AkisYorumPaneli *>()));
        // The first load must have been sent before the answer is, or there would be no older
        // request to overtake.
        QTRY_COMPARE(requests(kYorumlar).size(), 1);
        QVERIFY(typeText(panel, QStringLiteral("Yanıt"), QStringLiteral("Teşekkürler")));
        QVERIFY(click(panel, QStringLiteral("Gönder")));
        QTRY_COMPARE(requests(kYorumlar).size(), 2);
        QTRY_VERIFY(showsText(panel, QStringLiteral("Teşekkürler")));
        // The first load's empty answer arrives now and changes nothing.
        QVERIFY(fake().waitForRequests(kYorumlar, 2));
        // 800 ms is longer than the 600 ms delay, so the late reply has arrived before the panel
        // is checked again.
        QTest::qWait(800);
        QVERIFY(showsText(panel, QStringLiteral("Teşekkürler")));
        QVERIFY(!showsText(panel, QStringLiteral("Henüz yorum yok. İlk yanıtı siz yazın.")));
    }

    void sendingAnAnswer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<QString>("toast");
        // Text that trims to nothing is not sent and stays in the field as typed. The empty reply
        // means that no answer is registered for this row.
        QTest::newRow("only spaces") << "   " << QByteArray() << 0 << "   " << "";
        // Spaces at both ends are cut from what is sent, and an accepted answer empties the field.
        QTest::newRow("sent, trimmed") << "  Tamam, sagolun  " << QByteArray(R"({"success":true,"data":{}})") << 1 << ""
                                       << "";
        QTest::newRow("refused with a message") << "Merhaba" << QByteArray(R"({"success":false,"message":"Yetkisiz"})")
                                                << 1 << "Merhaba" << "Hata|Yetkisiz";
        // An empty message would leave the toast without text, so a general one is shown; the
        // typed answer stays, as in the row above.
        QTest::newRow("refused without one") << "Merhaba" << QByteArray(R"({"success":false,"message":""})") << 1
                                             << "Merhaba" << "Hata|Gönderilemedi";
    }
    void sendingAnAnswer()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, reply);
        QFETCH(int, sent);
        QFETCH(QString, fieldAfter);
        QFETCH(QString, toast);
        fake().on("GET", kList, R::ok(page(7, 2, false)));
        fake().on("GET", kYorumlar, R::ok(json::object{{"yorumlar", json::array{}}}));
        if (!reply.isEmpty()) fake().on("POST", kYorumEkle, 200, reply);
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(c().akis.peekItems().size(), 2);
        AkisYorumPaneli *panel = openComments(v, 7);
        QVERIFY(panel);
        QVERIFY(type(panel, QStringLiteral("Yanıt"), typed));
        // A double click sends once.
        click(panel, QStringLiteral("Gönder"));
        // Follows the first click without waiting, so it arrives while that send is still under
        // way. The results of both clicks are ignored, since the number of requests decides.
        click(panel, QStringLiteral("Gönder"));
        QTRY_VERIFY(!panel->isSending());
        m_app->settle();
        // Counted after sending has ended, so a second request set off by the double click would
        // show here.
        QCOMPARE(requests(kYorumEkle).size(), sent);
        if (sent) {
            const json::value body = requests(kYorumEkle)[0].json();
            QCOMPARE(body.at("akis_id").to_number<int>(), 7);
            QCOMPARE(QString::fromStdString(std::string(body.at("yorum").as_string())), typed.trimmed());
        }
        QCOMPARE(fieldText(panel, QStringLiteral("Yanıt")), fieldAfter);
        // A stored answer loads the comments again.
        QTRY_COMPARE(requests(kYorumlar).size(), fieldAfter.isEmpty() ? 2 : 1);
        QCOMPARE(toastTexts().contains(toast), !toast.isEmpty());
    }

    void closingThePanelDropsItsAnswers()
    {
        fake().on("GET", kList, R::ok(page(7, 2, false)));
        fake().on("GET", kYorumlar, R::ok(json::object{{"yorumlar", json::array{}}}));
        // The refusal comes 300 ms late, which leaves time to close the panel while the answer is
        // being sent.
        fake().on("POST", kYorumEkle, R::fail(QStringLiteral("Yetkisiz")).delayed(300));
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(c().akis.peekItems().size(), 2);
        // A QPointer turns null when its object is deleted, which is how the test notices that the
        // closed panel is really gone.
        QPointer<AkisYorumPaneli> panel = openComments(v, 7);
        QVERIFY(type(panel, QStringLiteral("Yanıt"), QStringLiteral("Merhaba")));
        // gonder() is called directly instead of through the button, because the returned task can
        // still be awaited after the panel has been deleted.
        QCoro::Task<> gonderme = panel->gonder();
        // The request must be out before the panel closes, otherwise the test would not cover a
        // reply that comes back to a deleted panel.
        QTRY_COMPARE(requests(kYorumEkle).size(), 1);
        AdaptiveModal::close(panel);
        QTRY_VERIFY(!panel);
        // The refusal arrives for a closed panel: no toast, nothing touched.
        QCoro::waitFor(std::move(gonderme));
        QVERIFY(toastTexts().isEmpty());
    }
};

// Creates the application object and runs the private slots as tests. The .moc file is included
// after the class because its Q_OBJECT sits in a .cpp file.
QTEST_MAIN(tst_KresAkis)
#include "tst_kres_akis.moc"
