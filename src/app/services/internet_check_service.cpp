#include "app/services/internet_check_service.h"

#include "app/services/fetch_time.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/async.h"

#include <QCoroSignal>
#include <QTimer>


namespace {
const QString kLogName = QStringLiteral("InternetCheck");
}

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
    connect(s._timer, &QTimer::timeout, &s, [] { spawnDetached(_check(), kLogName); });
    spawnDetached(_check(), kLogName);
    s._timer->start(kEvery);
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
    InternetCheckService &s = self();
    // The member-slot form on purpose: the functor form leaks its slot object when the
    // lookup is aborted below (Qt 6.4). The answer always arrives queued, after we wait.
    const int id = QHostInfo::lookupHost(host, &s, SLOT(_onLookedUp(QHostInfo)));

    const auto deadline = std::chrono::steady_clock::now() + lookupLimit;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        const auto result = co_await qCoro(&s, &InternetCheckService::_lookedUp, left);
        if (!result)
            break;
        if (std::get<0>(*result) == id)
            co_return std::get<1>(*result);
    }
    QHostInfo::abortHostLookup(id);
    co_return false;
}

void InternetCheckService::_onLookedUp(const QHostInfo &info)
{
    const auto addresses = info.addresses();
    const bool found = info.error() == QHostInfo::NoError && !addresses.isEmpty()
        && !addresses.first().isNull() && !addresses.first().toString().isEmpty();
    Q_EMIT _lookedUp(info.lookupId(), found);
}

QCoro::Task<> InternetCheckService::_check()
{
    const QString now = FetchTime::toLocalIso(FetchTime::now());
    const bool yes = co_await _hasInternet();
    DevLog::log(QStringLiteral("[") + now + QStringLiteral("] internet: ")
                    + (yes ? QStringLiteral("VAR") : QStringLiteral("YOK")),
                kLogName);
}
