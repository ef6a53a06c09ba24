#pragma once
// Follows a task that a test does not await (a navigation, a dialog): whether it has ended,
// and what it gave or that it threw.
#include <QCoroTask>
#include <QVariant>

#include <memory>

struct TaskOutcome {
    bool done = false;
    bool threw = false;
    QVariant value;
};

// Starts following `task`; the outcome is filled in when the task ends.
std::shared_ptr<TaskOutcome> watch(QCoro::Task<QVariant> &&task);
