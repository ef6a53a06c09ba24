// The teacher's class feed against the fake backend: the class of the class strip, late pages
// of a class left behind, and a post made in the composer showing at once.
#include "support/page_fixture.h"

#include "app/modules/ogretmen/controllers/ogretmen_akis_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/services/cache_service.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

// The tests append a query such as "?sinif_id=3" to this path to give each class its own reply,
// and use the bare path to count requests.
const QString kList = QStringLiteral("akis/list");

// Builds one page of the feed with the posts in the order of the ids given. All share one creation
// time, so only that order tells them apart, and more becomes the has_more flag.
json::object sayfa(std::initializer_list<int> ids, bool more = false)
{
    json::array a;
    for (int id : ids)
        a.push_back(json::object{{"id", id}, {"tip", "metin"}, {"metin", "x"}, {"created_at", "2026-12-17 10:00:00"},
                                 {"medya", json::array{}}, {"begeni_sayisi", 0}, {"yorum_sayisi", 0}});
    return json::object{{"akis", std::move(a)}, {"has_more", more}};
}

// Reduces the feed to its ids, so one comparison checks which posts are shown, their order and
// that none is extra.
QList<qint64> ids(const OgretmenAkisController &c)
{
    QList<qint64> out;
    for (const AkisModel &p : c.akis.peekItems())
        out << p.id();
    return out;
}

} // namespace

class tst_OgretmenAkis : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }

    // Creates and registers the controller. The first load then follows without a call to yukle,
    // so a test must register its replies before calling this.
    std::shared_ptr<OgretmenAkisController> baslat()
    {
        auto c = std::make_shared<OgretmenAkisController>();
        Di::put(c);
        return c;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        // Two classes are needed to switch between. The tests expect class 1 at the start without
        // choosing it, and move to class 3 with sec(3).
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}},
                                                              json::object{{"id", 3}, {"ad", "Yıldızlar"}}}}}));
    }

    void followsTheChosenClass()
    {
        // Post 99 belongs to neither class. A feed filled from this reply would fail the
        // comparisons below.
        fake().on("GET", kList, R::ok(sayfa({99})));
        fake().on("GET", kList + QStringLiteral("?sinif_id=1"), R::ok(sayfa({12, 11})));
        fake().on("GET", kList + QStringLiteral("?sinif_id=3"), R::ok(sayfa({30})));
        auto c = baslat();
        QTRY_COMPARE(ids(*c), (QList<qint64>{12, 11}));
        // The class is part of the key, so the cached first page of class 1 cannot be taken for
        // that of class 3.
        QCOMPARE(c->_cacheKey(), QStringLiteral("akis:ogretmen:sinif=1:p1"));
        OgretmenSinifSecimController::shared().sec(3);
        QTRY_COMPARE(ids(*c), (QList<qint64>{30}));
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("sinif_id")), QStringLiteral("3"));
    }

    // The first page of a class that was left while it loaded never shows under the new class.
    void aPageOfAClassLeftBehindIsDropped()
    {
        // The bare path is as slow as class 1, so the first request is still open at the switch
        // whichever of the two it matches. Class 3 answers without delay and overtakes it.
        fake().on("GET", kList, R::ok(sayfa({99})).delayed(400));
        fake().on("GET", kList + QStringLiteral("?sinif_id=1"), R::ok(sayfa({12, 11})).delayed(400));
        fake().on("GET", kList + QStringLiteral("?sinif_id=3"), R::ok(sayfa({30})));
        auto c = baslat();
        // The request must have gone out before the class changes, otherwise there would be no
        // late page to drop.
        QTRY_VERIFY(requests(kList).size() >= 1);
        OgretmenSinifSecimController::shared().sec(3);
        QTRY_COMPARE(ids(*c), (QList<qint64>{30}));
        // 700 ms outlasts the 400 ms delay. The second comparison therefore runs after the late
        // answer was due, while the first could pass merely because it had not come yet.
        QTest::qWait(700);
        QCOMPARE(ids(*c), (QList<qint64>{30}));
    }

    // A next page asked for one class lands only while that class is still chosen.
    void aNextPageOfAnotherClassIsDropped()
    {
        fake().on("GET", kList + QStringLiteral("?sinif_id=1"), R::ok(sayfa({12, 11}, true)));
        // The next page is asked for with the last id shown: after 12 and 11 the query carries
        // once=11, and the answer holds 10 and 9.
        fake().on("GET", kList + QStringLiteral("?sinif_id=1&once=11"), R::ok(sayfa({10, 9})).delayed(400));
        fake().on("GET", kList + QStringLiteral("?sinif_id=3"), R::ok(sayfa({30})));
        auto c = baslat();
        QTRY_COMPARE(ids(*c), (QList<qint64>{12, 11}));
        // Spawned instead of waited for, because the class has to change while this request is
        // still open.
        c->spawn(c->dahaFazlaYukle());
        QTRY_VERIFY(c->akis.loadingMore());
        OgretmenSinifSecimController::shared().sec(3);
        QTRY_COMPARE(ids(*c), (QList<qint64>{30}));
        // The loading flag must also fall when the page is thrown away. If the page were appended
        // after all, the feed would read 30, 10, 9.
        QTRY_VERIFY(!c->akis.loadingMore());
        QCOMPARE(ids(*c), (QList<qint64>{30}));
    }

    // After a post the first page is asked for again even within its two minutes.
    void aForcedLoadAsksAgainWithinTheCacheLifetime()
    {
        fake().on("GET", kList + QStringLiteral("?sinif_id=1"), R::ok(sayfa({12})));
        auto c = baslat();
        QTRY_COMPARE(ids(*c), (QList<qint64>{12}));
        // The count so far is kept as the base, so the checks below measure only what each yukle
        // call adds.
        const int once = int(requests(kList).size());
        QCoro::waitFor(c->yukle());
        QCOMPARE(int(requests(kList).size()), once);
        // The new reply holds post 13, so the feed itself also shows whether the forced load used
        // the fresh answer or the cached page with 12 alone.
        fake().on("GET", kList + QStringLiteral("?sinif_id=1"), R::ok(sayfa({13, 12})));
        QCoro::waitFor(c->yukle(true));
        QCOMPARE(int(requests(kList).size()), once + 1);
        QCOMPARE(ids(*c), (QList<qint64>{13, 12}));
    }

    void aFailedFirstPageIsAnErrorNotAnEmptyFeed()
    {
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"), 500));
        // This is the one feed test that builds a shell, as it also looks for the toast with the
        // server's message.
        Shell shell;
        auto c = baslat();
        QTRY_COMPARE(c->akis.first.peekPhase(), LoadPhase::error);
        QVERIFY(toastShows(QStringLiteral("Sunucu hatası")));
    }
};

QTEST_MAIN(tst_OgretmenAkis)
#include "tst_ogretmen_akis.moc"
