/*
 * Detects the application's return to the foreground and refreshes what may be stale. Qt's state
 * changes reach applicationStateChanged, which picks out a real return and spawns resumed. That
 * coroutine awaits the resume callback, then the flush of the sync queue, and only then starts the
 * page reloads.
 */
#include "app/core/security/app_lifecycle_controller.h"

#include "app/core/network/sync_queue_controller.h"
#include "app/core/page/page_refresh.h"
#include "app/core/refresh/refresh_registry.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"

#include <QGuiApplication>

AppLifecycleController *AppLifecycleController::registered()
{
    return Di::findShared<AppLifecycleController>().get();
}

AppLifecycleController &AppLifecycleController::instance()
{
    if (auto *c = registered())
        return *c;
    return Di::put(std::make_shared<AppLifecycleController>(), {.permanent = true});
}

void AppLifecycleController::onInit()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // Records the present state, because the signal reports only later changes.
        _last = QGuiApplication::applicationState();
        _wasActive = *_last == Qt::ApplicationActive;
        QObject::connect(app, &QGuiApplication::applicationStateChanged, context(),
                         [this](Qt::ApplicationState state) {
                             if (followsSystem)
                                 applicationStateChanged(state);
                         });
    }
}

void AppLifecycleController::applicationStateChanged(Qt::ApplicationState state)
{
    // A return needs an earlier active state: Inactive then Active at startup is none, while
    // Active, Inactive, Active is one.
    const bool returning = state == Qt::ApplicationActive && _wasActive && _last
        && *_last != Qt::ApplicationActive;
    _last = state;
    if (state == Qt::ApplicationActive)
        _wasActive = true;
    if (returning)
        spawn(resumed());
}

QCoro::Task<> AppLifecycleController::resumed()
{
    // Held across the awaits, since members are still used after them.
    auto self = keepAlive();
    if (onResume) {
        try {
            // A copy: the callback may be replaced while it runs.
            const auto check = onResume;
            co_await check();
        } catch (const std::exception &e) {
            // A failed check is only logged; the flush and the reloads still follow.
            DevLog::log(QStringLiteral("resume check failed: ") + QString::fromUtf8(e.what()),
                        QStringLiteral("lifecycle"), 900);
        }
    }
    // The controller may have closed while the check was awaited.
    if (isClosed())
        co_return;
    if (Di::isRegistered<SyncQueueController>())
        co_await SyncQueueController::instance().flush();
    // Looked up after the flush, because the active tab may change or its page close during the
    // wait.
    const GorunurdeTazelenir *aktif = RefreshRegistry::aktifAnahtar ? RefreshRegistry::sayfa(*RefreshRegistry::aktifAnahtar) : nullptr;
    spawnDetached(RefreshRegistry::aktifiTazele(), QStringLiteral("lifecycle"));
    PageRefresh::gorunenleriTazele(true, aktif);
}
