#include "app/services/internet_check_service.h"

#include "app/services/fetch_time.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/async.h"

#include <QCoroSignal>
#include <QTimer>

#include <memory>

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
    // The answer may come before lookupHost returns (cached names): keep it until asked.
    auto early = std::make_shared<std::optional<std::pair<int, bool>>>();
    const int id = QHostInfo::lookupHost(host, &s, [early, &s](const QHostInfo &info) {
        const auto addresses = info.addresses();
        const bool found = info.error() == QHostInfo::NoError && !addresses.isEmpty()
            && !addresses.first().isNull() && !addresses.first().toString().isEmpty();
        *early = std::pair(info.lookupId(), found);
        Q_EMIT s._lookedUp(info.lookupId(), found);
    });
    if (*early && (*early)->first == id)
        co_return (*early)->second;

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

QCoro::Task<> InternetCheckService::_check()
{
    const QString now = FetchTime::toLocalIso(FetchTime::now());
    const bool yes = co_await _hasInternet();
    DevLog::log(QStringLiteral("[") + now + QStringLiteral("] internet: ")
                    + (yes ? QStringLiteral("VAR") : QStringLiteral("YOK")),
                kLogName);
}
