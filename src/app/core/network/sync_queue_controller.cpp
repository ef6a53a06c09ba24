#include "app/core/network/sync_queue_controller.h"

#include "app/core/network/connectivity_controller.h"
#include "app/core/ui/app_toast.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/workers.h"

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
    own(ever(ConnectivityController::instance().state, [this](const AppConnectivity &state) {
        if (linkUp(state) && !queue.peek().isEmpty() && !busy.peek())
            spawn(flush());
    }));
}

void SyncQueueController::enqueue(SyncOp op)
{
    op._serial = _nextSerial++;
    queue.append(std::move(op));
    if (linkUp(ConnectivityController::instance().state.peek()) && !busy.peek())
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
            if (!linkUp(ConnectivityController::instance().state.peek()))
                break;
            const SyncOp op = queue.peek().first();
            std::exception_ptr failure;
            try {
                if (op.run)
                    co_await op.run();
            } catch (...) {
                failure = std::current_exception();
            }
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

void SyncQueueController::_notifyFailure(const SyncOp &op)
{
    ErrorToastOptions options;
    options.actionLabel = QStringLiteral("Tekrar dene");
    options.onAction = [again = op] { SyncQueueController::instance().enqueue(again); };
    AppToast::error(op.label + QStringLiteral(" senkronize edilemedi"), options);
}
