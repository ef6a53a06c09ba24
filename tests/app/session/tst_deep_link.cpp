// Links handed over by the system: which pages may be opened, for whom, how (a full page or
// the detail navigator), a link that arrives before there is a navigator, and the hand-over of
// a second start's link to the running instance over the local socket.
#include "support/page_fixture.h"

#include "app/core/deep_link/deep_link_router.h"
#include "app/core/deep_link/deep_link_source.h"
#include "app/core/navigation/detail_nav.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/services/api_services/api_base.h"
#include "main.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

using namespace PageFixture;

namespace {

// Starts signed out. The flag and the role are separate fields, so a test can also set up a
// session whose role is unknown.
class FakeBridge : public AuthBridge {
public:
    bool authenticated = false;
    std::optional<QString> role;
    bool isAuthenticated() const override { return authenticated; }
    QString loginRoute() const override { return QStringLiteral("/role-selection"); }
    std::optional<QString> signedInRole() const override { return role; }
};

// Keeps the listener it is given instead of watching anything, so a test can deliver a later link
// by calling onLink itself.
class FakeSource : public DeepLinkSource {
public:
    std::optional<QUrl> initial;
    std::function<void(const QUrl &)> onLink;
    QCoro::Task<std::optional<QUrl>> initialLink() override { co_return initial; }
    void listen(std::function<void(const QUrl &)> f) override { onLink = std::move(f); }
};

// A text the parser refuses becomes an empty QUrl. Tests that expect nothing to open therefore
// pass whether the parser or the resolver turned the text down.
QUrl link(const QString &text)
{
    return DeepLinkArgs::parse(text).value_or(QUrl());
}

} // namespace

class tst_DeepLink : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    // Shared with the router, which gets it in init(). Changes that a test makes afterwards,
    // through signIn() or directly, are what the next dispatch sees.
    std::shared_ptr<FakeBridge> m_bridge;
    // Null unless mountDetail() ran. The shell's window is its parent and would delete it too, so
    // whoever deletes it first has to clear this pointer as well.
    Navigator *m_detail = nullptr;

    // One instance serves the whole process, so its bridge, source and held link would carry over
    // from test to test without the resets in init() and cleanup().
    DeepLinkRouter &router() { return DeepLinkRouter::instance(); }

    // Touches the fake bridge only: no token is stored and no role controller is created.
    void signIn(const char *role)
    {
        m_bridge->authenticated = true;
        m_bridge->role = QString::fromLatin1(role);
    }

    // A shell with a detail navigator beside the root one, as the wide role homes have.
    void mountDetail()
    {
        // The window's layout holds just the root navigator, so this one is placed by hand: 900 +
        // 380 = 1280, the right edge of the default shell. It also needs its own show(), because a
        // child added to a window that is already visible stays hidden.
        m_detail = new Navigator(m_shell->window.get());
        m_detail->setId(DetailNav::kNavigatorId);
        m_detail->setGeometry(900, 0, 380, 800);
        m_detail->show();
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }

    // Leaves each test at a known start: nobody signed in, /role-selection showing and a root
    // depth of 1. Tests read a pushed page as depth 2 and an ignored link as depth 1, so opening
    // another page here would change what those numbers mean.
    void init()
    {
        reset();
        router()._resetForTests();
        m_bridge = std::make_shared<FakeBridge>();
        router().setAuthBridge(m_bridge);
        m_shell = std::make_unique<Shell>();
        m_shell->open(QStringLiteral("/role-selection"));
        m_detail = nullptr;
    }

    void cleanup()
    {
        // Has to come before the shell goes. The window would otherwise delete this child first
        // and the pointer would be deleted a second time. Deleting null is harmless in tests that
        // never mounted it.
        delete m_detail;
        m_detail = nullptr;
        m_shell.reset();
        router()._resetForTests();
    }

    void arguments_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("path");   // empty: not a link
        // The host (app here, baska in the next row) plays no part in the result; the path alone
        // names the page.
        QTest::newRow("scheme link") << "zandrel://app/veli/gun-sonu?tarih=2025-03-01" << "/veli/gun-sonu";
        QTest::newRow("any host") << "zandrel://baska/bildirimler" << "/bildirimler";
        QTest::newRow("bare path") << "/ogretmen/akis" << "/ogretmen/akis";
        QTest::newRow("web link") << "https://example.com/veli/gun-sonu" << "";
        QTest::newRow("file link") << "file:///etc/passwd" << "";
        QTest::newRow("relative path") << "veli/gun-sonu" << "";
        // Begins with a slash like a bare path, but read as a URL its host is evil and its path
        // /veli/gun-sonu. A leading slash alone is therefore not enough to make a link.
        QTest::newRow("network path") << "//evil/veli/gun-sonu" << "";
        QTest::newRow("option") << "--platform" << "";
        // 17 characters of path and query name plus 3000 letters make 3017, well past the 2048
        // that the hand-over rows further down use as the limit.
        QTest::newRow("too long") << QStringLiteral("/veli/gun-sonu?x=") + QString(3000, QLatin1Char('a')) << "";
    }

    void arguments()
    {
        QFETCH(QString, argument);
        QFETCH(QString, path);
        const auto url = DeepLinkArgs::linkFrom({argument});
        // Checks acceptance first, so a wrongly accepted argument fails here and the path is
        // compared only when there is a link.
        QCOMPARE(url.has_value(), !path.isEmpty());
        if (url)
            QCOMPARE(url->path(), path);
    }

    // In rows with an empty path the last two columns are fillers: allowList() reads them only
    // when a route came back.
    void allowList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");   // empty: ignored
        QTest::addColumn<bool>("detail");
        QTest::addColumn<bool>("auth");
        // The route itself does not ask for a session, yet withoutSessionOpensLanding() expects
        // this same link to end on the landing page when nobody is signed in. The auth flag alone
        // does not tell what a signed-out user gets to see.
        QTest::newRow("notifications") << "/bildirimler" << "/bildirimler" << false << false;
        QTest::newRow("parent day end") << "/veli/gun-sonu" << "/veli/gun-sonu" << true << true;
        QTest::newRow("parent bus") << "/veli/servis" << "/veli/servis" << true << true;
        QTest::newRow("teacher messages") << "/ogretmen/mesajlar" << "/ogretmen/mesajlar" << true << true;
        QTest::newRow("nursery messages") << "/kres/mesajlar" << "/kres/mesajlar" << true << true;
        QTest::newRow("nursery payments") << "/kres/odemeler" << "" << false << false;
        // The match is exact: neither this extra slash nor the capitals of the next row are
        // normalised into the accepted /veli/gun-sonu.
        QTest::newRow("trailing slash") << "/veli/gun-sonu/" << "" << false << false;
        QTest::newRow("other case") << "/Veli/Gun-Sonu" << "" << false << false;
        QTest::newRow("admin home") << "/admin/home" << "" << false << false;
        QTest::newRow("permissions") << "/permissions" << "" << false << false;
        // Resolving the dots would give /kres/mesajlar, which is accepted above, so this row fails
        // if a path is ever tidied up into a listed one.
        QTest::newRow("dot segments") << "/veli/../kres/mesajlar" << "" << false << false;
    }

    void allowList()
    {
        QFETCH(QString, text);
        QFETCH(QString, path);
        // Called without a dispatch, so only the mapping from link to route is tested here;
        // session, role and window width have no part in it.
        const auto route = DeepLinkRouter::_defaultResolver(link(text));
        QCOMPARE(route.has_value(), !path.isEmpty());
        if (route) {
            QCOMPARE(route->path, path);
            // QTEST compares with the named column of the current row, which is why these two are
            // not fetched above.
            QTEST(route->openInDetail, "detail");
            QTEST(route->requiresAuth, "auth");
        }
    }

    // Query values arrive as text: cocuk_id is the string 7, not a number, and a page that needs a
    // number has to convert it.
    void queryBecomesArguments()
    {
        const auto route = DeepLinkRouter::_defaultResolver(link(QStringLiteral("zandrel://x/veli/gun-sonu?tarih=2025-03-01&cocuk_id=7")));
        QVERIFY(route);
        QCOMPARE(route->arguments.value(QStringLiteral("tarih")), QStringLiteral("2025-03-01"));
        QCOMPARE(route->arguments.value(QStringLiteral("cocuk_id")), QStringLiteral("7"));
    }

    void narrowWindowPushesFullPage()
    {
        // The width is read when the link is dispatched, so the resize comes first. At 500 the
        // page goes on the root navigator, above /role-selection, which gives depth 2.
        m_shell->window->resize(500, 800);
        signIn("veli");
        QCoro::waitFor(router().dispatch(link(QStringLiteral("zandrel://host/veli/gun-sonu?tarih=2025-03-01"))));
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/veli/gun-sonu"));
        QCOMPARE(m_shell->navigator->depth(), 2);
        const QVariantMap args = m_shell->navigator->arguments().toMap();
        QCOMPARE(args.value(QStringLiteral("tarih")).toString(), QStringLiteral("2025-03-01"));
    }

    void withoutSessionOpensLanding_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::newRow("narrow") << 500 << "/veli/gun-sonu";
        QTest::newRow("wide") << 1280 << "/veli/gun-sonu";
        QTest::newRow("notifications") << 1280 << "/bildirimler";
    }

    void withoutSessionOpensLanding()
    {
        QFETCH(int, width);
        QFETCH(QString, text);
        // Starts from the login page because the expected landing route is also the one init()
        // opens; without this step the route check would pass even if nothing happened. Depth 2
        // shows that the landing page was pushed over the login page and did not replace it.
        m_shell->open(QStringLiteral("/veli/login"));
        m_shell->window->resize(width, 800);
        QCoro::waitFor(router().dispatch(link(text)));
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/role-selection"));
        QCOMPARE(m_shell->navigator->depth(), 2);
    }

    void wideWindowUsesDetailNavigator()
    {
        mountDetail();
        signIn("veli");
        QCoro::waitFor(router().dispatch(link(QStringLiteral("/veli/gun-sonu?tarih=2025-03-01"))));
        m_shell->settle();
        // settle() finishes only the root navigator's transition, so the detail one is finished
        // separately before its route is read.
        m_detail->finishTransition();
        QCOMPARE(m_detail->currentRoute(), QStringLiteral("/veli/gun-sonu"));
        QCOMPARE(m_detail->arguments().toMap().value(QStringLiteral("tarih")).toString(), QStringLiteral("2025-03-01"));
        // The root stack is untouched: the link opened beside the home, not over it.
        QCOMPARE(m_shell->navigator->depth(), 1);
        // Without a detail navigator nothing opens.
        delete m_detail;
        // Cleared at once, or cleanup() would delete it again. The window is still 1280 wide, so
        // the next link shows that a missing detail navigator does not fall back to a full page.
        m_detail = nullptr;
        QCoro::waitFor(router().dispatch(link(QStringLiteral("/veli/servis"))));
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/role-selection"));
    }

    // Window width and a mounted detail navigator would both allow the detail side, but the route
    // is not marked for it, so the root navigator takes the page and the detail one stays empty.
    void notificationsOpenAsFullPage()
    {
        mountDetail();
        signIn("kres");
        QCoro::waitFor(router().dispatch(link(QStringLiteral("/bildirimler"))));
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/bildirimler"));
        QVERIFY(m_detail->currentRoute().isEmpty());
    }

    void onlyTheSignedInRolesPages_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        QTest::newRow("parent page for a parent") << "veli" << "/veli/odemeler" << true;
        QTest::newRow("parent page for the nursery") << "kres" << "/veli/odemeler" << false;
        QTest::newRow("nursery page for a parent") << "veli" << "/kres/mesajlar" << false;
        QTest::newRow("teacher page for a teacher") << "ogretmen" << "/ogretmen/akis" << true;
        QTest::newRow("teacher page for a driver") << "sofor" << "/ogretmen/akis" << false;
        QTest::newRow("token without a role") << "" << "/veli/odemeler" << false;
    }

    void onlyTheSignedInRolesPages()
    {
        QFETCH(QString, role);
        QFETCH(QString, text);
        QFETCH(bool, opens);
        // Narrow, so that a page which opens shows up in the root route, the only place this test
        // looks.
        m_shell->window->resize(500, 800);
        m_bridge->authenticated = true;
        // An empty role in the table stands for no role at all. signIn() cannot express that, so
        // the bridge is set directly.
        m_bridge->role = role.isEmpty() ? std::nullopt : std::optional<QString>(role);
        QCoro::waitFor(router().dispatch(link(text)));
        m_shell->settle();
        QCOMPARE(m_shell->route(), opens ? text : QStringLiteral("/role-selection"));
    }

    void ignoredLinksChangeNothing()
    {
        signIn("kres");
        m_shell->window->resize(500, 800);
        QCoro::waitFor(router().dispatch(link(QStringLiteral("/kres/odemeler"))));
        // Built directly rather than through link(), so the router itself meets a URL that has a
        // scheme but no path.
        QCoro::waitFor(router().dispatch(QUrl(QStringLiteral("zandrel://"))));
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/role-selection"));
        // The route alone would not prove it: pushing the landing page would leave the same route,
        // but with depth 2.
        QCOMPARE(m_shell->navigator->depth(), 1);
    }

    void linkBeforeNavigatorIsHeld()
    {
        signIn("veli");
        m_shell->window->resize(500, 800);
        bool navigatorReady = false;
        router().setContextProvider([this, &navigatorReady]() -> QWidget * {
            return navigatorReady ? m_shell->navigator : nullptr;
        });
        // The dispatch finishes although there is nowhere to open the page; the link is kept
        // instead of being dropped or waited for.
        QCoro::waitFor(router().dispatch(link(QStringLiteral("/veli/mesajlar"))));
        QVERIFY(router().heldLink());
        // Nothing dispatches the link again. Flipping the flag is enough, because the router asks
        // the provider again by itself while QTRY_COMPARE runs the event loop.
        navigatorReady = true;
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/veli/mesajlar"));
        QVERIFY(!router().heldLink());
    }

    void bootstrapHandlesInitialAndLaterLinks()
    {
        signIn("veli");
        m_shell->window->resize(500, 800);
        auto source = std::make_shared<FakeSource>();
        source->initial = link(QStringLiteral("/veli/gun-sonu"));
        // The source must be set before bootstrap(), which opens its initial link and registers
        // the listener used below.
        router().setSource(source);
        QCoro::waitFor(router().bootstrap());
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/veli/gun-sonu"));
        QVERIFY(source->onLink);
        source->onLink(link(QStringLiteral("/veli/servis")));
        // The listener returns nothing to wait on, so the route is polled, unlike after the
        // awaited bootstrap().
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/veli/servis"));
    }

    // Uses the application's real bridge instead of the fake one. It reports nobody until the
    // nursery controller has a user and a token is stored.
    void appBridgeNamesTheSignedInRole()
    {
        AppAuthBridge bridge;
        QVERIFY(!bridge.isAuthenticated());
        QVERIFY(!bridge.signedInRole());
        auto &kres = Di::put(std::make_shared<KresAuthController>(), {.permanent = true});
        kres.user = std::make_shared<const UserModel>(UserModel::fromJson(
            boost::json::object{{"id", 2}, {"role", "kres"}, {"email", "k@x"}, {"ad", "A"}, {"soyad", "B"}}));
        QCoro::waitFor(ApiBase::setToken(QStringLiteral("tok")));
        QVERIFY(bridge.isAuthenticated());
        QCOMPARE(bridge.signedInRole(), QStringLiteral("kres"));
        QCOMPARE(bridge.loginRoute(), QStringLiteral("/role-selection"));
    }

    void localChannelReceivesLinks()
    {
        // The process id keeps parallel runs of the suite apart. The name is static and outlives
        // the channel, so it is set back at the end of the test.
        const QString name = QStringLiteral("zandrel-test-") + QString::number(QCoreApplication::applicationPid());
        LocalLinkChannel::setServerNameForTests(name);
        LocalLinkChannel channel(std::nullopt);
        QVERIFY(channel.startServer());
        QList<QUrl> received;
        channel.listen([&received](const QUrl &u) { received.append(u); });

        // What a second start sends, read back without blocking this event loop.
        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(1000));
        // The exchange is one line each way: the link ended by a newline, answered by ok or no.
        // The server lives in this thread, so the reply is awaited with QTRY_VERIFY, which keeps
        // the event loop running for it.
        socket.write("zandrel://app/veli/gun-sonu?tarih=2025-03-01\n");
        QTRY_VERIFY(socket.canReadLine());
        QCOMPARE(socket.readLine().trimmed(), QByteArray("ok"));
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().path(), QStringLiteral("/veli/gun-sonu"));

        // Anything that is not a link is refused and routed nowhere.
        QLocalSocket other;
        other.connectToServer(name);
        QVERIFY(other.waitForConnected(1000));
        other.write("https://example.com/x\n");
        QTRY_VERIFY(other.canReadLine());
        QCOMPARE(other.readLine().trimmed(), QByteArray("no"));
        // Still the one link from before: the refused line never reached the listener.
        QCOMPARE(received.size(), 1);

        // A second start in another process hands its link over and is told it was taken.
        QProcess second;
        // Runs this same executable, whose main() takes the hand-over branch when it sees these
        // three arguments.
        second.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--hand-over"), name, QStringLiteral("/veli/servis")});
        QVERIFY(second.waitForStarted());
        // Polling matters here too: the child waits for an answer that this process can only give
        // while its event loop runs. Blocking until the child had finished would hold up both
        // sides.
        QTRY_COMPARE(received.size(), 2);
        QTRY_COMPARE(second.state(), QProcess::NotRunning);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(received.last().path(), QStringLiteral("/veli/servis"));

        LocalLinkChannel::setServerNameForTests(QString());
    }

    // Whatever a first start accepts as a link, a second start can hand over: the limit is on
    // the hand-over form, where letters outside ASCII take six bytes each.
    void acceptedLinksCanBeHandedOver_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("accepted");
        const QString path = QStringLiteral("/veli/gun-sonu?not=");
        const int prefix = int(QByteArray("zandrel://app").size() + path.size());
        QTest::newRow("419 Turkish letters") << path + QString(400, QChar(0x015F)) << false;
        QTest::newRow("Turkish letters up to the limit") << path + QString((2048 - prefix) / 6, QChar(0x015F)) << true;
        QTest::newRow("ASCII up to the limit") << path + QString(2048 - prefix, QLatin1Char('a')) << true;
        QTest::newRow("ASCII one past the limit") << path + QString(2049 - prefix, QLatin1Char('a')) << false;
        QTest::newRow("scheme link of Turkish letters")
            << QStringLiteral("zandrel://app/veli/gun-sonu?not=") + QString(400, QChar(0x011F)) << false;
    }

    void acceptedLinksCanBeHandedOver()
    {
        QFETCH(QString, argument);
        const auto url = DeepLinkArgs::parse(argument);
        QTEST(url.has_value(), "accepted");
        // A refused argument has nothing to hand over, so those rows end here without starting a
        // server or a process.
        if (!url)
            return;
        QVERIFY(DeepLinkArgs::handOverForm(*url).size() <= DeepLinkArgs::kMaxLength);

        const QString name = QStringLiteral("zandrel-test-long-") + QString::number(QCoreApplication::applicationPid());
        LocalLinkChannel::setServerNameForTests(name);
        LocalLinkChannel channel(std::nullopt);
        QVERIFY(channel.startServer());
        QList<QUrl> received;
        channel.listen([&received](const QUrl &u) { received.append(u); });
        QProcess second;
        // Passes the original text, not the parsed URL, so the second process parses it on its
        // own. The comparison below then shows that parsing, handing over and receiving give the
        // same URL as parsing it here.
        second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hand-over"), name, argument});
        QVERIFY(second.waitForStarted());
        QTRY_COMPARE(second.state(), QProcess::NotRunning);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first(), *url);
        LocalLinkChannel::setServerNameForTests(QString());
    }

    void handOverWithoutRunningInstance()
    {
        LocalLinkChannel::setServerNameForTests(QStringLiteral("zandrel-test-nobody-") +
                                                QString::number(QCoreApplication::applicationPid()));
        // With no server under that name the call reports false, which is how a start learns that
        // no running instance took its link.
        QVERIFY(!LocalLinkChannel::handOver(link(QStringLiteral("/veli/servis")), 300));
        LocalLinkChannel::setServerNameForTests(QString());
    }
};

// The suite, or (with --hand-over <name> <link>) the second start of the hand-over test.
int main(int argc, char *argv[])
{
    // Decided before any application object exists, since a process may have only one and this
    // branch needs no widgets. Four arguments are the program, the flag, the server name and the
    // link; anything else goes on to the test runner.
    if (argc == 4 && qstrcmp(argv[1], "--hand-over") == 0) {
        QCoreApplication app(argc, argv);
        LocalLinkChannel::setServerNameForTests(QString::fromLocal8Bit(argv[2]));
        const auto url = DeepLinkArgs::parse(QString::fromLocal8Bit(argv[3]));
        // Zero only when the text is a link and the running instance took it. A text that does not
        // parse never reaches handOver(), and the parent test sees 3 for either failure.
        return url && LocalLinkChannel::handOver(*url) ? 0 : 3;
    }
    QApplication app(argc, argv);
    tst_DeepLink suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_deep_link.moc"
