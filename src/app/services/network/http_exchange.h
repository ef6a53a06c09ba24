#pragma once
// Waits for one QNetworkReply under explicit time limits and sorts out what happened.
// Qt's own transfer timeout only measures inactivity; the backend client needs a limit on
// the whole exchange, one until the status line, and per-phase limits for transfers.
#include <QByteArray>
#include <QCoroTask>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QIODevice;

struct HttpLimits {
    using ms = std::chrono::milliseconds;
    std::optional<ms> whole;       // from the start until the reply has finished
    std::optional<ms> headers;     // from the start until the status line and headers arrive
    std::optional<ms> connect;     // until the request starts going out
    std::optional<ms> sendIdle;    // longest pause between progress reports while sending
    std::optional<ms> receiveIdle; // longest wait for the answer, and between its pieces
};

struct HttpOutcome {
    enum class Kind {
        Answer,       // an HTTP answer arrived (any status)
        TimedOut,     // one of the limits passed
        Unreachable,  // socket-level failure: no network, refused, reset, unknown host
        Failed,       // anything else (TLS, protocol, writing the sink, ...)
    };
    Kind kind = Kind::Failed;
    int status = 0;                 // HTTP status when an answer arrived (or began: cutShort)
    QByteArray body;                // the answer body (empty when it went to a sink)
    QString errorText;              // the transport's description of a failure
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    bool sinkFailed = false;        // the sink refused the body (a local write failure)
    bool tooLarge = false;          // the answer passed maxBodyBytes
    bool cutShort = false;          // the answer began but the connection ended before its end
    QUrl redirect;                  // where a 3xx answer points, as given (may be relative)
    bool cancelled = false;         // ended by cancel() (a logout, or the program's end)
};

class HttpExchange {
public:
    HttpExchange() = delete;

    struct Options {
        HttpLimits limits;
        // Called with bytes sent and the total (total may be -1 or 0 when unknown).
        std::function<void(qint64, qint64)> onUploadProgress;
        // When set, a 2xx answer body is streamed here instead of kept in memory.
        QIODevice *sink = nullptr;
        // The most answer bytes kept in memory (-1: no limit); a longer answer is abandoned
        // (Failed, tooLarge) as soon as it passes the limit or its head announces more.
        qint64 maxBodyBytes = -1;
    };

    // Waits for `reply` (which must already be started) and releases it with deleteLater.
    static QCoro::Task<HttpOutcome> run(QNetworkReply *reply, Options options);

    // The failure kind a transport error code stands for.
    static HttpOutcome::Kind kindOf(QNetworkReply::NetworkError error);

    // Exchanges are numbered as they start. cancel() aborts those still waiting that started
    // before `before` (all of them by default): each ends at once as Failed and cancelled, so
    // the coroutines waiting on it run to their end instead of staying suspended. A logout
    // cancels what the ended session started; the program's end cancels everything (below).
    static quint64 nextSerial();
    static void cancel(quint64 before = ~quint64(0));
    // How many exchanges are waiting for their reply.
    static int pending();

    // At the program's end (the application object's teardown), while the event loop's
    // machinery still exists: every exchange and keychain wait is ended and the resumptions
    // that this and closing pages posted are run, until nothing is left, so no coroutine frame
    // outlives the program. Runs by itself at the application's teardown; the host may call it earlier.
    static void finishPendingWork();

    // An app-wide network manager, or an object that owns one: deleted at the program's end
    // after the pending work, while the application object still exists. A manager stops its
    // connection thread by running that thread's events, which crash once the application is gone.
    static void holdUntilExit(QObject *object);
};
