#include "app/services/network/http_exchange.h"

#include "platform/secure/secure_store.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QEvent>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// The exchanges whose coroutine is waiting for its reply, oldest first.
struct Running {
    quint64 serial;
    QPointer<QNetworkReply> reply;
    bool *cancelled;
};

std::vector<Running> &running()
{
    static std::vector<Running> list;
    return list;
}

quint64 s_nextSerial = 1;

// One exchange's place in the list, for as long as its coroutine frame lives.
class RunningEntry {
public:
    RunningEntry(QNetworkReply *reply, bool *cancelled) : m_serial(s_nextSerial++)
    {
        running().push_back({m_serial, reply, cancelled});
    }
    ~RunningEntry()
    {
        std::erase_if(running(), [this](const Running &r) { return r.serial == m_serial; });
    }
    RunningEntry(const RunningEntry &) = delete;
    RunningEntry &operator=(const RunningEntry &) = delete;

private:
    quint64 m_serial;
};

// Replies still open when the application object goes would never finish: their coroutines
// would stay suspended for good.
QList<QPointer<QObject>> &heldUntilExit()
{
    static QList<QPointer<QObject>> held;
    return held;
}

void deleteHeldObjects()
{
    auto &held = heldUntilExit();
    while (!held.isEmpty())
        delete held.takeLast().data();
}

void armFinishAtExit()
{
    // Post routines run last-added first: the pending work ends before the managers go.
    qAddPostRoutine(&deleteHeldObjects);
    qAddPostRoutine(&HttpExchange::finishPendingWork);
}
Q_COREAPP_STARTUP_FUNCTION(armFinishAtExit)

struct ReplyReleaser {
    void operator()(QNetworkReply *reply) const
    {
        if (reply) {
            reply->disconnect();
            reply->deleteLater();
        }
    }
};

bool isSuccessStatus(int status) { return status >= 200 && status < 300; }

// Errors of the connection itself, as opposed to those Qt derives from an HTTP status: after
// the head has arrived they mean the answer was cut off.
bool isTransportError(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code > 0 && code < 100) || (code > 100 && code < 200 && error != QNetworkReply::ProxyAuthenticationRequiredError)
        || error == QNetworkReply::ProtocolFailure;
}

// An answer whose body stopped before the length its head declared: the connection closed
// early. A decoded (compressed) body or one from the cache is not compared.
bool shorterThanDeclared(const QNetworkReply &reply, int status, qint64 received)
{
    if (reply.operation() == QNetworkAccessManager::HeadOperation || status < 200 || status == 204 || status == 304)
        return false;
    bool known = false;
    const qint64 declared = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    const QByteArray coding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!known || !(coding.isEmpty() || coding == "identity")
        || reply.attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool())
        return false;
    return received < declared;
}

} // namespace

quint64 HttpExchange::nextSerial()
{
    return s_nextSerial;
}

int HttpExchange::pending()
{
    return int(running().size());
}

void HttpExchange::cancel(quint64 before)
{
    std::vector<quint64> serials;
    for (const Running &r : running()) {
        if (r.serial < before)
            serials.push_back(r.serial);
    }
    for (const quint64 serial : serials) {
        // Aborting finishes the reply at once and resumes its coroutine here, which may end
        // other exchanges or start new ones: look each up afresh.
        auto &list = running();
        const auto it = std::find_if(list.begin(), list.end(), [serial](const Running &r) { return r.serial == serial; });
        if (it == list.end())
            continue;
        *it->cancelled = true;
        const QPointer<QNetworkReply> reply = it->reply;
        if (reply && !reply->isFinished())
            reply->abort();
    }
}

void HttpExchange::finishPendingWork()
{
    if (!QCoreApplication::instance())
        return;
    // A resumed coroutine may post further resumptions, or start (and so need to cancel)
    // another exchange or keychain wait; a few rounds settle every chain the client has.
    for (int round = 0; round < 8; ++round) {
        KeychainSecureStore::endPendingWaits();   // the session token's read comes before requests
        cancel();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The managers' idle connections live in their own thread, which their deletion leaves
    // with the last requests' data still held; closing them first lets that thread end clean.
    const auto managers = QCoreApplication::instance()->findChildren<QNetworkAccessManager *>();
    for (QNetworkAccessManager *manager : managers)
        manager->clearConnectionCache();
}

void HttpExchange::holdUntilExit(QObject *object)
{
    heldUntilExit().append(object);
}

HttpOutcome::Kind HttpExchange::kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    // A write's connection closed before the answer, and its body is not sent a second time.
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
        return HttpOutcome::Kind::Unreachable;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpOutcome::Kind::TimedOut;
    default:
        return HttpOutcome::Kind::Failed;
    }
}

QCoro::Task<HttpOutcome> HttpExchange::run(QNetworkReply *replyPtr, Options options)
{
    std::unique_ptr<QNetworkReply, ReplyReleaser> reply(replyPtr);
    QPointer<QNetworkReply> watched(replyPtr);
    HttpOutcome outcome;
    bool timedOut = false;
    bool sinkFailed = false;
    bool tooLarge = false;
    QString sinkError;
    bool cancelled = false;
    const RunningEntry entry(replyPtr, &cancelled);

    // Aborting finishes the reply synchronously, which would resume this coroutine inside
    // a timer's or the reply's own signal; a queued abort lets that signal return first.
    const auto abortSoon = [watched] {
        QMetaObject::invokeMethod(
            watched.data(), [watched] { if (watched) watched->abort(); }, Qt::QueuedConnection);
    };
    const auto expire = [&] {
        if (timedOut || !watched || watched->isFinished())
            return;
        timedOut = true;
        abortSoon();
    };

    // A fixed deadline (whole exchange, or until the headers) and an inactivity watchdog.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, expire);
    QTimer idle;
    idle.setSingleShot(true);
    QObject::connect(&idle, &QTimer::timeout, expire);

    const HttpLimits limits = options.limits;
    const auto arm = [&idle](const std::optional<HttpLimits::ms> &limit) {
        if (limit)
            idle.start(*limit);
        else
            idle.stop();
    };

    if (limits.whole)
        deadline.start(*limits.whole);
    else if (limits.headers)
        deadline.start(*limits.headers);
    arm(limits.connect);

    bool headersSeen = false;
    const auto onHeaders = [&] {
        if (!headersSeen) {
            headersSeen = true;
            if (!limits.whole)
                deadline.stop();
        }
    };

    QObject::connect(replyPtr, &QNetworkReply::uploadProgress, &idle,
                     [&](qint64 sent, qint64 total) {
                         if (!headersSeen)
                             arm(limits.sendIdle ? limits.sendIdle : limits.connect);
                         if (options.onUploadProgress)
                             options.onUploadProgress(sent, total);
                     });
    QObject::connect(replyPtr, &QNetworkReply::requestSent, &idle, [&] {
        if (!headersSeen)
            arm(limits.receiveIdle);
    });
    // An answer kept in memory may not grow without bound: it is given up the moment it
    // passes the limit (or announces a length past it), not once it has all arrived.
    const auto overLimit = [&](qint64 bytes) {
        if (options.maxBodyBytes < 0 || bytes <= options.maxBodyBytes || tooLarge)
            return false;
        tooLarge = true;
        abortSoon();
        return true;
    };
    const auto keptInMemory = [&] {
        if (!options.sink || !watched)
            return true;
        const int status = watched->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return !isSuccessStatus(status);
    };
    QByteArray kept;        // the body so far, when it is kept in memory
    qint64 received = 0;    // body bytes delivered, to memory or to the sink
    const auto take = [&](const QByteArray &chunk) {
        if (chunk.isEmpty() || tooLarge || sinkFailed)
            return;
        received += chunk.size();
        if (keptInMemory()) {
            if (!overLimit(qint64(kept.size()) + chunk.size()))
                kept.append(chunk);
            return;
        }
        if (options.sink->write(chunk) != chunk.size()) {
            sinkFailed = true;
            sinkError = options.sink->errorString();
            abortSoon();
        }
    };
    QObject::connect(replyPtr, &QNetworkReply::metaDataChanged, &idle, [&] {
        onHeaders();
        arm(limits.receiveIdle);
        if (watched && keptInMemory()) {
            bool known = false;
            const qint64 length = watched->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
            if (known)
                overLimit(length);
        }
    });
    QObject::connect(replyPtr, &QNetworkReply::readyRead, &idle, [&] {
        onHeaders();
        arm(limits.receiveIdle);
        if (watched)
            take(watched->readAll());
    });

    if (!replyPtr->isFinished())
        co_await qCoro(replyPtr).waitForFinished();
    deadline.stop();
    idle.stop();

    outcome.error = replyPtr->error();
    outcome.errorText = replyPtr->errorString();
    const QVariant statusAttr = replyPtr->attribute(QNetworkRequest::HttpStatusCodeAttribute);

    const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
    // After the head, an error of the connection itself means the answer was cut off.
    const bool broken = isTransportError(outcome.error);
    if (status > 0 && !broken && !timedOut && !cancelled)
        take(replyPtr->readAll());

    if (cancelled) {
        outcome.kind = HttpOutcome::Kind::Failed;
        outcome.cancelled = true;
        outcome.errorText = QStringLiteral("cancelled");
    } else if (timedOut) {
        outcome.kind = HttpOutcome::Kind::TimedOut;
        outcome.errorText = QStringLiteral("time limit passed");
    } else if (tooLarge) {
        outcome.kind = HttpOutcome::Kind::Failed;
        outcome.tooLarge = true;
        outcome.errorText = QStringLiteral("answer larger than %1 bytes").arg(options.maxBodyBytes);
    } else if (sinkFailed) {
        outcome.kind = HttpOutcome::Kind::Failed;
        outcome.sinkFailed = true;
        outcome.errorText = sinkError;
    } else if (status <= 0 || broken) {
        outcome.kind = kindOf(outcome.error);
        outcome.cutShort = status > 0 && outcome.kind == HttpOutcome::Kind::Unreachable;
        if (outcome.cutShort)
            outcome.status = status;
    } else if (shorterThanDeclared(*replyPtr, status, received)) {
        outcome.kind = HttpOutcome::Kind::Unreachable;
        outcome.cutShort = true;
        outcome.status = status;
        outcome.error = QNetworkReply::RemoteHostClosedError;
        outcome.errorText = QStringLiteral("connection closed before the end of the answer");
    } else {
        outcome.kind = HttpOutcome::Kind::Answer;
        outcome.status = status;
        outcome.body = std::move(kept);
        outcome.redirect = replyPtr->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    }
    co_return outcome;
}
