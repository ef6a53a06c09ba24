#include "app/core/network/sync_queue_controller.h"

#include "app/core/network/connectivity_controller.h"
#include "app/core/ui/app_toast.h"
#include "app/services/api_services/api_base.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/workers.h"

#include <QCoroTimer>

#include <exception>

namespace {

bool linkUp(AppConnectivity state)
{
    return state == AppConnectivity::online || state == AppConnectivity::metered;
}

QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("bilinmeyen hata");
    }
}

} // namespace

SyncQueueController &SyncQueueController::instance()
{
    return Di::findOrPut<SyncQueueController>(Di::PutOptions{.permanent = true});
}

void SyncQueueController::onInit()
{
    _retryTimer.setSingleShot(true);
    _retryTimer.callOnTimeout([this] { _retryNow(); });
    // A link that comes back is a reason to try the backend again.
    own(ever(ConnectivityController::instance().state, [this](const AppConnectivity &state) {
        if (linkUp(state)) _retryNow();
    }));
    ApiBase::onBackendAnswered = [] {
        if (Di::isRegistered<SyncQueueController>()) SyncQueueController::instance().backendAnswered();
    };
}

void SyncQueueController::enqueue(SyncOp op, bool justFailed)
{
    if (queue.peek().isEmpty() && !busy.peek()) {
        // Nothing waits: what was learnt about the backend belongs to older work.
        _unreachable = false;
        _nextDelay = std::chrono::milliseconds{0};
        _retryTimer.stop();
    }
    op._serial = _nextSerial++;
    op._session = ApiBase::logoutGeneration;
    queue.append(std::move(op));
    if (justFailed) _waitForBackend();
    if (!_unreachable && linkUp(ConnectivityController::instance().state.peek()) && !busy.peek())
        spawn(flush());
}

void SyncQueueController::backendAnswered()
{
    if (!_unreachable) return;
    // Deferred: the answer is still being handed to its own caller.
    QTimer::singleShot(0, &_retryTimer, [this] { _retryNow(); });
}

qsizetype SyncQueueController::pending()
{
    return Di::isRegistered<SyncQueueController>() ? instance().queue.peek().size() : 0;
}

void SyncQueueController::dropAll()
{
    queue.clear();
    _unreachable = false;
    _nextDelay = std::chrono::milliseconds{0};
    _retryTimer.stop();
}

void SyncQueueController::_waitForBackend()
{
    _unreachable = true;
    _nextDelay = _nextDelay.count() == 0 ? retryDelay : std::min(_nextDelay * 2, retryDelayMax);
    _retryTimer.start(_nextDelay);
}

void SyncQueueController::_retryNow()
{
    if (isClosed()) return;
    _unreachable = false;
    _retryTimer.stop();
    if (!queue.peek().isEmpty() && !busy.peek() && linkUp(ConnectivityController::instance().state.peek()))
        spawn(flush());
}

QCoro::Task<> SyncQueueController::flush()
{
    if (busy.peek() || queue.peek().isEmpty())
        co_return;
    auto self = keepAlive();
    busy = true;
    try {
        while (!isClosed() && !queue.peek().isEmpty()) {
            if (_unreachable || !linkUp(ConnectivityController::instance().state.peek()))
                break;
            const SyncOp op = queue.peek().first();
            if (op._session != ApiBase::logoutGeneration) {
                // Made by a session that has ended: another account's token must not carry it.
                queue.removeIf([serial = op._serial](const SyncOp &queued) { return queued._serial == serial; });
                continue;
            }
            std::exception_ptr failure;
            try {
                if (op.run)
                    co_await op.run();
            } catch (...) {
                failure = std::current_exception();
            }
            if (op._session != ApiBase::logoutGeneration) {
                // The session ended while it ran: its failure is no concern of the next one.
                queue.removeIf([serial = op._serial](const SyncOp &queued) { return queued._serial == serial; });
                continue;
            }
            if (failure && op.keepOnFailure) {
                // It stays first, so nothing queued after it overtakes it.
                _waitForBackend();
                break;
            }
            if (!failure) _nextDelay = std::chrono::milliseconds{0};
            // The producer may have removed (replaced) it meanwhile: then nothing goes.
            queue.removeIf([serial = op._serial](const SyncOp &queued) { return queued._serial == serial; });
            if (failure) {
                if (op.onError)
                    op.onError(errorText(failure));
                _notifyFailure(op);
            }
        }
    } catch (...) {
        busy = false;
        throw;
    }
    busy = false;
}

QCoro::Task<> SyncQueueController::sendNow()
{
    auto self = keepAlive();
    while (busy.peek() && !isClosed()) co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    if (isClosed()) co_return;
    _unreachable = false;
    _retryTimer.stop();
    co_await flush();
}

void SyncQueueController::_notifyFailure(const SyncOp &op)
{
    ErrorToastOptions options;
    options.actionLabel = QStringLiteral("Tekrar dene");
    options.onAction = [again = op] {
        // A newer operation on the same thing queued meanwhile replaces this old one.
        SyncQueueController &q = SyncQueueController::instance();
        for (const SyncOp &queued : q.queue.peek())
            if (queued.id == again.id) return;
        // A toast that outlived its session retries nothing.
        if (again._session != ApiBase::logoutGeneration) return;
        q.enqueue(again);
    };
    AppToast::error(op.label + QStringLiteral(" senkronize edilemedi"), options);
}
