/*
 * Runs the opening animation and the start-up decision as two independent coroutines. The decision
 * waits a set delay, sends a first-time user to onboarding, and otherwise turns the stored token
 * and the cached or fetched profile into a route. A profile taken from the cache is used straight
 * away while a background request checks it and may later correct the session, theme or page.
 * Pauses are tied to the controller's context, so closing the controller wakes them early and
 * their callers stop.
 */
#include "app/modules/ortak/splash/controllers/splash_controller.h"

#include "app/records/json_parse.h"
#include "app/core/theme/app_role.h"
#include "app/core/theme/role_theme_provider.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/modules/ortak/auth/role_sessions.h"
#include "app/modules/ortak/auth/session_hooks.h"
#include "app/modules/ortak/onboarding/onboarding_prefs.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/auth_api_service.h"
#include "app/services/cache_service.h"
#include "app/services/push_service.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/async.h"
#include "platform/router/router.h"

#include <QTimer>

#include <coroutine>
#include <memory>
#include "app/routes/core/app_routes.h"

namespace {

using namespace std::chrono_literals;
const QString kLog = QStringLiteral("splash");
const QString kRoleSelection = AppRoutes::roleSelection;

void replaceAll(const QString &route)
{
    auto navigation = Router::offAllNamed(route);
    Q_UNUSED(navigation)
}

QString roleOf(const boost::json::object &user)
{
    const auto *role = user.if_contains("role");
    return role ? JsonParse::textForm(*role) : QString();
}

// Gives nullopt when the entry is absent or its "user" is not an object, which sends the caller to
// the network. The object is copied out because the pointer leads into the local entry.
std::optional<boost::json::object> cachedUser()
{
    const auto entry = CacheService::read(QString::fromLatin1(BaseAuthController::kMeCacheKey));
    if (!entry || !entry->v.is_object())
        return std::nullopt;
    const auto *user = entry->v.as_object().if_contains("user");
    if (!user || !user->is_object())
        return std::nullopt;
    return user->as_object();
}

// A role without a home route yields an empty optional, which equals no route, so it cannot match
// by accident.
bool isHomeRoute(const QString &route)
{
    for (const QString &role : RoleSessions::roles()) {
        if (RoleSessions::homeRouteOf(role) == route)
            return true;
    }
    return false;
}

// Resumes after `interval`, or at once when `context` goes (the controller closed): a pause
// never outlives its controller, so no coroutine is left waiting when the application ends.
// `await_resume` tells whether the whole interval passed. Await a named Pause.
struct Pause {
    QObject *context;
    std::chrono::milliseconds interval;
    bool elapsed = false;

    // With no context there is nothing to own the timer, so the coroutine does not suspend and
    // `elapsed` stays false, just as for an interrupted pause.
    bool await_ready() const noexcept { return context == nullptr; }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        // The timer is a child of the context: it dies with it, and its destroyed signal then
        // resumes the waiter.
        auto *timer = new QTimer(context);
        timer->setSingleShot(true);
        // Both handlers share this flag because a finished timer is also destroyed later; without
        // it the second signal would resume the coroutine twice.
        auto resumed = std::make_shared<bool>(false);
        // `this` points to the Pause in the waiting coroutine's frame. `elapsed` must be set
        // before resume(), which reads it through await_resume and may end that frame, so nothing
        // follows the resume.
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, waiter, resumed] {
            *resumed = true;
            elapsed = true;
            timer->deleteLater();
            waiter.resume();
        });
        QObject::connect(timer, &QObject::destroyed, [waiter, resumed] {
            if (!std::exchange(*resumed, true))
                waiter.resume();
        });
        timer->start(interval);
    }
    bool await_resume() const noexcept { return elapsed; }
};

} // namespace

void SplashController::onInit()
{
    spawn(_startAnimations());
    spawn(_initializeApp());
}

// The steps add up: the logo shows after 200 ms, the title after 700 ms and the loader after 1100
// ms. Closing the controller during any pause leaves the remaining flags untouched.
QCoro::Task<> SplashController::_startAnimations()
{
    // Holds the controller across the suspensions, since its members are used after each one.
    auto self = keepAlive();
    Pause logo{context(), 200ms};
    const bool logoBitti = co_await logo;
    if (!logoBitti || isClosed())
        co_return;
    showLogo = true;
    Pause title{context(), 500ms};
    const bool baslikBitti = co_await title;
    if (!baslikBitti || isClosed())
        co_return;
    showTitle = true;
    Pause loader{context(), 400ms};
    const bool yukleyiciBitti = co_await loader;
    if (!yukleyiciBitti || isClosed())
        co_return;
    showLoader = true;
}

QCoro::Task<> SplashController::_initializeApp()
{
    auto self = keepAlive();
    bool failed = false;
    try {
        Pause delay{context(), decisionDelay};
        const bool beklendi = co_await delay;
        if (!beklendi || isClosed())
            co_return;
        const bool tanitimGoruldu = co_await OnboardingPrefs::isOnboardingCompleted();
        if (!tanitimGoruldu) {
            replaceAll(AppRoutes::onboarding);
            co_return;
        }
        statusText = QStringLiteral("Oturum doğrulanıyor...");
        const AuthDestination destination = co_await _resolveDestination();
        if (isClosed())
            co_return;
        // The session is seeded before the route changes, so the auth controller and theme are set
        // when the home page is requested.
        if (destination.user) {
            PushService::afterLogin();
            _seedAuthController(*destination.user);
        }
        replaceAll(destination.route);
    } catch (const std::exception &e) {
        DevLog::log(QStringLiteral("decision failed: ") + QString::fromUtf8(e.what()), kLog, 900);
        failed = true;
    }
    // A thrown error still leads off the splash page, to the role selection, unless the controller
    // has closed meanwhile.
    if (failed && !isClosed())
        replaceAll(kRoleSelection);
}

// Without a token the profile is not consulted at all. With one, the cached profile wins over the
// network, and the returned user is empty whenever no profile could be obtained.
QCoro::Task<SplashController::AuthDestination> SplashController::_resolveDestination()
{
    const auto token = co_await ApiBase::getToken();
    if (!token || token->isEmpty())
        co_return AuthDestination{kRoleSelection, std::nullopt};

    QString role;
    std::optional<boost::json::object> user = cachedUser();
    if (user) {
        // Not awaited, so a start with a cached profile does not wait for the server's answer.
        spawnDetached(_revalidateMe(), kLog);
        role = roleOf(*user);
    } else {
        const ApiResponse res = co_await AuthApiService::me();
        if (!res.success) {
            // Any other failure (no connection) keeps the token for the next start.
            if (res.statusCode == 401 || res.statusCode == 403)
                co_await ApiBase::clearToken();
            co_return AuthDestination{kRoleSelection, std::nullopt};
        }
        const boost::json::object data = res.dataMap();
        const auto *fresh = data.if_contains("user");
        if (!fresh || !fresh->is_object())
            co_return AuthDestination{kRoleSelection, std::nullopt};
        user = fresh->as_object();
        // The whole data map is stored, not just the user, because cachedUser() looks for "user"
        // inside it.
        CacheService::write(QString::fromLatin1(BaseAuthController::kMeCacheKey), data);
        role = roleOf(*user);
    }
    co_return AuthDestination{_routeForRole(role), user};
}

QString SplashController::_routeForRole(const QString &role)
{
    // An empty or unknown role has no home route and ends at the role selection.
    return RoleSessions::homeRouteOf(role).value_or(kRoleSelection);
}

void SplashController::_seedAuthController(const boost::json::object &user)
{
    const QString role = roleOf(user);
    if (role.isEmpty())
        return;
    std::shared_ptr<const UserModel> model;
    try {
        // The model is parsed before any controller is touched, so an unreadable profile leaves
        // the auth state and theme as they were.
        model = std::make_shared<const UserModel>(UserModel::fromJson(user));
    } catch (const std::exception &e) {
        DevLog::log(QStringLiteral("cached user unreadable: ") + QString::fromUtf8(e.what()), kLog, 900);
        return;
    }
    // An unknown role seeds nothing and leaves the theme alone.
    BaseAuthController *auth = RoleSessions::ensure(role);
    if (!auth)
        return;
    // The user is assigned before the login hooks run, so a hook that reads the controller finds
    // it filled.
    auth->user = model;
    if (auto *provider = RoleThemeProvider::registered())
        provider->setRole(AppRoles::fromBackendRole(role));
    // A restored session starts what a login starts (the unread-message badge among them).
    LoginHooks::run(*model, role);
}

QCoro::Task<> SplashController::_revalidateMe()
{
    // The answer speaks for the session it was asked in; after a logout (and perhaps a new
    // sign-in) it must neither clear the newer session nor seed or move anything.
    const int generation = ApiBase::logoutGeneration;
    // Taken before the request is sent. Comparing the token as well as the generation also catches
    // a token replaced without a logout being counted.
    const std::optional<QString> token = ApiBase::heldToken();
    const auto sameSession = [generation, token] {
        return ApiBase::logoutGeneration == generation && ApiBase::heldToken() == token;
    };
    try {
        const ApiResponse res = co_await AuthApiService::me();
        if (!sameSession())
            co_return;
        if (!res.success) {
            // Only a refusal ends the session; a 500 or a lost connection leaves token, cache and
            // page alone.
            if (res.statusCode == 401 || res.statusCode == 403) {
                co_await ApiBase::clearToken();
                CacheService::remove(QString::fromLatin1(BaseAuthController::kMeCacheKey));
                replaceAll(kRoleSelection);
            }
            co_return;
        }
        const boost::json::object data = res.dataMap();
        CacheService::write(QString::fromLatin1(BaseAuthController::kMeCacheKey), data);
        const auto *fresh = data.if_contains("user");
        if (!fresh || !fresh->is_object())
            co_return;
        const boost::json::object user = fresh->as_object();
        _seedAuthController(user);
        const QString target = _routeForRole(roleOf(user));
        const QString current = Router::currentRoute();
        // Moves only someone still on a home page: if the cache said one role and the server
        // another, the first home is swapped for the second, while a deeper page is not
        // interrupted. A role without a home moves nothing.
        if (isHomeRoute(current) && current != target && target != kRoleSelection)
            replaceAll(target);
    } catch (const std::exception &e) {
        DevLog::log(QStringLiteral("background check failed: ") + QString::fromUtf8(e.what()), kLog);
    }
}
