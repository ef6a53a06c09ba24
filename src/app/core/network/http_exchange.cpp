#include "app/core/network/http_exchange.h"

#include <QCoroNetworkReply>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>

namespace {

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

HttpOutcome::Kind HttpExchange::kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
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
    if (status > 0 && !broken && !timedOut)
        take(replyPtr->readAll());

    if (timedOut) {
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
    } else if (shorterThanDeclared(*replyPtr, status, received)) {
        outcome.kind = HttpOutcome::Kind::Unreachable;
        outcome.cutShort = true;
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
