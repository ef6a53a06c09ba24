/*
 * Starts the backend as a child process, learns its port from its output and sends it HTTP
 * requests. The waits poll while running the test's event loop, because process output and network
 * replies are delivered there. Output is gathered into two growing buffers, both by the ready-read
 * signals and directly by the waiting methods. start() has to succeed before a request is sent,
 * since it sets the port that the base URL is built from.
 */
#include "support/standin_process.h"

#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QTest>


bool StandinProcess::Answer::success() const
{
    // A missing member, or one that is not a JSON boolean, such as 1 or "true", counts as no
    // success.
    const auto *value = body.if_contains("success");
    return value && value->is_bool() && value->get_bool();
}

QString StandinProcess::Answer::message() const
{
    const auto *value = body.if_contains("message");
    if (!value || !value->is_string())
        return {};
    return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
}

boost::json::object StandinProcess::Answer::data() const
{
    const auto *value = body.if_contains("data");
    if (value && value->is_object())
        return value->get_object();
    return {};
}

StandinProcess::StandinProcess(QStringList arguments)
    : m_arguments(std::move(arguments))
{
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { collect(); });
    QObject::connect(&m_process, &QProcess::readyReadStandardError, [this] { collect(); });
}

// Stopping politely gets ten seconds; a process still running after that is killed, so that it
// does not outlive the test.
StandinProcess::~StandinProcess()
{
    if (m_process.state() != QProcess::NotRunning)
        stop(10000);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void StandinProcess::collect()
{
    m_stdout += m_process.readAllStandardOutput();
    m_stderr += m_process.readAllStandardError();
}

QByteArray StandinProcess::output() const
{
    return m_stdout;
}

QByteArray StandinProcess::errorOutput() const
{
    return m_stderr;
}

QString StandinProcess::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/api").arg(m_port);
}

bool StandinProcess::start(int timeoutMs)
{
    const QString program = qEnvironmentVariable("ZANDREL_STANDIN");
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) {
        m_error = QStringLiteral("ZANDREL_STANDIN does not name the stand-in backend (run through ctest): ") + program;
        return false;
    }
    // Port 0 makes the system pick a free port, so parallel runs do not collide. The real number
    // is known only from the output.
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0")};
    arguments += m_arguments;
    m_process.start(program, arguments);
    // The pattern includes the "/api" after the digits, so a line that has only partly arrived,
    // such as one ending in ":43", cannot yield a shortened port.
    const auto line = waitForOutput(QRegularExpression(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/api")), timeoutMs);
    if (!line) {
        m_error = QStringLiteral("the stand-in backend did not start: ") + QString::fromUtf8(m_stdout + m_stderr);
        return false;
    }
    m_port = quint16(line->toUInt());
    return m_port != 0;
}

// On a time-out this returns -1 and leaves the process running. A crashed process also gives -1,
// and one that had already ended gives the result of that run.
int StandinProcess::stop(int timeoutMs)
{
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    // Idle kept-alive connections would hold the server's workers until their time-out.
    m_network.clearConnectionCache();
    m_process.terminate();   // SIGTERM
    const QDeadlineTimer deadline(timeoutMs);
    while (m_process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(10);
    // Picks up the last output written before the exit, so output() and errorOutput() are complete
    // for the caller.
    collect();
    if (m_process.state() != QProcess::NotRunning)
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

int StandinProcess::runToEnd(int timeoutMs)
{
    const QString program = qEnvironmentVariable("ZANDREL_STANDIN");
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0")};
    arguments += m_arguments;
    m_process.start(program, arguments);
    const QDeadlineTimer deadline(timeoutMs);
    while (m_process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(10);
    collect();
    if (m_process.state() != QProcess::NotRunning) {
        // The run already counts as failed, so -1 is returned whatever exit code stop() gets.
        stop();
        return -1;
    }
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

// Each pass scans the whole output from the start, so a line printed before the call matches too.
// The scan comes before the exit check, which lets the last words of an ended process still be
// found.
std::optional<QString> StandinProcess::waitForOutput(const QRegularExpression &pattern, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        collect();
        const auto lines = QString::fromUtf8(m_stdout).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const auto match = pattern.match(line);
            if (match.hasMatch())
                return match.lastCapturedIndex() >= 1 ? match.captured(1) : line;
        }
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return std::nullopt;
        QTest::qWait(10);
    }
}

StandinProcess::Answer StandinProcess::get(const QString &path, const QString &token)
{
    return send("GET", path, {}, {}, token);
}

StandinProcess::Answer StandinProcess::post(const QString &path, const boost::json::object &body, const QString &token)
{
    return send("POST", path, JsonWriter::toBytes(body),
                "application/json; charset=utf-8", token);
}

StandinProcess::Answer StandinProcess::send(const QByteArray &method, const QString &path, const QByteArray &body,
                                            const QByteArray &contentType, const QString &token)
{
    QNetworkRequest request(QUrl(baseUrl() + QLatin1Char('/') + path));
    request.setRawHeader("Accept", "application/json");
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // A null token sends no header, while an empty but non-null one sends "Bearer " with nothing
    // after it, so a test can tell the two cases apart.
    if (!token.isNull())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
    const QDeadlineTimer deadline(30000);
    while (!reply->isFinished() && !deadline.hasExpired())
        QTest::qWait(5);
    Answer answer;
    // On a time-out the status stays 0 and the error is set by hand, because abort() would report
    // a cancelled operation instead.
    if (!reply->isFinished()) {
        reply->abort();
        answer.error = QNetworkReply::TimeoutError;
        reply->deleteLater();
        return answer;
    }
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An HTTP error such as 404 sets the error as well, and status, raw and body are still filled
    // in.
    answer.error = reply->error();
    answer.raw = reply->readAll();
    if (auto value = JsonReader::parse(answer.raw); value && value->is_object())
        answer.body = std::move(value->get_object());
    reply->deleteLater();
    return answer;
}
