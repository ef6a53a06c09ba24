// Where a start leads: the onboarding of a first-time user, the landing page without a
// session, the home of the signed-in role from the cached user (checked in the background) or
// from "auth/me", and what each failure of that check does. Also the splash screen's values.
#include "support/page_fixture.h"

#include "app/core/theme/role_theme_provider.h"
#include "app/modules/ortak/auth/role_sessions.h"
#include "app/modules/ortak/onboarding/onboarding_prefs.h"
#include "app/modules/ortak/splash/controllers/splash_controller.h"
#include "app/modules/ortak/splash/views/splash_view.h"
#include "app/services/aktivite_takip_service.h"
#include "app/services/api_services/api_base.h"
#include "app/services/cache_service.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/secure/secure_store.h"

#include <QPaintEvent>
#include <QPointer>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;

namespace {

// The id and the role are the only parts that vary, so a test can tell which record it sees. The
// same shape serves as the cached user and as the "user" part of an "auth/me" answer.
boost::json::object user(qint64 id, const char *role)
{
    return boost::json::object{{"id", id}, {"role", role}, {"email", "kisi@demo.zivezov"}, {"ad", "Ada"},
                               {"soyad", "Yılmaz"}, {"kres_id", 1}, {"aktif", 1}};
}

// Looks straight into the store instead of asking ApiBase, so a test can check the stored token
// apart from the one ApiBase holds.
std::optional<QString> storedToken()
{
    // The cast is unchecked: it needs the session set up by the fixture to have a
    // MemorySecureStore in place. An empty optional means there is no token under this key.
    return static_cast<MemorySecureStore &>(SecureStore::instance()).peek(QStringLiteral("auth_jwt_token"));
}

// Needs a registered theme provider, since the pointer is used without a check.
AppRole themeRole()
{
    return RoleThemeProvider::registered()->role.peek();
}

} // namespace

namespace {

// The areas `widget` repaints (each paint's bounding rectangle).
class PaintRects : public QObject {
public:
    // Recording starts with construction, so whatever was painted before is not counted. The
    // widget's events reach eventFilter() from here on.
    explicit PaintRects(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintRects() override
    {
        if (m_widget) m_widget->removeEventFilter(this);
    }
    QList<QRect> rects;

protected:
    // Returns false so that the widget still handles its paint; true would swallow the event and
    // leave the widget undrawn.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) rects << static_cast<QPaintEvent *>(e)->rect();
        return false;
    }

private:
    // Turns null by itself when the widget is destroyed first, which is what the destructor tests
    // before it touches the widget.
    QPointer<QWidget> m_widget;
};

} // namespace

// QtTest runs init() and cleanup() around each data row as well, so a row starts with its own
// Shell after a reset(). The fake backend and SplashController::decisionDelay are shared by the
// whole run, which is why the two splash screen tests put the delay back to 30 ms at their end.
class tst_SplashDecision : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Writes to the secure store and not through ApiBase::setToken(), as if an earlier run had
    // left the token there. The write is waited for, so the token is in place before a page opens.
    void storeToken(const QString &token = QStringLiteral("tok-9"))
    {
        QCoro::waitFor(SecureStore::instance().write(QStringLiteral("auth_jwt_token"), token));
    }

private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initSession();
        // Keeps the table of starts quick. The tests that watch the splash screen itself raise it
        // to 5000 ms.
        SplashController::decisionDelay = std::chrono::milliseconds(30);
    }

    void init()
    {
        reset();
        m_shell = std::make_unique<Shell>();
    }

    void cleanup()
    {
        // The shell goes before the connections are closed, so none of its pages is left to react
        // to a request that ends that way.
        m_shell.reset();
        // Answers still due go nowhere; the next test starts with free connections.
        fake().closeConnections();
    }

    // A row gives the state before the start (onboarding, token, cache, backend answer) and what
    // must hold after it (route, token, seeded role). The column types must match the QFETCH types
    // in decision().
    void decision_data()
    {
        QTest::addColumn<bool>("onboarded");
        QTest::addColumn<bool>("token");
        QTest::addColumn<QByteArray>("cache");   // "", "user:<role>", "not-object"
        // There is one more form, "same:<role>", for rows with a cached user: the answer repeats
        // the cached role and adds a "checked" mark that the test can wait for.
        QTest::addColumn<QByteArray>("me");      // "", "ok:<role>", "401", "403", "500", "drop", "no-user"
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("tokenKept");
        QTest::addColumn<QString>("seeded");     // the role whose auth controller holds the user

        // A token is stored here, yet the start leads to the onboarding: that question comes
        // before the session and leaves the token alone.
        QTest::newRow("first start") << false << true << QByteArray() << QByteArray() << "/onboarding" << true << "";
        // The token column is false at the end because there was none to begin with, not because
        // one was removed.
        QTest::newRow("no token") << true << false << QByteArray() << QByteArray() << "/role-selection" << false << "";
        // The cached role picks the home. The backend then confirms it, so the page stays where it
        // is.
        QTest::newRow("cached parent") << true << true << QByteArray("user:veli") << QByteArray("same:veli") << "/veli/home" << true << "veli";
        QTest::newRow("cached admin") << true << true << QByteArray("user:admin") << QByteArray("same:admin") << "/admin/home" << true << "admin";
        QTest::newRow("asked teacher") << true << true << QByteArray() << QByteArray("ok:ogretmen") << "/ogretmen/home" << true << "ogretmen";
        // The cached "user" is the text "veli" and not an object. It must not be read as a role:
        // the backend is asked, and its "sofor" decides.
        QTest::newRow("cache not an object") << true << true << QByteArray("not-object") << QByteArray("ok:sofor") << "/sofor/home" << true << "sofor";
        // 401 and 403 are verdicts on the session, so the token goes. The 500 and the dropped
        // connection below say nothing about it: the user still lands on the role selection, but
        // the token is kept.
        QTest::newRow("me 401") << true << true << QByteArray() << QByteArray("401") << "/role-selection" << false << "";
        QTest::newRow("me 403") << true << true << QByteArray() << QByteArray("403") << "/role-selection" << false << "";
        QTest::newRow("me 500") << true << true << QByteArray() << QByteArray("500") << "/role-selection" << true << "";
        QTest::newRow("no connection") << true << true << QByteArray() << QByteArray("drop") << "/role-selection" << true << "";
        QTest::newRow("me without user") << true << true << QByteArray() << QByteArray("no-user") << "/role-selection" << true << "";
        // The answer is a success with a user in it, but "mudur" has no home here. No role is
        // seeded and the token stays.
        QTest::newRow("unknown role") << true << true << QByteArray() << QByteArray("ok:mudur") << "/role-selection" << true << "";
        // Roles are compared with their case: "Veli" is not "veli", so neither the cached user nor
        // the backend's equal answer opens a home.
        QTest::newRow("role in another case") << true << true << QByteArray("user:Veli") << QByteArray("same:Veli") << "/role-selection" << true << "";
    }

    void decision()
    {
        QFETCH(bool, onboarded);
        QFETCH(bool, token);
        QFETCH(QByteArray, cache);
        QFETCH(QByteArray, me);
        QFETCH(QString, route);
        QFETCH(bool, tokenKept);
        QFETCH(QString, seeded);

        // Only the completed state is written. The first start relies on reset() having left none
        // behind.
        if (onboarded)
            QCoro::waitFor(OnboardingPrefs::setOnboardingCompleted());
        if (token)
            storeToken();
        // mid(5) cuts off "user:", so "user:Veli" gives "Veli" with its case intact. The temporary
        // bytes live long enough, because user() copies the text into the JSON object.
        if (cache.startsWith("user:"))
            CacheService::write(QStringLiteral("auth:me:v2"),
                                boost::json::object{{"user", user(7, cache.mid(5).constData())}});
        else if (cache == "not-object")
            CacheService::write(QStringLiteral("auth:me:v2"), boost::json::object{{"user", "veli"}});
        using R = FakeBackend::Reply;
        // With an empty `me` none of these branches applies and "auth/me" stays unscripted. Those
        // are the rows that end before the backend is needed.
        if (me.startsWith("ok:"))
            fake().on("GET", "auth/me", R::ok(boost::json::object{{"user", user(7, me.mid(3).constData())}, {"kres", "x"}}));
        else if (me == "401")
            fake().on("GET", "auth/me", R::fail(QStringLiteral("Oturum geçersiz"), 401));
        else if (me == "403")
            fake().on("GET", "auth/me", R::fail(QStringLiteral("Yetkisiz"), 403));
        else if (me == "500")
            fake().on("GET", "auth/me", R::fail(QStringLiteral("Sunucu hatası"), 500));
        else if (me == "drop")
            fake().drop("GET", "auth/me");
        else if (me == "no-user")
            fake().on("GET", "auth/me", R::ok(boost::json::object{{"user", nullptr}}));
        else if (me.startsWith("same:"))   // the background check finds the cached role again
            fake().on("GET", "auth/me", R::ok(boost::json::object{{"user", user(7, me.mid(5).constData())}, {"checked", true}}));

        // Opening the page starts the decision, so the token, the cache and the scripted answer
        // must all be in place by now.
        m_shell->open(QStringLiteral("/splash"));
        auto &splash = Di::find<SplashController>();
        // Read right after opening, while the decision still waits out its delay; later the text
        // may have moved on.
        QCOMPARE(splash.statusText.peek(), QStringLiteral("Yükleniyor..."));
        QTRY_COMPARE(m_shell->route(), route);
        // The background check, if any, has ended: its answer is stored before it may move on.
        if (me.startsWith("same:")) {
            // The entry written above has no "checked" key, so finding it proves that the
            // backend's answer has replaced the cached one.
            QTRY_VERIFY(CacheService::read(QStringLiteral("auth:me:v2"))
                        && CacheService::read(QStringLiteral("auth:me:v2"))->v.as_object().contains("checked"));
        }
        // A depth of one means the splash page was replaced and not covered, so going back cannot
        // lead to it.
        QCOMPARE(m_shell->navigator->depth(), 1);
        QCOMPARE(bool(storedToken()), tokenKept);
        // With nobody signed in the null pointer becomes an empty string, which equals the empty
        // `seeded` of such rows.
        QCOMPARE(RoleSessions::signedIn() ? RoleSessions::signedIn()->role() : QString(), seeded);
        if (!seeded.isEmpty()) {
            QCOMPARE(themeRole(), AppRoles::fromBackendRole(seeded));
            QCOMPARE(RoleSessions::signedIn()->user.peek()->id(), 7);
        } else {
            // Without a seeded user the theme must be the guest one, also where the backend named
            // a role that was not accepted.
            QCOMPARE(themeRole(), AppRole::misafir);
        }
        // Seeding is not a login: no usage tracking.
        QVERIFY(!AktiviteTakip::instance().aktif());
        // A fresh "auth/me" answer is stored whole.
        if (me.startsWith("ok:")) {
            // The "unknown role" row passes here too: its answer is kept although it opens no
            // home. The "kres" value shows that more than the user was stored.
            const auto entry = CacheService::read(QStringLiteral("auth:me:v2"));
            QVERIFY(entry);
            QCOMPARE(entry->v.as_object().at("kres"), boost::json::value("x"));
        }
        // The first-time user never sees the status change.
        if (!onboarded)
            QVERIFY(!fake().lastRequest(QStringLiteral("auth/me")));
    }

    void backgroundCheckMovesOnlyFromHome_data()
    {
        QTest::addColumn<bool>("wentDeeper");
        QTest::addColumn<QString>("route");
        QTest::newRow("still on home") << false << "/kres/home";
        QTest::newRow("went deeper") << true << "/veli/gun-sonu";
    }

    // The cache says "veli" and the backend says "kres", so the background check finds a changed
    // role. That may replace the old role's home, but not a page the user has since opened on top
    // of it.
    void backgroundCheckMovesOnlyFromHome()
    {
        QFETCH(bool, wentDeeper);
        QCoro::waitFor(OnboardingPrefs::setOnboardingCompleted());
        storeToken();
        CacheService::write(QStringLiteral("auth:me:v2"), boost::json::object{{"user", user(7, "veli")}});
        // The 1500 ms leave time to see the cached role's home, and in the second row to open the
        // deeper page, before the answer arrives.
        fake().on("GET", "auth/me", FakeBackend::Reply::ok(boost::json::object{{"user", user(7, "kres")}}).delayed(1500));
        m_shell->open(QStringLiteral("/splash"));
        // Home opens from the cache, before the backend answers.
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/veli/home"));
        if (wentDeeper) {
            auto navigation = m_shell->navigator->toNamed(QStringLiteral("/veli/gun-sonu"));
            Q_UNUSED(navigation)
        }
        QVERIFY(fake().waitForRequest(QStringLiteral("auth/me")));
        // The check seeds the fresh record (and its theme) just before it may move the page.
        QTRY_COMPARE_WITH_TIMEOUT(themeRole(), AppRole::kres, 15000);
        // Gives a move that follows the theme change time to happen. Without it the "went deeper"
        // row could pass just before a wrong move.
        m_shell->settle();
        QTEST(m_shell->route(), "route");
        // The fresh record and theme are taken either way.
        QCOMPARE(RoleSessions::registered(QStringLiteral("kres"))->user.peek()->id(), 7);
        QCOMPARE(themeRole(), AppRole::kres);
    }

    // The answer is held back for 1000 ms so that the teacher's home can be seen first. Otherwise
    // the wait for that route could miss it and find the role selection already open.
    void backgroundCheckRefused()
    {
        QCoro::waitFor(OnboardingPrefs::setOnboardingCompleted());
        storeToken();
        CacheService::write(QStringLiteral("auth:me:v2"), boost::json::object{{"user", user(7, "ogretmen")}});
        fake().on("GET", "auth/me", FakeBackend::Reply::fail(QStringLiteral("Yetkisiz"), 403).delayed(1000));
        m_shell->open(QStringLiteral("/splash"));
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/ogretmen/home"));
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/role-selection"));
        // The removal may finish after the route has changed, so it is polled. The cached user is
        // then read once.
        QTRY_VERIFY(!storedToken());
        QVERIFY(!CacheService::read(QStringLiteral("auth:me:v2")));
    }

    // The background check's refusal arrives after the user logged out and signed in again:
    // it speaks for the old session and leaves the new one (token, cached user, page) alone.
    void lateRefusalLeavesANewerSession_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("401") << 401;
        QTest::newRow("403") << 403;
    }

    // Calls the check directly from an open home page, without the splash, so that the session can
    // change at a fixed point: after the request has gone out and before its answer.
    void lateRefusalLeavesANewerSession()
    {
        QFETCH(int, status);
        storeToken(QStringLiteral("tok-eski"));
        // Makes ApiBase take up the stored token, so the request goes out with "tok-eski".
        QCOMPARE(QCoro::waitFor(ApiBase::getToken()), std::optional<QString>(QStringLiteral("tok-eski")));
        CacheService::write(QStringLiteral("auth:me:v2"), boost::json::object{{"user", user(7, "veli")}});
        int expired = 0;
        // Counts how often the session is declared expired; a refusal meant for the old session
        // must leave the count at zero.
        ApiBase::onSessionExpired = [&expired] { ++expired; };
        m_shell->open(QStringLiteral("/kres/home"));
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/kres/home"));

        // While the request is under way: a logout, then another user signs in.
        fake().on("GET", "auth/me", [status](const FakeBackend::Request &) {
            // The handler runs when the request arrives. It raises the logout generation and
            // replaces the token and the cached user before it refuses, so the refusal comes back
            // to a state that is no longer the one it was asked in.
            ++ApiBase::logoutGeneration;
            QCoro::waitFor(ApiBase::setToken(QStringLiteral("tok-yeni")));
            CacheService::write(QStringLiteral("auth:me:v2"), boost::json::object{{"user", user(8, "kres")}});
            return FakeBackend::Reply::fail(QStringLiteral("Yetkisiz"), status);
        });
        QCoro::waitFor(SplashController::_revalidateMe());
        // Exactly one request, carrying the old token: the refused check is not repeated with the
        // new one.
        QCOMPARE(fake().requests(QStringLiteral("auth/me")).size(), 1);
        QCOMPARE(fake().requests(QStringLiteral("auth/me")).first().header("Authorization"), QByteArray("Bearer tok-eski"));

        // The held and the stored token are checked separately, since clearing either one would
        // harm the new session.
        QCOMPARE(ApiBase::heldToken(), std::optional<QString>(QStringLiteral("tok-yeni")));
        QCOMPARE(storedToken(), std::optional<QString>(QStringLiteral("tok-yeni")));
        const auto cached = CacheService::read(QStringLiteral("auth:me:v2"));
        QVERIFY(cached);
        // User 8 is the newcomer; 7 would be the record cached for the old session.
        QCOMPARE(cached->v.as_object().at("user").as_object().at("id").as_int64(), 8);
        QCOMPARE(expired, 0);
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/kres/home"));
    }

    // The same check answered for the session it was asked in still ends that session.
    void refusalOfTheCurrentSessionEndsIt()
    {
        storeToken(QStringLiteral("tok-eski"));
        QCoro::waitFor(ApiBase::getToken());
        CacheService::write(QStringLiteral("auth:me:v2"), boost::json::object{{"user", user(7, "veli")}});
        m_shell->open(QStringLiteral("/veli/home"));
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/veli/home"));
        fake().on("GET", "auth/me", FakeBackend::Reply::fail(QStringLiteral("Yetkisiz"), 403));
        QCoro::waitFor(SplashController::_revalidateMe());
        QVERIFY(!storedToken());
        QVERIFY(!CacheService::read(QStringLiteral("auth:me:v2")));
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/role-selection"));
    }

    void splashScreenValues()
    {
        // Five seconds keep the page on the splash while its entrance is watched; with the usual
        // 30 ms it would already have moved on.
        SplashController::decisionDelay = std::chrono::milliseconds(5000);
        m_shell->open(QStringLiteral("/splash"));
        auto *view = qobject_cast<SplashView *>(m_shell->page());
        QVERIFY(view);
        auto &c = Di::find<SplashController>();
        QVERIFY(!view->logoShown());
        // The controller's flag is waited for first and the view second, because the view follows
        // the controller with its own animation.
        QTRY_VERIFY(c.showLogo.peek());
        QTRY_VERIFY(view->logoShown());
        QTRY_VERIFY(view->titleShown());
        // Reads as "if the loader is on, the title is shown": it fails only when the loader is due
        // while the title is still missing.
        QVERIFY(!c.showLoader.peek() || view->titleShown());
        QTRY_VERIFY(view->loaderShown());
        QCOMPARE(view->statusText(), QStringLiteral("Yükleniyor..."));
        // Two texts are set in a row without waiting. The view may skip the first, but it must end
        // on the last.
        c.statusText = QStringLiteral("Oturum doğrulanıyor...");
        c.statusText = QStringLiteral("Son adım");
        QTRY_COMPARE(view->statusText(), QStringLiteral("Son adım"));
        QTest::qWait(350);
        shot(m_shell->window.get(), QStringLiteral("splash"));
        SplashController::decisionDelay = std::chrono::milliseconds(30);
    }

    // Once its entrance is over the page repaints what moves (the halo and the shimmer), never
    // the whole window.
    void splashRepaintsOnlyWhatMoves()
    {
        SplashController::decisionDelay = std::chrono::milliseconds(5000);
        m_shell->open(QStringLiteral("/splash"));
        auto *view = qobject_cast<SplashView *>(m_shell->page());
        QVERIFY(view);
        QTRY_VERIFY(view->loaderShown());
        QTest::qWait(900);   // the last entrance (the loader's) is over
        // Installed only after the wait, so the larger repaints of the entrance are not counted.
        PaintRects paints(view);
        QTest::qWait(400);
        // Guards the loop below, which would pass on an empty list. It also shows that the page is
        // still animating after its entrance.
        QVERIFY(paints.rects.size() > 3);
        // A repaint must stay under a quarter of the page. For a view of 400 by 800 that is 80000
        // pixels: 280 by 280 (78400) passes, a full-width strip 200 high (80000) does not.
        const int whole = view->width() * view->height();
        for (const QRect &r : std::as_const(paints.rects))
            QVERIFY2(r.width() * r.height() < whole / 4, qPrintable(QStringLiteral("%1x%2").arg(r.width()).arg(r.height())));
        SplashController::decisionDelay = std::chrono::milliseconds(30);
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_SplashDecision)
#include "tst_splash_decision.moc"
