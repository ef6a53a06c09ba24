// The public area end to end against the stand-in backend and its demo data: each of the five
// demo users signs in on its own login page and lands on its home route; refusals show the
// backend's messages; a password reset with the code from the stand-in's outbox; and a start
// with a stored session opens the home of its role.
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/ortak/auth/role_sessions.h"
#include "app/modules/ortak/auth/views/role_login_scaffold.h"
#include "app/modules/ortak/auth/widgets/auth_widgets.h"
#include "app/modules/ortak/onboarding/onboarding_prefs.h"
#include "app/modules/ortak/splash/controllers/splash_controller.h"
#include "app/sayfalar/forgot_password_view.h"
#include "app/services/api_services/api_base.h"
#include "app/services/cache_service.h"
#include "app/services/rp_cache.h"
#include "main.h"
#include "platform/overlay/overlay_host.h"
#include "platform/overlay/snack_host.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/secure/secure_store.h"
#include "platform/storage/preferences.h"
#include "support/platform/platform_sandbox.h"
#include "support/standin_process.h"

#include <QAbstractButton>
#include <QTest>

namespace {

// Looks only at the toasts on screen at the moment of the call and matches any part of the text,
// so a caller that expects the backend's answer has to poll it. With no toast shown it returns
// false.
bool toastShows(const QString &needle)
{
    for (const ToastWidget *t : ToastWidget::shown()) {
        if (t->message().contains(needle))
            return true;
    }
    return false;
}

} // namespace

class tst_SessionStandin : public QObject {
    Q_OBJECT

    std::unique_ptr<StandinProcess> m_server;
    std::unique_ptr<PlatformSandbox> m_sandbox;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child widget, so it must not be used after cleanupTestCase() resets
    // the window.
    Navigator *m_nav = nullptr;

    // Brings the client back to a start without a session while the process goes on. Besides
    // init(), startWithStoredSession() calls it in the middle of a test to play the next start.
    void freshSession()
    {
        SnackHost::closeAll();
        Di::reset();
        ApiBase::_resetForTests();
        // The stored token outlives the in-memory resets, so it is removed by name, and waitFor()
        // holds the next steps until that is done.
        QCoro::waitFor(SecureStore::instance().remove(QStringLiteral("auth_jwt_token")));
        CacheService::_resetForTests();
        CacheService::init();
        // Empties what an earlier sign-in cached, such as "auth:me:v2"; otherwise
        // eachDemoUserSignsIn() could find an old entry and pass without a new one being written.
        CacheService::clear();
        Preferences::clear();
        // This suite never calls AppStartup::run(), so the controllers, the routes and the expiry
        // handler are set up by hand. It has to follow the resets above, which would undo it.
        AppStartup::registerGlobalControllers();
        AppStartup::configureRouter();
        ApiBase::onSessionExpired = &AppStartup::sessionExpired;
    }

    // Replaces the whole stack, so no page of an earlier test stays beneath, and completes the
    // transition at once so that currentPage() can be used on return.
    void open(const QString &route)
    {
        auto navigation = m_nav->offAllNamed(route);
        Q_UNUSED(navigation)
        m_nav->finishTransition();
    }

    // Fills in and clicks the real form, then returns without waiting for the reply; each caller
    // polls for its own outcome, a route or a toast. A failed QVERIFY here leaves only this
    // helper, so the caller still runs on to its own wait.
    void signIn(const QString &loginRoute, const QString &identifier, const QString &password)
    {
        open(loginRoute);
        auto *page = qobject_cast<RoleLoginScaffold *>(m_nav->currentPage());
        QVERIFY(page);
        page->identifierField()->edit()->setText(identifier);
        page->passwordField()->edit()->setText(password);
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
    }

private Q_SLOTS:
    // The order matters: the server starts first because its address must be in the environment
    // before the first request, and the router gets its root before any test opens a route.
    void initTestCase()
    {
        m_server = std::make_unique<StandinProcess>(QStringList{QStringLiteral("--quiet")});
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        // The client's base address is fixed by its first request: the stand-in's.
        qputenv("ZANDREL_API_BASE_URL", m_server->baseUrl().toUtf8());
        m_sandbox = std::make_unique<PlatformSandbox>();
        AppFonts::registerBundled();
        AppThemeHost::apply(std::make_shared<AppThemeData>(
            ThemeMerger::mergeV2(AppRole::misafir, AppTheme::lightTheme(AppRole::misafir))));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1280, 800);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_nav = new Navigator(m_window.get());
        layout->addWidget(m_nav);
        Router::setRoot(m_nav);
        OverlayHost::install(m_window.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The router lets go of the navigator before the window deletes it. The server stops last, so
    // it is still there while open navigations and controllers finish.
    void cleanupTestCase()
    {
        Router::setRoot(nullptr);
        m_window.reset();
        // The navigations still open answer from the event loop; closing the controllers ends
        // their own waits.
        QCoreApplication::sendPostedEvents();
        Di::reset();
        QCoreApplication::sendPostedEvents();
        // Objects handed to deleteLater() normally wait for the event loop, which will not run
        // again here; asking for this event type deletes them now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_server->stop(), 0);
    }

    // Qt Test calls this before each data row too, so every row signs in from a clean client.
    void init() { freshSession(); }

    // The role has no column of its own, as the test reads it from the login path. The parent
    // appears twice because the same field takes an e-mail address or a telephone number.
    void eachDemoUserSignsIn_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("home");
        QTest::newRow("nursery") << "/kres/login" << "kres@demo.zivezov" << "/kres/home";
        QTest::newRow("teacher") << "/ogretmen/login" << "ogretmen@demo.zivezov" << "/ogretmen/home";
        QTest::newRow("parent") << "/veli/login" << "veli@demo.zivezov" << "/veli/home";
        QTest::newRow("parent by telephone") << "/veli/login" << "5550000003" << "/veli/home";
        QTest::newRow("driver") << "/sofor/login" << "sofor@demo.zivezov" << "/sofor/home";
        QTest::newRow("administrator") << "/admin/login" << "admin@demo.zivezov" << "/admin/home";
    }

    void eachDemoUserSignsIn()
    {
        QFETCH(QString, login);
        QFETCH(QString, identifier);
        QFETCH(QString, home);
        signIn(login, identifier, QStringLiteral("demo1234"));
        // The reply comes from another process, so the route is polled for up to 10 s. The checks
        // below rely on the sign-in being complete by then.
        QTRY_COMPARE_WITH_TIMEOUT(m_nav->currentRoute(), home, 10000);
        QVERIFY(ApiBase::isAuthenticated());
        auto *auth = RoleSessions::signedIn();
        QVERIFY(auth);
        // Splitting "/veli/login" at the slashes gives an empty part, "veli" and "login"; section
        // 1 is the role, "veli".
        QCOMPARE(auth->role(), login.section(QLatin1Char('/'), 1, 1));
        QVERIFY(CacheService::read(QStringLiteral("auth:me:v2")));
        // The session answers "auth/me" with the same user.
        const ApiResponse me = QCoro::waitFor(ApiBase::get(QStringLiteral("auth/me")));
        QVERIFY(me.success);
        QCOMPARE(me.dataMap().at("user").as_object().at("role").as_string(), boost::json::string(auth->role().toStdString()));
        QCoro::waitFor(auth->logout());
        QTRY_COMPARE(m_nav->currentRoute(), QStringLiteral("/role-selection"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << "/veli/login" << "veli@demo.zivezov" << "yanlis12" << "E-posta/telefon veya şifre hatalı";
        // The password is right here and only the page is wrong, so this refusal depends on the
        // role check and not on the credentials.
        QTest::newRow("another role's page") << "/kres/login" << "veli@demo.zivezov" << "demo1234" << "Bu hesap bu giriş ekranı için yetkili değil";
    }

    void refusals()
    {
        QFETCH(QString, login);
        QFETCH(QString, identifier);
        QFETCH(QString, password);
        QFETCH(QString, message);
        signIn(login, identifier, password);
        // Waiting for the toast comes first: before the reply, the route is unchanged and nobody
        // is signed in anyway, so the two checks below would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(toastShows(message), 10000);
        QCOMPARE(m_nav->currentRoute(), login);
        QVERIFY(!ApiBase::isAuthenticated());
    }

    // The same main button drives all three stages, so each click must wait until step() has moved
    // on, from the identifier to the code (1) and then to the new password (2).
    void passwordReset()
    {
        open(QStringLiteral("/veli/login"));
        // Pushed on top of the login page instead of replacing it, unlike open().
        auto navigation = m_nav->toNamed(QStringLiteral("/veli/forgot-password"));
        Q_UNUSED(navigation)
        m_nav->finishTransition();
        auto *page = qobject_cast<ForgotPasswordView *>(m_nav->currentPage());
        QVERIFY(page);
        page->identifierEdit()->setText(QStringLiteral("veli@demo.zivezov"));
        QTest::mouseClick(page->mainButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->step(), 1, 10000);
        // The code is known only to the backend, which prints it; the group captures its six
        // digits. The result is checked before it is dereferenced.
        const auto code = m_server->waitForOutput(
            QRegularExpression(QStringLiteral("outbox: .* veli email veli@demo\\.zivezov: (\\d{6})$")));
        QVERIFY(code);
        page->codeEdit()->setText(*code);
        QTest::mouseClick(page->mainButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->step(), 2, 10000);
        page->newPasswordField()->edit()->setText(QStringLiteral("yeni-parola-1"));
        page->repeatField()->edit()->setText(QStringLiteral("yeni-parola-1"));
        QTest::mouseClick(page->mainButton(), Qt::LeftButton);
        // A finished reset leads back to the login page without a session, hence the separate
        // sign-in below.
        QTRY_COMPARE_WITH_TIMEOUT(m_nav->currentRoute(), QStringLiteral("/veli/login"), 10000);
        // The new password signs in.
        signIn(QStringLiteral("/veli/login"), QStringLiteral("veli@demo.zivezov"), QStringLiteral("yeni-parola-1"));
        QTRY_COMPARE_WITH_TIMEOUT(m_nav->currentRoute(), QStringLiteral("/veli/home"), 10000);
    }

    void startWithStoredSession()
    {
        signIn(QStringLiteral("/ogretmen/login"), QStringLiteral("ogretmen@demo.zivezov"), QStringLiteral("demo1234"));
        QTRY_COMPARE_WITH_TIMEOUT(m_nav->currentRoute(), QStringLiteral("/ogretmen/home"), 10000);
        // The next start: the token is in the protected store, the cached user is gone.
        const QString token = *ApiBase::heldToken();
        // The token had to be copied before this call, which resets ApiBase and removes the stored
        // token.
        freshSession();
        QCoro::waitFor(SecureStore::instance().write(QStringLiteral("auth_jwt_token"), token));
        // Set after freshSession(), because that clears the preferences.
        QCoro::waitFor(OnboardingPrefs::setOnboardingCompleted());
        // A static setting that shortens the splash's wait; it has to be in place before the
        // splash opens.
        SplashController::decisionDelay = std::chrono::milliseconds(20);
        open(QStringLiteral("/splash"));
        QTRY_COMPARE_WITH_TIMEOUT(m_nav->currentRoute(), QStringLiteral("/ogretmen/home"), 10000);
        QCOMPARE(RoleSessions::signedIn()->role(), QStringLiteral("ogretmen"));
    }
};

QTEST_MAIN(tst_SessionStandin)
#include "tst_session_standin.moc"
