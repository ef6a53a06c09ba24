#pragma once
// Work that could not be sent, run in order as soon as a link is back. Work kept on failure
// waits, first in line, until the backend answers a request, the link comes back or a
// back-off delay ends: the system's link state alone does not say the backend is reachable.
// In memory only: a producer whose work must outlive the program keeps its own copy of it.
// The queue belongs to the session that filled it: a logout empties it, and an operation queued
// before a logout is never run under the account that signs in next.
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QString>
#include <QTimer>

#include <chrono>

#include <functional>

struct SyncOp {
    QString id;       // the producer's key of what the operation changes
    QString label;    // named in the failure message
    // Does the work; completing is success, throwing is failure.
    std::function<QCoro::Task<>()> run;
    // Called with the error's text when `run` fails; the producer undoes its change there.
    std::function<void(const QString &error)> onError;
    // A failure leaves it first in the queue, to run again once the backend answers, instead of
    // dropping it: for work the user entered and would lose.
    bool keepOnFailure = false;

    quint64 _serial = 0;   // set by enqueue; tells apart two operations with the same id
    int _session = 0;      // the session (ApiBase::logoutGeneration) that queued it
};

class SyncQueueController : public Controller {
public:
    RxList<SyncOp> queue;
    Rx<bool> busy{false};

    // The registered controller; made and registered permanently on first use.
    static SyncQueueController &instance();

    // The first wait before a kept operation is tried again on its own; it doubles up to
    // `retryDelayMax`. Tests shorten them.
    static inline std::chrono::milliseconds retryDelay{15000};
    static inline std::chrono::milliseconds retryDelayMax{120000};

    // Appends the operation and starts a flush when a link is up, none runs and the backend is
    // not known to be unreachable. `justFailed`: the producer's own send of it failed just now,
    // so it waits for a sign of the backend instead of being tried again at once.
    void enqueue(SyncOp op, bool justFailed = false);
    // Runs the queued operations in order while a link is up; returns at once when a flush
    // already runs or nothing is queued.
    QCoro::Task<> flush();

    // After what runs now, one more attempt of everything queued, whatever was learnt about the
    // backend: the session or the program is about to end.
    QCoro::Task<> sendNow();

    // A request got a successful answer: a queue that waits for the backend runs again.
    void backendAnswered();

    // Drops every queued operation, unsent and without a failure message (the logout).
    void dropAll();
    // How many operations wait; 0 when no queue was ever made.
    static qsizetype pending();

protected:
    void onInit() override;   // its subscription is own()ed and ends with the controller

private:
    void _notifyFailure(const SyncOp &op);
    void _waitForBackend();
    void _retryNow();
    quint64 _nextSerial = 1;
    // A kept operation failed: the system's link state says nothing about the backend then.
    bool _unreachable = false;
    std::chrono::milliseconds _nextDelay{0};
    QTimer _retryTimer;
};
