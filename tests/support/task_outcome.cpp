/*
 * Awaits a task in a detached coroutine that shares ownership of the outcome; done is set last,
 * after value or threw.
 */
#include "support/task_outcome.h"

namespace {

QCoro::Task<> collect(QCoro::Task<QVariant> task, std::shared_ptr<TaskOutcome> out)
{
    try {
        out->value = co_await task;
    } catch (...) {
        out->threw = true;
    }
    out->done = true;
}

} // namespace

std::shared_ptr<TaskOutcome> watch(QCoro::Task<QVariant> &&task)
{
    auto out = std::make_shared<TaskOutcome>();
    collect(std::move(task), out);
    return out;
}
