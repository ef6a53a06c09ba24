// The teacher's arrival bell: each notice's card and actions, one request per status change,
// an id sent as text, and a list that an empty state or a second visit can bring up to date.
#include "support/page_fixture.h"

#include "app/core/ui/components/app_action_button.h"
#include "app/modules/ogretmen/controllers/ogretmen_kurum_zili_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/modules/ogretmen/views/ogretmen_kurum_zili_view.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("kurum_zili/list");
const QString kDurum = QStringLiteral("kurum_zili/durum_guncelle");

// The id is a json::value so that a row can carry it as a number or as text. extra is laid over
// the defaults: {"yon", "alma"} replaces "teslim", while a new key such as "durum" is added. The
// defaults hold neither "durum" nor "eta_dakika", so a plain row stands for a notice without them.
json::object bildirim(json::value id, json::object extra = {})
{
    json::object o{{"id", id}, {"yon", "teslim"}, {"cocuk_ad", "Ela"}, {"cocuk_soyad", "Yılmaz"},
                   {"veli_ad", "Murat"}, {"veli_soyad", "Yılmaz"}, {"created_at", "2026-12-18 08:05:00"}};
    for (auto &kv : extra) o[kv.key()] = kv.value();
    return o;
}

R kayitlar(json::array a) { return R::ok(json::object{{"kayitlar", std::move(a)}}); }

// Labels come in findChildren() order, so callers compare the order as well as the set.
// isVisibleTo(v) leaves out buttons hidden inside the page without depending on whether the window
// itself is showing.
QStringList dugmeler(const QWidget *v)
{
    QStringList out;
    for (auto *b : v->findChildren<AppActionButton *>())
        if (b->isVisibleTo(v)) out << b->label();
    return out;
}
} // namespace

class tst_OgretmenKurumZili : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }
    std::unique_ptr<Shell> m_shell;

    // Builds the page through the content-route table instead of constructing the view, so the
    // table's row is tested too. It returns null when the table builds nothing, and callers check
    // that first.
    QWidget *ac()
    {
        auto *v = OgretmenContentRoutes::build(AppRoutes::ogretmenKurumZili, {});
        if (!v) return nullptr;
        // setParent() hides a widget even if it was visible, so show() has to come after it. The
        // window becomes the page's owner, which is why tests may leave the page undeleted.
        v->setParent(m_shell->window.get());
        v->resize(900, 800);
        v->show();
        return v;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        m_shell = std::make_unique<Shell>(QSize(900, 800));
    }
    void cleanup()
    {
        // The shell goes first so that the pages in its window are gone before the controller is
        // removed. The controller can outlive its page, and one left registered would bring its
        // list into the next test; the check covers tests that ended before it was created.
        m_shell.reset();
        if (Di::isRegistered<OgretmenKurumZiliController>()) Di::remove<OgretmenKurumZiliController>();
    }

    void cardShowsItsFactsAndActions_data()
    {
        // Each row sets one key of the default notice; an empty key leaves the notice as it is.
        // The last two columns hold texts the card must show and texts it must not show.
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QStringList>("beklenenDugmeler");
        QTest::addColumn<QStringList>("gorunen");
        QTest::addColumn<QStringList>("gorunmeyen");
        const QStringList ikisi{QStringLiteral("Gördüm"), QStringLiteral("Tamamlandı")};
        QTest::newRow("no status is pending") << QString() << QString() << ikisi
                                              << QStringList{QStringLiteral("Teslim ediliyor"), QStringLiteral("Veli: Murat Yılmaz")}
                                              << QStringList{QStringLiteral("dk")};
        QTest::newRow("seen") << QStringLiteral("durum") << QStringLiteral("goruldu") << QStringList{QStringLiteral("Tamamlandı")}
                              << QStringList{} << QStringList{};
        QTest::newRow("done") << QStringLiteral("durum") << QStringLiteral("tamamlandi") << QStringList{}
                              << QStringList{QStringLiteral("✓ Tamamlandı")} << QStringList{};
        QTest::newRow("collecting") << QStringLiteral("yon") << QStringLiteral("alma") << ikisi
                                    << QStringList{QStringLiteral("Teslim almaya geliyor")} << QStringList{QStringLiteral("Teslim ediliyor")};
        // The minutes arrive as the JSON text "15", and "15 dk" stands in the column of texts that
        // must not appear: minutes written as text are not shown.
        QTest::newRow("minutes as text") << QStringLiteral("eta_dakika") << QStringLiteral("15") << ikisi
                                         << QStringList{} << QStringList{QStringLiteral("15 dk")};
    }
    void cardShowsItsFactsAndActions()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        QFETCH(QStringList, beklenenDugmeler);
        QFETCH(QStringList, gorunen);
        QFETCH(QStringList, gorunmeyen);
        json::object extra;
        if (!anahtar.isEmpty()) extra[anahtar.toStdString()] = deger.toStdString();
        fake().on("GET", kList, kayitlar(json::array{bildirim(3, extra)}));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        QVERIFY(showsText(v, QStringLiteral("Ela Yılmaz")));
        QCOMPARE(dugmeler(v), beklenenDugmeler);
        for (const QString &s : gorunen) QVERIFY2(showsText(v, s), qPrintable(s));
        for (const QString &s : gorunmeyen) QVERIFY2(!showsText(v, s), qPrintable(s));
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("limit")), QStringLiteral("50"));
    }

    void minutesAreWhole()
    {
        // 12.7 must give 12: the fraction is cut off, as rounding would show "13 dk".
        fake().on("GET", kList, kayitlar(json::array{bildirim(3, {{"eta_dakika", 12.7}})}));
        auto *v = ac();
        QVERIFY(v);
        QTRY_VERIFY(showsText(v, QStringLiteral("12 dk")));
    }

    // An id the backend wrote as text goes back as that number, never as 0; a second tap while
    // the first change runs sends nothing more; the reloaded list shows the new status.
    void statusChangeSendsTheIdOnce()
    {
        fake().on("GET", kList, kayitlar(json::array{bildirim("7")}));
        // The delay keeps the change running while the two further taps below arrive.
        fake().on("POST", kDurum, R::ok().delayed(300));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        // The list reply is replaced only after the first load and before the tap, so the new
        // status can reach the card only through a reload.
        fake().on("GET", kList, kayitlar(json::array{bildirim("7", {{"durum", "goruldu"}})}));
        QVERIFY(click(v, QStringLiteral("Gördüm")));
        // Taps while the first change runs: the buttons of this notice wait for it.
        click(v, QStringLiteral("Gördüm"));
        click(v, QStringLiteral("Tamamlandı"));
        QVERIFY(fake().waitForRequests(kDurum, 1));
        QTRY_COMPARE(dugmeler(v), QStringList{QStringLiteral("Tamamlandı")});
        // Counted after the reload has shown, so a second request sent by the extra taps would
        // have had time to be recorded.
        const auto r = requests(kDurum);
        QCOMPARE(r.size(), 1);
        // as_int64() accepts nothing but a JSON integer, so an id returned as the text "7" would
        // fail here.
        QCOMPARE(r.first().jsonObject().at("id").as_int64(), 7);
        QCOMPARE(QString::fromStdString(std::string(r.first().jsonObject().at("durum").as_string())), QStringLiteral("goruldu"));
    }

    void failedStatusChangeKeepsTheCard()
    {
        fake().on("GET", kList, kayitlar(json::array{bildirim(4)}));
        fake().on("POST", kDurum, R::fail(QStringLiteral("Yetkiniz yok"), 403));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        QVERIFY(click(v, QStringLiteral("Tamamlandı")));
        QTRY_VERIFY(toastShows(QStringLiteral("Yetkiniz yok")));
        // Still the first load's request only: a refused change does not reload the list.
        QCOMPARE(requests(kList).size(), 1);
        QTRY_COMPARE(dugmeler(v), (QStringList{QStringLiteral("Gördüm"), QStringLiteral("Tamamlandı")}));
        // The buttons take taps again once the refused change has ended.
        QTRY_VERIFY(byName(v, QStringLiteral("Tamamlandı")) && byName(v, QStringLiteral("Tamamlandı"))->isEnabled());
        // A second request proves that the refusal released the notice; buttons still blocked
        // would leave the count at 1.
        QVERIFY(click(v, QStringLiteral("Tamamlandı")));
        QTRY_COMPARE(requests(kDurum).size(), 2);
    }

    void failedListIsAnErrorWithRetry()
    {
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadError"));
        QVERIFY(showsText(v, QStringLiteral("Liste yüklenemedi")));
        fake().on("GET", kList, kayitlar(json::array{bildirim(3)}));
        QVERIFY(click(v, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(showsText(v, QStringLiteral("Ela Yılmaz")));
    }

    // A list that was empty is not stuck: the empty state refreshes, and a second visit (the
    // controller kept by the shell) asks again.
    void newNoticesReachAnEmptyList()
    {
        fake().on("GET", kList, kayitlar(json::array{}));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadEmpty"));
        QVERIFY(showsText(v, QStringLiteral("Henüz kurum zili bildirimi yok")));
        fake().on("GET", kList, kayitlar(json::array{bildirim(3)}));
        QVERIFY(click(v, QStringLiteral("Yenile")));
        QTRY_VERIFY(showsText(v, QStringLiteral("Ela Yılmaz")));
        // Closes the first page but leaves its controller registered, so the next page starts from
        // the list loaded before.
        delete v;

        fake().on("GET", kList, kayitlar(json::array{bildirim(3), bildirim(5, {{"cocuk_ad", "Can"}, {"cocuk_soyad", "Er"}})}));
        auto *ikinci = ac();
        QVERIFY(ikinci);
        // Checked without waiting: the kept row must be there before the new answer arrives, while
        // "Can Er" can come only from the second visit's request.
        QVERIFY(showsText(ikinci, QStringLiteral("Ela Yılmaz")));
        QTRY_VERIFY(showsText(ikinci, QStringLiteral("Can Er")));
        // Three requests: the first load, "Yenile" and the second visit.
        QCOMPARE(requests(kList).size(), 3);
    }
};

QTEST_MAIN(tst_OgretmenKurumZili)
#include "tst_ogretmen_kurum_zili.moc"
