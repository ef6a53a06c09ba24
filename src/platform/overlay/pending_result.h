#pragma once
// A result that arrives later: the value a page is popped with, or a dialog is closed with.
// The first `complete` wins; a coroutine waiting on it resumes from the event loop, never
// inside the navigation or close call that delivered the value.
#include <QCoroTask>
#include <QVariant>

#include <coroutine>
#include <memory>
#include <vector>

class PendingResult : public std::enable_shared_from_this<PendingResult> {
public:
    static std::shared_ptr<PendingResult> create();

    void complete(const QVariant &value = {});
    bool isDone() const { return _done; }
    QVariant value() const { return _value; }

    // Completes with the value given to `complete`.
    static QCoro::Task<QVariant> wait(std::shared_ptr<PendingResult> result);

    // Await a named Awaiter, never a temporary one: GCC 12 destroys a temporary awaiter of a
    // co_await expression twice, which here drops a reference that was never taken.
    struct Awaiter {
        std::shared_ptr<PendingResult> result;
        bool await_ready() const noexcept { return result->_done; }
        void await_suspend(std::coroutine_handle<> waiter) { result->_waiters.push_back(waiter); }
        QVariant await_resume() const { return result->_value; }
    };

private:
    PendingResult() = default;
    bool _done = false;
    QVariant _value;
    std::vector<std::coroutine_handle<>> _waiters;
};
