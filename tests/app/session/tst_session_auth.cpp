// The session of the five roles against the fake backend: login and each way it fails, the
// logout order and the answers it drops, the expired session once per token, the check on
// returning to the foreground, and the caches of a previous account.
#include "support/page_fixture.h"

#include "app/services/network/http_exchange.h"
#include "app/core/security/app_lifecycle_controller.h"
#include "app/core/theme/role_theme_provider.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/services/personel_cache_service.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ortak/auth/role_sessions.h"
#include "app/modules/ortak/auth/session_hooks.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/services/aktivite_takip_service.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/auth_api_service.h"
#include "app/services/cache_service.h"
#include "app/services/cached_loader.h"
#include "app/services/rp_cache.h"
#include "platform/overlay/snack_host.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/secure/secure_store.h"
#include "platform/storage/box_store.h"
#include "platform/storage/preferences.h"

#include <QCoroTimer>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;

namespace {

// Used by signIn() and the failing logins alike, so the log checks search for exactly the text
// that was sent.
const QString kPassword = QStringLiteral("gizli-parola-9");

// The same object serves as the backend's answer and as the expected cache content: loginSucceeds
// compares the stored user with user(4, "veli") member by member. A field added here therefore
// changes both sides together.
boost::json::object user(qint64 id, const char *role)
{
    return boost::json::object{{"id", id},        {"role", role},       {"email", "kisi@demo.zivezov"},
                               {"phone", nullptr}, {"ad", "Murat"},      {"soyad", "Demir"},
                               {"foto_url", nullptr}, {"kres_id", 1},    {"aktif", 1}};
}

// Both parts are plain JSON values, not a string and an object, so that a test can also send what
// a login must refuse or convert: a null or numeric token, or a list in place of the user.
boost::json::object loginData(const boost::json::value &token, const boost::json::value &u)
{
    return boost::json::object{{"token", token}, {"user", u}};
}

// The cast is unchecked, so it holds only while the installed store is the in-memory one. Peeking
// lets a test look at the token without going through a controller; an empty optional means that
// none is stored.
std::optional<QString> storedToken()
{
    return static_cast<MemorySecureStore &>(SecureStore::instance()).peek(QStringLiteral("auth_jwt_token"));
}

template<class T>
T &auth()
{
    return Di::put(std::make_shared<T>(), {.permanent = true});
}

// After a logout this value is final only once the deferred clear has run. Tests therefore poll
// it, or wait for _pendingThemeClears() to reach 0 before comparing.
AppRole themeRole()
{
    return RoleThemeProvider::registered()->role.peek();
}

} // namespace

// Login, logout and expiry work on process-wide state: static guards and limits, the token store,
// caches, hooks and the one shared fake backend. Each test therefore starts from init(), and a
// test that changes such state relies on init() or cleanup() to put it back.
class tst_SessionAuth : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;

    FakeBackend &fake() { return FakeBackend::shared(); }

    // Gives the backend one login answer and drives the login to its end. The role has to be the
    // controller's own, since an answer naming another role is refused. A failing check in here
    // returns from this helper only; the calling test goes on with the failure recorded.
    void signIn(BaseAuthController &c, qint64 id = 4, const char *role = "veli", const char *token = "tok-1")
    {
        // Limited to one use, so that a second signIn() in the same test gets its own token and
        // user instead of this answer again.
        fake().on("POST", "auth/login", FakeBackend::Reply::ok(loginData(token, user(id, role)))).times(1);
        QCoro::waitFor(c.login(QStringLiteral("veli@demo.zivezov"), kPassword));
        QVERIFY(c.isAuthed());
    }

private Q_SLOTS:
    // Qt Test calls init() again before the first test, with no cleanup() in between, so whatever
    // init() does must bear being done twice in a row.
    void initTestCase() { init(); }

    void init()
    {
        reset();
        m_shell = std::make_unique<Shell>();
        // The start page is part of what the tests assert: a refused login must leave the route
        // here, while a successful one has to move away from it.
        m_shell->open(QStringLiteral("/role-selection"));
        // These limits are static and outlive a test. logoutWhilePushWithdrawalHangs shortens the
        // first one to 300 ms and leaves it so, which is why both are set before each test.
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(3000);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(350);
    }

    void cleanup()
    {
        // A deferred theme clear of this test's logout must not reach the next test.
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        // The shell goes only after the wait above, so a late theme clear still finds it in place.
        m_shell.reset();
        // Undoes the 300 ms request limit of the "time-out" row, which would otherwise cut off the
        // delayed answers of later tests.
        ApiBase::_timeoutsForTests = ApiTimeouts{};
    }

    void loginSucceeds()
    {
        bool badgeStarted = false;
        LoginHooks::add(QStringLiteral("badge"), [&badgeStarted](const UserModel &u, const QString &role) {
            // Both arguments are checked, so the flag stays false if the hook runs with the wrong
            // account or role as well as if it never runs.
            badgeStarted = u.id() == 4 && role == QLatin1String("veli");
        });
        auto &veli = auth<VeliAuthController>();
        signIn(veli);

        const auto request = fake().lastRequest(QStringLiteral("auth/login"));
        QVERIFY(request);
        QCOMPARE(request->method, QByteArray("POST"));
        // The whole body is compared, so an extra member fails too. The role is not an argument of
        // login(); it comes from the controller.
        QCOMPARE(request->jsonObject(), (boost::json::object{{"email", "veli@demo.zivezov"},
                                                              {"password", kPassword.toStdString()},
                                                              {"role", "veli"}}));
        QCOMPARE(storedToken(), QStringLiteral("tok-1"));
        QCOMPARE(veli.user.peek()->id(), 4);
        QCOMPARE(themeRole(), AppRole::veli);
        QVERIFY(badgeStarted);
        QVERIFY(AktiviteTakip::instance().aktif());
        // Exactly one member: the user as received.
        const auto entry = CacheService::read(QStringLiteral("auth:me:v2"));
        QVERIFY(entry);
        // Comparing the whole value also shows that the token is not kept beside the user in the
        // cache.
        QCOMPARE(entry->v, boost::json::value(boost::json::object{{"user", user(4, "veli")}}));
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/veli/home"));
        // The identifier is logged; the password never.
        QVERIFY(logged(QStringLiteral("auth.veli|login attempt email=veli@demo.zivezov")));
        QVERIFY(logged(QStringLiteral("auth.veli|login OK email=veli@demo.zivezov")));
        QVERIFY(!logged(kPassword));
        QVERIFY(!logged(QStringLiteral("tok-1")));
    }

    // The title tells two groups apart. A login that was refused or never answered is "Giriş
    // başarısız" with a reason, while a successful answer with unusable data is "Hata" with one
    // fixed message, whichever part of the data is wrong.
    void loginFails_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QString>("toast");   // title|message

        QTest::newRow("wrong credentials") << QByteArray("refused") << "Giriş başarısız|E-posta/telefon veya şifre hatalı";
        // The backend's own message reaches the user unchanged here; the next row shows the
        // fallback when that message is empty.
        QTest::newRow("empty message") << QByteArray("empty") << "Giriş başarısız|Bilinmeyen hata";
        // The backend sends "Oturum geçersiz", yet the toast shows the fallback: before a login
        // there is no session that could have expired, so the 401 is reported as a plain failed
        // login.
        QTest::newRow("401 without a token") << QByteArray("401") << "Giriş başarısız|Bilinmeyen hata";
        QTest::newRow("server error") << QByteArray("500") << "Giriş başarısız|Sunucu hatası";
        QTest::newRow("time-out") << QByteArray("hang") << "Giriş başarısız|Sunucu zaman aşımı";
        // From this row on the backend reports success, so only the check of the data itself stops
        // the login.
        QTest::newRow("token null") << QByteArray("token-null") << "Hata|Sunucu yanıtı geçersiz";
        QTest::newRow("no token") << QByteArray("token-missing") << "Hata|Sunucu yanıtı geçersiz";
        QTest::newRow("user not an object") << QByteArray("user-list") << "Hata|Sunucu yanıtı geçersiz";
        QTest::newRow("user of another role") << QByteArray("other-role") << "Hata|Sunucu yanıtı geçersiz";
        QTest::newRow("unknown role string") << QByteArray("unknown-role") << "Hata|Sunucu yanıtı geçersiz";
        QTest::newRow("user unreadable") << QByteArray("user-unreadable") << "Hata|Sunucu yanıtı geçersiz";
    }

    // Whatever the failure, the outcome must be the same: no user, token, cached account or role
    // theme is left behind, and the page does not change.
    void loginFails()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QString, toast);
        // Something stored before the attempt stays as it was.
        CacheService::write(QStringLiteral("liste:1"), boost::json::array{1, 2});
        using R = FakeBackend::Reply;
        // Each row of the data needs its branch here. A kind without one registers no answer, and
        // the login would then fail for a reason the row does not name.
        if (kind == "refused")
            fake().on("POST", "auth/login", R::fail(QStringLiteral("E-posta/telefon veya şifre hatalı"), 400));
        else if (kind == "empty")
            fake().on("POST", "auth/login", R::fail(QString(), 403));
        else if (kind == "401")
            fake().on("POST", "auth/login", R::fail(QStringLiteral("Oturum geçersiz"), 401));
        else if (kind == "500")
            fake().on("POST", "auth/login", R::fail(QStringLiteral("Sunucu hatası"), 500));
        else if (kind == "hang") {
            // The hanging request ends only through this limit, so it is shortened to 300 ms to
            // keep the row quick.
            ApiBase::_timeoutsForTests.request = std::chrono::milliseconds(300);
            fake().hang("POST", "auth/login");
        } else if (kind == "token-null")
            fake().on("POST", "auth/login", R::ok(loginData(nullptr, user(4, "veli"))));
        else if (kind == "token-missing")
            fake().on("POST", "auth/login", R::ok(boost::json::object{{"user", user(4, "veli")}}));
        else if (kind == "user-list")
            fake().on("POST", "auth/login", R::ok(loginData("t", boost::json::array{1})));
        else if (kind == "other-role")
            fake().on("POST", "auth/login", R::ok(loginData("t", user(4, "kres"))));
        else if (kind == "unknown-role")
            fake().on("POST", "auth/login", R::ok(loginData("t", user(4, "mudur"))));
        else if (kind == "user-unreadable")
            fake().on("POST", "auth/login", R::ok(loginData("t", boost::json::object{{"role", "veli"}, {"id", "x"}})));

        auto &veli = auth<VeliAuthController>();
        QCoro::waitFor(veli.login(QStringLiteral("veli@demo.zivezov"), kPassword));

        // Polled, because the toast may come up only after login() has returned.
        QTRY_VERIFY(toastShows(toast));
        QVERIFY(!veli.isAuthed());
        // The stored token and the one requests use are checked separately: a token left in either
        // place would let a refused login act as a session.
        QVERIFY(!storedToken());
        QVERIFY(!ApiBase::isAuthenticated());
        QVERIFY(!CacheService::read(QStringLiteral("auth:me:v2")));
        QVERIFY(CacheService::read(QStringLiteral("liste:1")));
        QCOMPARE(themeRole(), AppRole::misafir);
        QCOMPARE(m_shell->route(), QStringLiteral("/role-selection"));
        QVERIFY(logged(QStringLiteral("auth.veli|login FAIL email=veli@demo.zivezov")));
        QVERIFY(!logged(kPassword));
    }

    // A token that arrives as the JSON number 12345 is accepted and stored as the text "12345";
    // only null or a missing token is refused.
    void numericTokenIsStoredAsText()
    {
        fake().on("POST", "auth/login", FakeBackend::Reply::ok(loginData(12345, user(4, "veli"))));
        auto &veli = auth<VeliAuthController>();
        QCoro::waitFor(veli.login(QStringLiteral("veli@demo.zivezov"), kPassword));
        QCOMPARE(storedToken(), QStringLiteral("12345"));
    }

    // The hooks write down their names as they run, so one list shows the order of the stages, the
    // order within a stage and the role filter together.
    void logoutTearsDownInOrder()
    {
        auto &veli = auth<VeliAuthController>();
        signIn(veli);
        veli.aktifCocukId = 7;
        CacheService::write(QStringLiteral("liste:1"), boost::json::array{1});
        RpCache::setList(QStringLiteral("sohbet"), QStringLiteral("veli"), 4, boost::json::array{boost::json::object{{"id", 1}}});
        PersonelCacheService::box()->put(QStringLiteral("kkull_1_personel_data"), boost::json::value("[]"));
        // Kept from before the logout, as the counter is static and earlier tests have moved it;
        // the check below is for a rise of exactly one.
        const int generation = ApiBase::logoutGeneration;

        QStringList steps;
        // Optional, so that a hook that never ran can be told from a request that failed with an
        // empty answer.
        std::optional<ApiResponse> duringLogout;
        // Registered first but expected second: the last argument sets the place within the stage,
        // not the order of registration. At this point the controller still holds its user
        // although token and caches are gone; any other state adds a step and makes the list
        // comparison fail.
        LogoutHooks::add(LogoutHooks::Stage::SessionControllers, QStringLiteral("rozet"), [&]() -> QCoro::Task<> {
            steps.append(QStringLiteral("rozet"));
            // Everything session-bound is gone already; requests fail at once.
            if (!ApiBase::loggingOut || ApiBase::isAuthenticated() || CacheService::read(QStringLiteral("liste:1"))
                || !RpCache::getList(QStringLiteral("sohbet"), QStringLiteral("veli"), 4).empty()
                || PersonelCacheService::box()->count() != 0 || !veli.isAuthed())
                steps.append(QStringLiteral("state wrong at rozet"));
            duringLogout = co_await AuthApiService::me();
        }, LogoutHooks::kMessageBadge);
        LogoutHooks::add(LogoutHooks::Stage::SessionControllers, QStringLiteral("bildirim"), [&]() -> QCoro::Task<> {
            steps.append(QStringLiteral("bildirim"));
            co_return;
        }, LogoutHooks::kNotifications);
        // Runs in the later stage, by which time the user must be cleared. If the controller still
        // had one, the step would read "tabs with user" and not match.
        LogoutHooks::add(LogoutHooks::Stage::RoleCleanup, QStringLiteral("veli tabs"), [&]() -> QCoro::Task<> {
            steps.append(veli.isAuthed() ? QStringLiteral("tabs with user") : QStringLiteral("tabs"));
            co_return;
        }, 0, QStringLiteral("veli"));
        // Bound to the role "kres", so the logout of a "veli" must pass it over; its name is
        // missing from the expected list for that reason.
        LogoutHooks::add(LogoutHooks::Stage::RoleCleanup, QStringLiteral("kres stacks"), [&]() -> QCoro::Task<> {
            steps.append(QStringLiteral("kres stacks"));
            co_return;
        }, 0, QStringLiteral("kres"));

        QCoro::waitFor(veli.logout());

        QCOMPARE(steps, (QStringList{QStringLiteral("bildirim"), QStringLiteral("rozet"), QStringLiteral("tabs")}));
        QVERIFY(duringLogout);
        // Status 0 and an empty message mean that the request was turned away locally, with
        // nothing to show the user. The check that auth/me was never asked for confirms it.
        QCOMPARE(duringLogout->statusCode, 0);
        QVERIFY(duringLogout->message.isEmpty());
        QVERIFY(!fake().lastRequest(QStringLiteral("auth/me")));
        QVERIFY(!AktiviteTakip::instance().aktif());
        QVERIFY(!veli.isAuthed());
        QVERIFY(!veli.aktifCocukId.peek());
        QVERIFY(!storedToken());
        QCOMPARE(ApiBase::logoutGeneration, generation + 1);
        QVERIFY(!ApiBase::loggingOut);
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/role-selection"));
        // The role theme goes back to the guest a little later.
        QTRY_COMPARE(themeRole(), AppRole::misafir);
        // The logout asked the backend for nothing.
        for (const auto &r : fake().requests())
            QVERIFY2(!r.path.contains(QLatin1String("auth/")) || r.path.endsWith(QLatin1String("auth/login")),
                     qPrintable(r.path));
    }

    // The logout waits 300 ms for the withdrawal, whose answer takes 5000 ms, so it returns with
    // the push token still in the preferences. The token goes when the answer arrives. That is
    // about as long as QTRY_VERIFY waits by default, hence the explicit 30000 ms at the end.
    void logoutWhilePushWithdrawalHangs()
    {
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(300);
        auto &kres = auth<KresAuthController>();
        signIn(kres, 2, "kres");
        Preferences::setString(QStringLiteral("fcm_push_token"), QStringLiteral("push-1"));
        // Answered long after the limit: the logout does not wait for it. (A withdrawal that
        // never ends would outlive the test.)
        fake().on("POST", "bildirim/push_sil", FakeBackend::Reply::ok().delayed(5000));
        QCoro::waitFor(kres.logout());
        QVERIFY(!kres.isAuthed());
        QVERIFY(fake().lastRequest(QStringLiteral("bildirim/push_sil")));
        QVERIFY(Preferences::getString(QStringLiteral("fcm_push_token")));   // not answered yet
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/role-selection"));
        // The late withdrawal still ends by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!Preferences::getString(QStringLiteral("fcm_push_token")), 30000);
    }

    // A request of the session that never gets an answer ends with the logout, quietly.
    void logoutEndsTheSessionsRequests()
    {
        auto &veli = auth<VeliAuthController>();
        signIn(veli);
        fake().hang("GET", "duyuru/liste");
        // The task is kept without waiting for it: the backend never answers, so waiting here
        // would block before the logout could begin.
        auto pending = ApiBase::get(QStringLiteral("duyuru/liste"));
        // Makes sure the request has really reached the backend. Otherwise the logout might stop
        // it before it was sent, which is a different case.
        QVERIFY(fake().waitForRequest(QStringLiteral("duyuru/liste")));
        QVERIFY(!pending.isReady());
        QCoro::waitFor(veli.logout());
        QTRY_VERIFY(pending.isReady());
        // The task is finished by now, so this only takes out its result.
        const ApiResponse r = QCoro::waitFor(std::move(pending));
        QVERIFY(!r.success);
        // The empty message is what keeps it quiet: a caller that shows the message of a failed
        // answer has nothing to show.
        QCOMPARE(r.message, QString());
        QCOMPARE(HttpExchange::pending(), 0);
    }

    // The answer is due after 1500 ms and the logout happens while it is outstanding. Neither the
    // callback nor the cache may receive data of the session that has ended.
    void lateCachedAnswerIsDropped()
    {
        auto &veli = auth<VeliAuthController>();
        signIn(veli);
        fake().on("GET", "duyuru/liste", FakeBackend::Reply::ok(boost::json::array{1, 2, 3}).delayed(1500));
        bool delivered = false;
        auto load = CachedLoader::loadRaw(
            [](std::optional<QString>) { return ApiBase::get(QStringLiteral("duyuru/liste")); },
            QStringLiteral("duyuru:liste"), [&delivered](const boost::json::value &, bool) { delivered = true; }, {});
        QVERIFY(fake().waitForRequest(QStringLiteral("duyuru/liste")));
        QCoro::waitFor(veli.logout());
        // The loader must have run to its end before the checks below; until then nothing could
        // have been delivered in any case, and they would prove nothing.
        QCoro::waitFor(std::move(load));
        QVERIFY(!delivered);
        QVERIFY(!CacheService::read(QStringLiteral("duyuru:liste")));
    }

    // The logout leaves a theme clear due 350 ms later, and the same role signs in before that.
    // When its time comes, the clear must leave the new session's theme alone.
    void sameRoleLoginKeepsItsTheme()
    {
        auto &veli = auth<VeliAuthController>();
        signIn(veli);
        QCoro::waitFor(veli.logout());
        signIn(veli, 4, "veli", "tok-2");
        // Without this wait the comparison would pass simply because the clear had not come up
        // yet.
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        QCOMPARE(themeRole(), AppRole::veli);
    }

    // The same overlap between two controllers: the clear left by the teacher's logout must not
    // wipe the theme that another role's login has set meanwhile.
    void anotherRoleKeepsItsThemeAfterLogout()
    {
        auto &ogretmen = auth<OgretmenAuthController>();
        signIn(ogretmen, 3, "ogretmen");
        QCOMPARE(themeRole(), AppRole::ogretmen);
        QCoro::waitFor(ogretmen.logout());
        auto &veli = auth<VeliAuthController>();
        signIn(veli, 4, "veli", "tok-2");
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        QCOMPARE(themeRole(), AppRole::veli);
    }

    void expiredSessionWarnsOncePerToken()
    {
        auto &veli = auth<VeliAuthController>();
        signIn(veli);
        m_shell->settle();
        CacheService::write(QStringLiteral("liste:1"), boost::json::array{1});
        fake().on("GET", "bildirim/liste", FakeBackend::Reply::fail(QStringLiteral("Oturum geçersiz"), 401));
        // Two requests answered 401 at the same moment.
        auto a = ApiBase::get(QStringLiteral("bildirim/liste"));
        // Started before either request is awaited, so both are under way with the same token and
        // both get the 401.
        auto b = ApiBase::get(QStringLiteral("bildirim/liste"));
        QCoro::waitFor(std::move(a));
        QCoro::waitFor(std::move(b));
        // Requests are held back for a moment, then go out again.
        QVERIFY(ApiBase::loggingOut);
        QTRY_VERIFY_WITH_TIMEOUT(!ApiBase::loggingOut, 2000);
        m_shell->settle();
        // Counted rather than searched for, since a second identical warning would satisfy a
        // search as well.
        QCOMPARE(toastTexts().count(QStringLiteral("Oturum|Oturumunuz sona erdi. Lütfen tekrar giriş yapın.")), 1);
        QCOMPARE(m_shell->route(), QStringLiteral("/role-selection"));
        // A depth of 1 shows that the stack was replaced, so the user cannot go back to a page of
        // the expired session.
        QCOMPARE(m_shell->navigator->depth(), 1);
        QTRY_VERIFY(!storedToken());
        QCOMPARE(themeRole(), AppRole::misafir);
        // Not a logout: caches and the user stay.
        QVERIFY(CacheService::read(QStringLiteral("liste:1")));
        QVERIFY(CacheService::read(QStringLiteral("auth:me:v2")));
        QVERIFY(veli.isAuthed());
        // A later 401 without a new token shows nothing more.
        SnackHost::closeAll();
        // The first warning has to be off the screen, or the check further down could not tell it
        // from a new one.
        QTRY_VERIFY(!toastShows(QStringLiteral("Oturumunuz sona erdi")));
        QCoro::waitFor(ApiBase::get(QStringLiteral("bildirim/liste")));
        // That something does not appear cannot be polled for, so a toast gets 50 ms of running
        // event loop in which to show up.
        QTest::qWait(50);
        QVERIFY(!toastShows(QStringLiteral("Oturumunuz sona erdi")));
        // The next token arms it again.
        signIn(veli, 4, "veli", "tok-3");
        QCoro::waitFor(ApiBase::get(QStringLiteral("bildirim/liste")));
        QTRY_VERIFY(toastShows(QStringLiteral("Oturumunuz sona erdi")));
    }

    // The 401 is due 600 ms after its request, well inside a logout that lasts at least 1500 ms.
    // The user is leaving already, so the expiry warning must stay away.
    void noWarningWhileLoggingOut()
    {
        auto &veli = auth<VeliAuthController>();
        signIn(veli);
        fake().on("GET", "bildirim/liste", FakeBackend::Reply::fail(QStringLiteral("Oturum geçersiz"), 401).delayed(600));
        auto pending = ApiBase::get(QStringLiteral("bildirim/liste"));
        QVERIFY(fake().waitForRequest(QStringLiteral("bildirim/liste")));
        // A slow withdrawal keeps the logout running while the 401 arrives.
        Preferences::setString(QStringLiteral("fcm_push_token"), QStringLiteral("push-1"));
        fake().on("POST", "bildirim/push_sil", FakeBackend::Reply::ok().delayed(100));
        // This hook, not the 100 ms withdrawal, is what stretches the logout beyond the moment the
        // 401 is due.
        LogoutHooks::add(LogoutHooks::Stage::SessionControllers, QStringLiteral("slow"), []() -> QCoro::Task<> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(1500));
        });
        QCoro::waitFor(veli.logout());
        QCoro::waitFor(std::move(pending));
        QTest::qWait(50);
        QVERIFY(!toastShows(QStringLiteral("Oturumunuz sona erdi")));
    }

    // Expiry and logout raise the same flag. The expiry lowers it after 400 ms; if it did so
    // regardless of a logout begun meanwhile, requests would go out again in the middle of the
    // teardown.
    void expiryGuardLeavesALogoutsGuardAlone()
    {
        auto &veli = auth<VeliAuthController>();
        signIn(veli);
        fake().on("GET", "bildirim/liste", FakeBackend::Reply::fail(QStringLiteral("Oturum geçersiz"), 401));
        QCoro::waitFor(ApiBase::get(QStringLiteral("bildirim/liste")));
        QVERIFY(ApiBase::loggingOut);
        // A logout starts while the expiry's 400 ms run; its guard must hold to its end.
        bool guardHeld = true;
        LogoutHooks::add(LogoutHooks::Stage::SessionControllers, QStringLiteral("slow"), [&guardHeld]() -> QCoro::Task<> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(600));
            // Read 600 ms into the hook, when the expiry's 400 ms are certainly over, so a guard
            // lowered by the expiry would show here as false.
            guardHeld = ApiBase::loggingOut;
        });
        QCoro::waitFor(veli.logout());
        QVERIFY(guardHeld);
        QVERIFY(!ApiBase::loggingOut);
    }

    void resumeCheck()
    {
        auto &lifecycle = AppLifecycleController::instance();
        auto &veli = auth<VeliAuthController>();
        // Signed out: no request.
        QCoro::waitFor(lifecycle.resumed());
        QVERIFY(!fake().lastRequest(QStringLiteral("auth/me")));

        signIn(veli);
        m_shell->settle();
        fake().on("GET", "auth/me", FakeBackend::Reply::ok(boost::json::object{{"user", user(4, "veli")}}));
        QCoro::waitFor(lifecycle.resumed());
        QVERIFY(fake().lastRequest(QStringLiteral("auth/me")));
        // A valid answer changes nothing for the user: the page stays where it was.
        QCOMPARE(m_shell->route(), QStringLiteral("/veli/home"));

        // An expired token: the warning of the session-expired handler, once.
        fake().clear();
        // The resume check meets the 401 first and the list request follows with the same session,
        // so a count of one shows that both share the once-per-token rule.
        fake().on("GET", "auth/me", FakeBackend::Reply::fail(QStringLiteral("Oturum geçersiz"), 401));
        fake().on("GET", "bildirim/liste", FakeBackend::Reply::fail(QStringLiteral("Oturum geçersiz"), 401));
        QCoro::waitFor(lifecycle.resumed());
        QCoro::waitFor(ApiBase::get(QStringLiteral("bildirim/liste")));
        m_shell->settle();
        QCOMPARE(toastTexts().count(QStringLiteral("Oturum|Oturumunuz sona erdi. Lütfen tekrar giriş yapın.")), 1);
        QCOMPARE(m_shell->route(), QStringLiteral("/role-selection"));
    }

    // The lifecycle holds a single resume handler together with its owner. The controller
    // initialised last takes it over, and one that is removed may clear it only while it is still
    // the owner.
    void resumeCheckBelongsToLastInitialised()
    {
        auto &lifecycle = AppLifecycleController::instance();
        auth<VeliAuthController>();
        auto &kres = auth<KresAuthController>();
        QCOMPARE(lifecycle.onResumeOwner, static_cast<const void *>(&kres));
        Di::remove<VeliAuthController>({}, true);
        // Removing the earlier controller must not take away the handler that now belongs to the
        // later one.
        QCOMPARE(lifecycle.onResumeOwner, static_cast<const void *>(&kres));
        Di::remove<KresAuthController>({}, true);
        QVERIFY(!lifecycle.onResume);
    }

    void anotherAccountClearsCaches_data()
    {
        QTest::addColumn<qint64>("nextId");
        QTest::addColumn<bool>("kept");
        QTest::newRow("same account") << qint64(4) << true;
        QTest::newRow("another account") << qint64(9) << false;
    }

    // An expiry, not a logout, separates the two logins, because a logout would empty the caches
    // itself. The login then decides by the account's id: 4 after 4 keeps everything, 9 after 4
    // clears everything.
    void anotherAccountClearsCaches()
    {
        QFETCH(qint64, nextId);
        QFETCH(bool, kept);
        auto &veli = auth<VeliAuthController>();
        signIn(veli, 4);
        // What the first account left unsent is told to the next one, not to itself.
        SessionCaches::addUnsent(QStringLiteral("test"), [](qint64 sonraki) {
            // The function is given the id of the account signing in; an empty text means that
            // there is nothing to report.
            return sonraki == 4 ? QString() : QStringLiteral("Gönderilmemiş 1 işlem silindi");
        });
        CacheService::write(QStringLiteral("liste:1"), boost::json::array{1});
        RpCache::setList(QStringLiteral("sohbet"), QStringLiteral("veli"), 4, boost::json::array{boost::json::object{{"id", 1}}});
        PersonelCacheService::box()->put(QStringLiteral("kkull_1_personel_data"), boost::json::value("[]"));
        // The session expires: the caches stay.
        fake().on("GET", "bildirim/liste", FakeBackend::Reply::fail(QString(), 401));
        QCoro::waitFor(ApiBase::get(QStringLiteral("bildirim/liste")));
        QTRY_VERIFY(!ApiBase::isAuthenticated());
        QVERIFY(CacheService::read(QStringLiteral("liste:1")));
        // The next login is itself a request, and requests are held back while the guard is up.
        QTRY_VERIFY(!ApiBase::loggingOut);

        signIn(veli, nextId, "veli", "tok-2");
        // QCOMPARE needs the same type on both sides, so the result of the read is turned into a
        // bool explicitly.
        QCOMPARE(bool(CacheService::read(QStringLiteral("liste:1"))), kept);
        QCOMPARE(toastShows(QStringLiteral("Gönderilmemiş 1 işlem silindi")), !kept);
        SessionCaches::addUnsent(QStringLiteral("test"), {});
        QCOMPARE(RpCache::getList(QStringLiteral("sohbet"), QStringLiteral("veli"), 4).empty(), !kept);
        // Checks for exactly the one entry written above, so a partly changed box does not pass as
        // kept.
        QCOMPARE(PersonelCacheService::box()->count() == 1, kept);
        // The new account is what the cache names now.
        const auto entry = CacheService::read(QStringLiteral("auth:me:v2"));
        QCOMPARE(entry->v.as_object().at("user").as_object().at("id").as_int64(), nextId);
    }
};

// Supplies main() with an application object and runs the private slots as tests. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_SessionAuth)
#include "tst_session_auth.moc"
