#include "app/services/internet_check_service.h"

#include "app/services/fetch_time.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/async.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QTimer>

#include <coroutine>
#include <utility>

namespace {

const QString kLogName = QStringLiteral("InternetCheck");

bool foundIn(const QHostInfo &info)
{
    const auto addresses = info.addresses();
    return info.error() == QHostInfo::NoError && !addresses.isEmpty() && !addresses.first().isNull()
        && !addresses.first().toString().isEmpty();
}

} // namespace

// One lookup under a time limit, awaited once. Whichever comes first, the answer or the limit,
// decides; the other is cancelled on the spot (the timer stopped, the lookup aborted, and a
// late answer has no receiver once the probe is gone). The waiter is resumed from a call of
// its own on the event loop, never from inside this object's slots, so it may end the probe as
// soon as it runs. A signal awaited with a time limit could not promise that: its queued
// delivery may still arrive after the limit resumed the waiter and the awaiter is gone.
class InternetProbe : public QObject {
    Q_OBJECT
public:
    InternetProbe(const QString &host, std::chrono::milliseconds limit)
    {
        _limit.setSingleShot(true);
        connect(&_limit, &QTimer::timeout, this, [this] { decide(false); });
        // The member-slot form on purpose: the functor form leaks its slot object when the
        // lookup is aborted (Qt 6.4). The answer always arrives queued.
        _lookupId = QHostInfo::lookupHost(host, this, SLOT(onLookedUp(QHostInfo)));
        _limit.start(limit);
    }
    ~InternetProbe() override
    {
        if (!_answered)
            QHostInfo::abortHostLookup(_lookupId);
    }

    // co_await probe.decision(): the answer, or false once the limit passed.
    auto decision()
    {
        struct Awaiter {
            InternetProbe *probe;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> waiter)
            {
                probe->_waiter = waiter;
                if (probe->_decided)
                    probe->resumeSoon();
            }
            bool await_resume() const noexcept { return probe->_found; }
        };
        return Awaiter{this};
    }

private Q_SLOTS:
    void onLookedUp(const QHostInfo &info)
    {
        _answered = true;
        decide(foundIn(info));
    }

private:
    void decide(bool found)
    {
        if (std::exchange(_decided, true))
            return;
        _found = found;
        _limit.stop();
        if (!_answered) {
            QHostInfo::abortHostLookup(_lookupId);
            _answered = true;
        }
        if (_waiter)
            resumeSoon();
    }

    void resumeSoon()
    {
        // Posted to the application object, which outlives every probe.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter = std::exchange(_waiter, {})] { waiter.resume(); },
            Qt::QueuedConnection);
    }

    QTimer _limit;
    int _lookupId = -1;
    bool _answered = false;
    bool _decided = false;
    bool _found = false;
    std::coroutine_handle<> _waiter;
};

InternetCheckService &InternetCheckService::self()
{
    static InternetCheckService *service = new InternetCheckService();
    return *service;
}

void InternetCheckService::start()
{
    InternetCheckService &s = self();
    if (s._timer) {
        s._timer->stop();
        s._timer->deleteLater();
    }
    s._timer = new QTimer(&s);
    // The first check on the next turn of the event loop, the others every 10 seconds:
    // starting costs the caller (the start-up before the first frame) nothing.
    QTimer *timer = s._timer;
    connect(timer, &QTimer::timeout, &s, [timer] {
        timer->setInterval(kEvery);
        spawnDetached(_check(), kLogName);
    });
    timer->start(0);
}

void InternetCheckService::stop()
{
    InternetCheckService &s = self();
    if (s._timer) {
        s._timer->stop();
        s._timer->deleteLater();
        s._timer = nullptr;
    }
}

QCoro::Task<bool> InternetCheckService::_hasInternet()
{
    if (lookupLimit.count() <= 0)
        co_return false;
    InternetProbe probe(host, lookupLimit);
    co_return co_await probe.decision();
}

QCoro::Task<> InternetCheckService::_check()
{
    const QString now = FetchTime::toLocalIso(FetchTime::now());
    const bool yes = co_await _hasInternet();
    DevLog::log(QStringLiteral("[") + now + QStringLiteral("] internet: ")
                    + (yes ? QStringLiteral("VAR") : QStringLiteral("YOK")),
                kLogName);
}

#include "internet_check_service.moc"
