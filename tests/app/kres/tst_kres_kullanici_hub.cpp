// The user hub against the fake backend: the figures as sent (numbers, text, decimals, missing
// keys), a failed first load and a failed refresh, a user without an institution, and the
// shortcuts on wide and narrow windows.
#include "support/page_fixture.h"

#include "app/core/ui/kit/app_stat_card.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/kres_kullanici_hub_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/kres_islemler_view.h"
#include "app/modules/kres/views/kres_kullanici_hub_view.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;

namespace {
const QString kOzet = QStringLiteral("kres/kullanici/ozet");
const QString kHub = AppRoutes::kresKullaniciHub;
} // namespace

// The tests register an answer for kOzet, sign in, open the hub and then read its tiles and rows.
// The order matters: the hub loads on opening, so the answer has to be there beforehand, and
// tile() and row() need a visible hub.
class tst_KresKullaniciHub : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;

    FakeBackend &fake() { return FakeBackend::shared(); }

    // Lets pending work finish: the first turns run what is already posted, the 20 ms let short
    // timers fire, and the last turns handle what those timers posted in their turn.
    void frame()
    {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        QTest::qWait(20);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }

    // Null when the page on top is something other than the home.
    KresHomeView *home() const { return qobject_cast<KresHomeView *>(m_app->page()); }

    KresKullaniciHubView *hub() const
    {
        // Goes through all hub instances in the window, since one may exist without being shown.
        // isVisibleTo() asks about visibility relative to the window, so the answer does not
        // depend on the window itself being on screen.
        for (auto *v : m_app->window->findChildren<KresKullaniciHubView *>())
            if (v->isVisibleTo(m_app->window.get())) return v;
        return nullptr;
    }

    // Signs in (a user of institution 1 unless `user` says otherwise) and lands on the home.
    void signInAs(const boost::json::object &user)
    {
        // The controller is registered before login, so pages built afterwards find the same
        // signed-in instance.
        auto &auth = Di::put(std::make_shared<KresAuthController>(), {.permanent = true});
        fake().on("POST", "auth/login", R::ok(boost::json::object{{"token", "tok-kres"}, {"user", user}})).times(1);
        // Blocks until the login coroutine has finished, so the caller carries on with the outcome
        // of the login already in place.
        QCoro::waitFor(auth.login(QStringLiteral("kres@demo.zivezov"), QStringLiteral("demo1234")));
        m_app->settle();
        // QVERIFY inside a helper only leaves the helper. The failure is recorded, but the calling
        // test goes on with its next line.
        QVERIFY(home());
    }

    // Opens the hub as the sidebar's operations entry does.
    void openFromSidebar()
    {
        // Looks the entry up by route instead of by position. If the list held no such entry
        // nothing would open, and the wait for hub() below would fail.
        for (const KresIslem &i : KresIslemlerView::islemler())
            if (i.routeName == kHub) KresIslemlerView::openFromSidebar(home(), i);
        frame();
        QTRY_VERIFY(hub());
    }

    QString tile(const char *key) const
    {
        // The card is found by object name, "hubSayi_" plus the key, such as "hubSayi_cocuk".
        auto *card = hub()->findChild<AppStatCard *>(QStringLiteral("hubSayi_") + QString::fromUtf8(key));
        // A missing card and a hidden one both give an empty string, which keeps "no figure shown"
        // apart from a shown "0".
        return card && card->isVisibleTo(hub()) ? card->value() : QString();
    }

    // The value is looked up by the row's label with " değeri" added, for example "Kapasite
    // Doluluğu değeri".
    QString row(const char *label) const { return textOf(hub(), QString::fromUtf8(label) + QStringLiteral(" değeri")); }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        m_app.reset();
        finishPending();
    }

    void figuresAsSent_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("cocuk");
        QTest::addColumn<QString>("veli");
        QTest::addColumn<QString>("basvuru");
        QTest::addColumn<QString>("doluluk");
        QTest::newRow("numbers") << QByteArray(R"({"cocuk":12,"veli":9,"bekleyen_basvuru":2,"doluluk_yuzde":75})")
                                 << "12" << "9" << "2" << "%75";
        // Numbers may arrive as strings: " 9 " loses its blanks and reads 9, and "85.5" is parsed
        // first and then cut to 85.
        QTest::newRow("counts sent as text") << QByteArray(R"({"cocuk":"12","veli":" 9 ","bekleyen_basvuru":"2","doluluk_yuzde":"85.5"})")
                                             << "12" << "9" << "2" << "%85";
        // Cut, not rounded: 12.7 gives 12, and 99.9 gives %99, so a nearly full institution is not
        // shown as %100.
        QTest::newRow("decimals cut") << QByteArray(R"({"cocuk":12.7,"veli":9.2,"bekleyen_basvuru":0,"doluluk_yuzde":99.9})")
                                      << "12" << "9" << "0" << "%99";
        // Three ways of having no number, all shown as 0: an explicit null, a text that is not a
        // number, and the two keys left out altogether.
        QTest::newRow("missing keys and nulls") << QByteArray(R"({"cocuk":null,"veli":"yok"})") << "0" << "0" << "0" << "%0";
    }

    void figuresAsSent()
    {
        QFETCH(QByteArray, data);
        // The body is joined as raw bytes, so each row's exact JSON spelling, text or number,
        // reaches the parser unchanged.
        fake().on("GET", kOzet, 200, R"({"success":true,"data":)" + data + "}");
        signInAs(userOf(QStringLiteral("kres")));
        openFromSidebar();
        QTRY_COMPARE(loadPhaseOf(hub()), QStringLiteral("loadContent"));
        // QTEST compares with the named column of the current data row, so the expected figures
        // need no QFETCH of their own.
        QTEST(tile("cocuk"), "cocuk");
        QTEST(tile("veli"), "veli");
        QTEST(row("Bekleyen Başvuru"), "basvuru");
        QTEST(row("Kapasite Doluluğu"), "doluluk");
        const auto sent = requests(kOzet);
        // Opening the hub costs a single request, and it names the institution of the signed-in
        // user.
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().queryItems.contains(qMakePair(QStringLiteral("kres_id"), QStringLiteral("1"))));
    }

    void failedFirstLoadIsAnErrorWithRetry_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // A refusal can come with HTTP status 200, so the success flag decides here and not the
        // status code.
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"Yetkisiz"})");
        QTest::newRow("server error") << 500 << QByteArray(R"({"success":false,"message":""})");
        // A successful answer whose data is a list or null has no figures to read. It has to end
        // as an error, unlike an object with missing keys, which counts as zeros.
        QTest::newRow("unreadable data") << 200 << QByteArray(R"({"success":true,"data":[1,2]})");
        QTest::newRow("no data at all") << 200 << QByteArray(R"({"success":true,"data":null})");
    }

    void failedFirstLoadIsAnErrorWithRetry()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // The bad answer is used once, and the next request gets a good one. That makes the retry
        // below succeed without registering anything again.
        fake().on("GET", kOzet, status, body).times(1).then(R::ok(boost::json::object{{"cocuk", 4}}));
        signInAs(userOf(QStringLiteral("kres")));
        openFromSidebar();
        QTRY_COMPARE(loadPhaseOf(hub()), QStringLiteral("loadError"));
        // No zeros pretend to be figures.
        QVERIFY(tile("cocuk").isEmpty());
        QVERIFY(row("Bugünkü Devamsızlık").isEmpty());
        QVERIFY(click(hub(), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(hub()), QStringLiteral("loadContent"));
        QCOMPARE(tile("cocuk"), QStringLiteral("4"));
        // One request for the failed load and one for the retry: the page did not try again by
        // itself in between.
        QCOMPARE(requests(kOzet).size(), 2);
    }

    void failedRefreshKeepsTheFigures()
    {
        // The first load succeeds and the following one is refused, so the failure meets a hub
        // that already shows figures.
        fake().on("GET", kOzet, R::ok(boost::json::object{{"cocuk", 12}, {"veli", 8}}))
            .times(1)
            .then(R::fail(QStringLiteral("Sunucu meşgul")));
        signInAs(userOf(QStringLiteral("kres")));
        openFromSidebar();
        // Waits for the first load to end before the second one starts, so the good answer surely
        // belongs to the first.
        QTRY_COMPARE(tile("cocuk"), QStringLiteral("12"));
        // Calls the page's own controller directly as a refresh and returns when that load is
        // over.
        QCoro::waitFor(hub()->controller().load());
        frame();
        QCOMPARE(requests(kOzet).size(), 2);
        QCOMPARE(tile("cocuk"), QStringLiteral("12"));
        QCOMPARE(tile("veli"), QStringLiteral("8"));
        // The figures stay, so the toast is what tells the user that the refresh failed. It joins
        // a fixed prefix with the server's message.
        QTRY_VERIFY(toastShows(QStringLiteral("Özet yüklenemedi: Sunucu meşgul")));
    }

    void userWithoutInstitutionAsksNothing()
    {
        auto user = userOf(QStringLiteral("kres"));
        // The key is present but null, which is how an account without an institution is given
        // here.
        user["kres_id"] = nullptr;
        signInAs(user);
        openFromSidebar();
        QTRY_COMPARE(loadPhaseOf(hub()), QStringLiteral("loadError"));
        QVERIFY(showsText(hub(), QStringLiteral("Kurum bilgisi bulunamadı")));
        // The missing institution is noticed before anything is sent, so the error shown comes
        // from the client and not from an answer.
        QVERIFY(requests(kOzet).isEmpty());
    }

    void wideWindowKeepsTheFiguresForTheHomeVisit()
    {
        fake().on("GET", kOzet, R::ok(boost::json::object{{"cocuk", 3}}));
        signInAs(userOf(QStringLiteral("kres")));
        openFromSidebar();
        QTRY_COMPARE(tile("cocuk"), QStringLiteral("3"));
        auto nav = Di::findShared<KresNavController>();
        // Takes the current tab back to its root page, which removes the hub from view without
        // leaving the home.
        KresNav::popToRoot(nav->current.peek());
        frame();
        QTRY_VERIFY(!hub());
        openFromSidebar();
        // Compared at once and not retried: the figure has to be there as soon as the hub reopens,
        // and the count below shows that it came from the earlier load.
        QCOMPARE(tile("cocuk"), QStringLiteral("3"));
        QCOMPARE(requests(kOzet).size(), 1);
    }

    void shortcutOpensInTheTabOnWideWindows()
    {
        fake().on("GET", kOzet, R::ok(boost::json::object{{"cocuk", 3}}));
        signInAs(userOf(QStringLiteral("kres")));
        openFromSidebar();
        // The tab is noted before the click, so the stack examined afterwards is that of the tab
        // the shortcut was pressed in.
        const KresPage tab = Di::find<KresNavController>().current.peek();
        QVERIFY(click(hub(), QStringLiteral("Veliler")));
        frame();
        const auto stack = KresNavStackController::instance().stackFor(tab).peek();
        QVERIFY(!stack.isEmpty());
        QCOMPARE(stack.last().routeName, QStringLiteral("/kres/veliler"));
        QCOMPARE(stack.last().title, QStringLiteral("Veliler"));
        // On a wide window the shortcut adds a page to the tab's own stack, and the application's
        // route stays on the home.
        QCOMPARE(m_app->route(), QStringLiteral("/kres/home"));
    }

    void narrowWindowOpensRoutes()
    {
        // Narrowed before signing in, so the home is built for 500 pixels from the start.
        m_app->window->resize(500, 800);
        fake().on("GET", kOzet, R::ok(boost::json::object{{"cocuk", 5}}));
        signInAs(userOf(QStringLiteral("kres")));
        frame();
        // The narrow bar's "İşlemler" tab, then its "Kullanıcı Özeti" row.
        home()->onSelect(2);
        frame();
        QVERIFY(click(m_app->page(), QStringLiteral("Kullanıcı Özeti")));
        m_app->settle(400);
        QTRY_VERIFY(hub());
        QTRY_COMPARE(tile("cocuk"), QStringLiteral("5"));
        QVERIFY(hub()->isMobileFrame());
        QVERIFY(click(hub(), QStringLiteral("Sağlık")));
        m_app->settle(400);
        // The opposite of the wide case: here the shortcut changes the application's route itself.
        QTRY_COMPARE(m_app->route(), QStringLiteral("/kres/saglik"));
    }
};

QTEST_MAIN(tst_KresKullaniciHub)
#include "tst_kres_kullanici_hub.moc"
