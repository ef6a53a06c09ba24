#include "app/core/network/http_exchange.h"

#include <QCoroNetworkReply>
#include <QIODevice>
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
    // An answer kept in memory may not grow without bound.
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
        if (tooLarge || !watched)
            return;
        if (keptInMemory()) {
            overLimit(watched->bytesAvailable());
            return;
        }
        if (sinkFailed)
            return;
        const QByteArray chunk = watched->readAll();
        if (options.sink->write(chunk) != chunk.size()) {
            sinkFailed = true;
            sinkError = options.sink->errorString();
            abortSoon();
        }
    });

    if (!replyPtr->isFinished())
        co_await qCoro(replyPtr).waitForFinished();
    deadline.stop();
    idle.stop();

    outcome.error = replyPtr->error();
    outcome.errorText = replyPtr->errorString();
    const QVariant statusAttr = replyPtr->attribute(QNetworkRequest::HttpStatusCodeAttribute);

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
    } else if (statusAttr.isValid() && statusAttr.toInt() > 0) {
        outcome.kind = HttpOutcome::Kind::Answer;
        outcome.status = statusAttr.toInt();
        const QByteArray rest = replyPtr->readAll();
        if (options.sink && isSuccessStatus(outcome.status)) {
            if (!rest.isEmpty() && options.sink->write(rest) != rest.size()) {
                outcome.kind = HttpOutcome::Kind::Failed;
                outcome.sinkFailed = true;
                outcome.errorText = options.sink->errorString();
            }
        } else {
            outcome.body = rest;
        }
        // A connection that broke in the middle of a 2xx body delivered only part of it.
        if (outcome.kind == HttpOutcome::Kind::Answer && options.sink
            && outcome.error != QNetworkReply::NoError && isSuccessStatus(outcome.status))
            outcome.kind = kindOf(outcome.error);
    } else {
        outcome.kind = kindOf(outcome.error);
    }
    co_return outcome;
}
