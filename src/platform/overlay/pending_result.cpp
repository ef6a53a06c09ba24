/*
 * Carries one value from the code that finishes an operation to the coroutines waiting for it,
 * parking their handles until the first completion stores the value and then scheduling each
 * resume.
 */
#include "platform/overlay/pending_result.h"

#include <QCoreApplication>
#include <QMetaObject>

std::shared_ptr<PendingResult> PendingResult::create()
{
    return std::shared_ptr<PendingResult>(new PendingResult);
}

void PendingResult::complete(const QVariant &value)
{
    if (_done)
        return;
    _done = true;
    _value = value;
    // Emptied before anything resumes, because without an application object a waiter runs right
    // here.
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto waiter : waiters) {
        if (auto *app = QCoreApplication::instance()) {
            // Resume from the event loop: the caller is usually in the middle of a pop or close.
            QMetaObject::invokeMethod(
                app, [self = shared_from_this(), waiter] { waiter.resume(); }, Qt::QueuedConnection);
        } else {
            waiter.resume();
        }
    }
}

QCoro::Task<QVariant> PendingResult::wait(std::shared_ptr<PendingResult> result)
{
    Awaiter awaiter{result};
    const QVariant value = co_await awaiter;
    co_return value;
}
