#include "platform/reactive/async.h"

#include "platform/log/dev_log.h"

#include <exception>

namespace {

QCoro::Task<> awaitLogged(QCoro::Task<> task, QString logName)
{
    try {
        co_await task;
    } catch (const std::exception &e) {
        DevLog::log(QStringLiteral("detached task failed: ") + QString::fromUtf8(e.what()), logName, 1000);
    } catch (...) {
        DevLog::log(QStringLiteral("detached task failed with an unknown exception"), logName, 1000);
    }
}

} // namespace

void spawnDetached(QCoro::Task<> task, QString logName)
{
    // The returned task is dropped at once; its frame frees itself when the awaited task ends.
    awaitLogged(std::move(task), std::move(logName));
}
