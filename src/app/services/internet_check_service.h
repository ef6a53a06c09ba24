#pragma once
// Probes every 10 seconds whether a name lookup on the internet works and writes the result
// to the developer log. Nothing else reads it.
#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>

class QTimer;

class InternetCheckService : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kEvery{10000};

    // The host name the probe looks up: a public DNS resolver's (a setting).
    static inline QString host = QStringLiteral("dns.google");
    // The longest wait for an answer.
    static inline std::chrono::milliseconds lookupLimit{5000};

    // Starts (or restarts) the probe: one check as soon as the event loop runs, then one every
    // 10 seconds. Returns at once; the lookup itself runs off the GUI thread.
    static void start();
    static void stop();

    static QCoro::Task<bool> _hasInternet();
    static QCoro::Task<> _check();

private:
    InternetCheckService() = default;
    static InternetCheckService &self();

    QTimer *_timer = nullptr;
};
