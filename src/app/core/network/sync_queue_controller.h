#pragma once
// Work that could not be sent while offline, run in order as soon as a link is back.
// In memory only: operations still queued when the application ends are lost.
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QString>

#include <functional>

struct SyncOp {
    QString id;       // the producer's key of what the operation changes
    QString label;    // named in the failure message
    // Does the work; completing is success, throwing is failure.
    std::function<QCoro::Task<>()> run;
    // Called with the error's text when `run` fails; the producer undoes its change there.
    std::function<void(const QString &error)> onError;

    quint64 _serial = 0;   // set by enqueue; tells apart two operations with the same id
};

class SyncQueueController : public Controller {
public:
    RxList<SyncOp> queue;
    Rx<bool> busy{false};

    // The registered controller; made and registered permanently on first use.
    static SyncQueueController &instance();

    // Appends the operation and starts a flush when a link is up and none runs.
    void enqueue(SyncOp op);
    // Runs the queued operations in order while a link is up; returns at once when a flush
    // already runs or nothing is queued.
    QCoro::Task<> flush();

protected:
    void onInit() override;   // its subscription is own()ed and ends with the controller

private:
    void _notifyFailure(const SyncOp &op);
    quint64 _nextSerial = 1;
};
