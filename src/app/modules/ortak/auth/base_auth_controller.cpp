#include "app/modules/ortak/auth/base_auth_controller.h"

#include "app/services/network/http_exchange.h"
#include "app/core/network/sync_queue_controller.h"
#include "app/records/json_parse.h"
#include "app/core/security/app_lifecycle_controller.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/theme/app_role.h"
#include "app/core/theme/role_theme_provider.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/ortak/auth/session_hooks.h"
#include "app/routes/core/app_routes.h"
#include "app/services/aktivite_takip_service.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/auth_api_service.h"
#include "app/services/cache_service.h"
#include "app/services/push_service.h"
#include "app/services/rp_cache.h"
#include "platform/log/dev_log.h"
#include "platform/overlay/snack_host.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/router/router.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QPointer>
#include <QTimer>

namespace {

// Completes once: the signal a bounded wait listens for.
class Completion : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void done();
};

QCoro::Task<> signalWhenDone(QCoro::Task<bool> task, QPointer<Completion> completion)
{
    try {
        co_await task;
    } catch (const std::exception &e) {
        DevLog::log(QStringLiteral("push token withdrawal failed: ") + QString::fromUtf8(e.what()),
                    QStringLiteral("auth"), 900);
    }
    if (completion)
        Q_EMIT completion->done();
}

// Waits for `task` at most `limit`; a late task runs on by itself and is then ignored.
QCoro::Task<> waitAtMost(QCoro::Task<bool> task, std::chrono::milliseconds limit)
{
    auto completion = std::make_unique<Completion>();
    QPointer<Completion> guard(completion.get());
    bool finished = false;   // the task may end before the wait starts
    QObject::connect(completion.get(), &Completion::done, completion.get(), [&finished] { finished = true; });
    spawnDetached(signalWhenDone(std::move(task), guard), QStringLiteral("auth"));
    if (!finished)
        co_await qCoro(completion.get(), &Completion::done, limit);
}

QString typeName(const boost::json::value &v)
{
    switch (v.kind()) {
    case boost::json::kind::null:
        return QStringLiteral("Null");
    case boost::json::kind::bool_:
        return QStringLiteral("bool");
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
        return QStringLiteral("int");
    case boost::json::kind::double_:
        return QStringLiteral("double");
    case boost::json::kind::string:
        return QStringLiteral("String");
    case boost::json::kind::array:
        return QStringLiteral("List");
    case boost::json::kind::object:
        return QStringLiteral("Map");
    }
    return QStringLiteral("unknown");
}

void go(QCoro::Task<QVariant> navigation)
{
    // The stack changes before the call returns; the page's result is not needed here.
    Q_UNUSED(navigation)
}

} // namespace

void BaseAuthController::onInit()
{
    auto &lifecycle = AppLifecycleController::instance();
    std::weak_ptr<Controller> weak = weak_from_this();
    lifecycle.onResume = [weak]() -> QCoro::Task<> {
        if (auto self = std::static_pointer_cast<BaseAuthController>(weak.lock()))
            return self->_onAppResumed();
        return []() -> QCoro::Task<> { co_return; }();
    };
    lifecycle.onResumeOwner = this;
}

void BaseAuthController::onClose()
{
    if (auto *lifecycle = AppLifecycleController::registered()) {
        if (lifecycle->onResumeOwner == this) {
            lifecycle->onResume = nullptr;
            lifecycle->onResumeOwner = nullptr;
        }
    }
}

bool BaseAuthController::_isCachedUser(const boost::json::object &fresh)
{
    const auto entry = CacheService::read(QString::fromLatin1(kMeCacheKey));
    if (!entry || !entry->v.is_object())
        return false;
    const auto *cached = entry->v.as_object().if_contains("user");
    if (!cached || !cached->is_object())
        return false;
    const auto &c = cached->as_object();
    const auto idOf = [](const boost::json::object &o) { return JsonParse::textForm(o.if_contains("id") ? *o.if_contains("id") : boost::json::value()); };
    const auto roleOf = [](const boost::json::object &o) { return JsonParse::textForm(o.if_contains("role") ? *o.if_contains("role") : boost::json::value()); };
    return !idOf(c).isEmpty() && idOf(c) == idOf(fresh) && roleOf(c) == roleOf(fresh);
}

void BaseAuthController::_failInvalidAnswer(const QString &identifier, bool tokenNull, const QString &userType)
{
    DevLog::log(QStringLiteral("login FAIL email=%1 sunucu yanıtı geçersiz (token_null=%2, user_type=%3)")
                    .arg(identifier, tokenNull ? QStringLiteral("true") : QStringLiteral("false"), userType),
                logName());
    AppToast::error(QStringLiteral("Sunucu yanıtı geçersiz"), {.title = QStringLiteral("Hata")});
}

QCoro::Task<> BaseAuthController::login(QString identifier, QString password)
{
    auto self = keepAlive();
    // A guard left over from a logout or an expired session must not block the attempt.
    ApiBase::loggingOut = false;
    DevLog::log(QStringLiteral("login attempt email=") + identifier, logName());

    const ApiResponse res = co_await AuthApiService::login(identifier, password, role());
    password.clear();
    if (isClosed())
        co_return;

    if (!res.success) {
        DevLog::log(QStringLiteral("login FAIL email=%1 status=%2 message=\"%3\"")
                        .arg(identifier).arg(res.statusCode).arg(res.message),
                    logName());
        AppToast::error(res.message.isEmpty() ? QStringLiteral("Bilinmeyen hata") : res.message,
                        {.title = QStringLiteral("Giriş başarısız")});
        co_return;
    }

    const boost::json::object data = res.dataMap();
    const boost::json::value *tokenValue = data.if_contains("token");
    const std::optional<QString> token = tokenValue && !tokenValue->is_null()
        ? std::optional<QString>(JsonParse::textForm(*tokenValue)) : std::nullopt;
    const boost::json::value *userValue = data.if_contains("user");
    if (!token || token->isEmpty() || !userValue || !userValue->is_object()) {
        _failInvalidAnswer(identifier, !token, userValue ? typeName(*userValue) : QStringLiteral("Null"));
        co_return;
    }
    const boost::json::object userObject = userValue->as_object();

    // A user of another role (or of none) cannot be the session of this role's pages.
    const boost::json::value *userRole = userObject.if_contains("role");
    if (!userRole || JsonParse::textForm(*userRole) != role()) {
        _failInvalidAnswer(identifier, false, QStringLiteral("Map"));
        co_return;
    }

    DevLog::log(QStringLiteral("login OK email=") + identifier, logName());
    co_await ApiBase::setToken(*token);
    if (isClosed())
        co_return;

    std::shared_ptr<const UserModel> model;
    try {
        model = std::make_shared<const UserModel>(UserModel::fromJson(userObject));
    } catch (const std::exception &e) {
        DevLog::log(QStringLiteral("login FAIL email=%1 kullanıcı okunamadı: %2")
                        .arg(identifier, QString::fromUtf8(e.what())),
                    logName());
    }
    if (!model) {
        // The token is already stored: take it back so that nothing of the attempt remains.
        co_await ApiBase::clearToken();
        AppToast::error(QStringLiteral("Sunucu yanıtı geçersiz"), {.title = QStringLiteral("Hata")});
        co_return;
    }
    user = model;
    _applyV2Role();
    _baslatMesajRozeti();
    AktiviteTakip::instance().baslat();

    // Another account than the one whose data the caches hold: nothing of it may be shown.
    if (!_isCachedUser(userObject)) {
        const QStringList lost = SessionCaches::unsent(model->id());
        CacheService::clear();
        RpCache::clearAll();
        co_await SessionCaches::clearAll();
        for (const QString &text : lost) AppToast::warning(text);
    }
    boost::json::object me;
    me["user"] = userObject;
    CacheService::write(QString::fromLatin1(kMeCacheKey), me);
    PushService::afterLogin();
    // The home is built on a turn of its own, once the sign-in's callbacks (the keychain
    // write's among them) have returned.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (isClosed())
        co_return;
    go(Router::offAllNamed(homeRoute()));
}

void BaseAuthController::_applyV2Role()
{
    if (auto *provider = RoleThemeProvider::registered())
        provider->setRole(AppRoles::fromBackendRole(role()));
}

void BaseAuthController::_baslatMesajRozeti()
{
    if (const auto u = user.peek())
        LoginHooks::run(*u, role());
}

QCoro::Task<> BaseAuthController::logout()
{
    auto self = keepAlive();
    // What the session started before the logout ends with it; the logout's own requests (the
    // push token's withdrawal may run on past the wait below) are left to finish.
    const quint64 sessionRequestsBefore = HttpExchange::nextSerial();
    co_await AktiviteTakip::instance().durdur();
    co_await waitAtMost(PushService::clearToken(), pushClearLimit);

    ApiBase::loggingOut = true;
    ++ApiBase::logoutGeneration;
    HttpExchange::cancel(sessionRequestsBefore);
    // What this session could not send yet is not sent for the next account.
    if (Di::isRegistered<SyncQueueController>())
        SyncQueueController::instance().dropAll();
    const QString sessionRole = role();
    try {
        co_await ApiBase::clearToken();
        CacheService::clear();
        RpCache::clearAll();
        co_await SessionCaches::clearAll();
        co_await LogoutHooks::run(LogoutHooks::Stage::SessionControllers, sessionRole);
        if (auto shell = Di::findShared<ShellController>())
            shell->clearHeader();
        user = nullptr;
        co_await roleCleanup();
        co_await LogoutHooks::run(LogoutHooks::Stage::RoleCleanup, sessionRole);
        if (SnackHost::isOpen())
            SnackHost::closeAll();
        go(Router::offAllNamed(AppRoutes::roleSelection));

        // A login within the delay keeps its own theme: another role's by its role, this
        // role's by its user.
        const AppRole themeRole = AppRoles::fromBackendRole(sessionRole);
        std::weak_ptr<Controller> weak = weak_from_this();
        ++s_pendingThemeClears;
        QTimer::singleShot(themeClearDelay, [themeRole, weak] {
            --s_pendingThemeClears;
            const auto session = std::static_pointer_cast<BaseAuthController>(weak.lock());
            if (session && session->isAuthed())
                return;
            if (auto *provider = RoleThemeProvider::registered(); provider && provider->role.peek() == themeRole)
                provider->clearRole();
        });
    } catch (...) {
        ApiBase::loggingOut = false;
        if (SnackHost::isOpen())
            SnackHost::closeAll();
        throw;
    }
    ApiBase::loggingOut = false;
    if (SnackHost::isOpen())
        SnackHost::closeAll();
}

QCoro::Task<> BaseAuthController::roleCleanup()
{
    co_return;
}

QCoro::Task<> BaseAuthController::_onAppResumed()
{
    auto self = keepAlive();
    if (!isAuthed() || ApiBase::loggingOut)
        co_return;
    const auto token = co_await ApiBase::getToken();
    if (!token || token->isEmpty())
        co_return;
    // Only the answer's side effect matters: a 401 runs the session-expired handler.
    co_await AuthApiService::me();
}

#include "base_auth_controller.moc"
