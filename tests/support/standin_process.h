#pragma once
// Runs the stand-in backend (path in ZANDREL_STANDIN, set by CTest) on a free loopback port
// for end-to-end tests, and talks JSON to it over QNetworkAccessManager on the test's event
// loop. The process is stopped with SIGTERM when the object goes.
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>

#include <optional>

class StandinProcess {
public:
    struct Answer {
        int status = 0;                          // 0 when no answer arrived
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QByteArray raw;
        boost::json::object body;                // empty unless the answer was a JSON object
        bool success() const;                    // body "success" is true
        QString message() const;                 // body "message"
        boost::json::object data() const;        // body "data" when it is an object
    };

    explicit StandinProcess(QStringList arguments = {});
    ~StandinProcess();
    StandinProcess(const StandinProcess &) = delete;
    StandinProcess &operator=(const StandinProcess &) = delete;

    // Starts the server and waits for its "listening" line. On failure, error() says why.
    bool start(int timeoutMs = 30000);
    // SIGTERM, then waits; the exit code, or -1 when it did not end normally.
    int stop(int timeoutMs = 30000);
    // Runs the server to its end without waiting for it to listen (for data errors).
    int runToEnd(int timeoutMs = 30000);

    QString error() const { return m_error; }
    quint16 port() const { return m_port; }
    QString baseUrl() const;
    QByteArray output() const;                   // standard output so far
    QByteArray errorOutput() const;              // standard error so far
    // Waits until a line of standard output matches; gives the first capture (or the line).
    std::optional<QString> waitForOutput(const QRegularExpression &pattern, int timeoutMs = 10000);

    Answer get(const QString &path, const QString &token = {});
    Answer post(const QString &path, const boost::json::object &body, const QString &token = {});
    Answer send(const QByteArray &method, const QString &path, const QByteArray &body,
                const QByteArray &contentType, const QString &token = {});

private:
    void collect();

    QStringList m_arguments;
    QProcess m_process;
    QNetworkAccessManager m_network;
    QByteArray m_stdout;
    QByteArray m_stderr;
    QString m_error;
    quint16 m_port = 0;
};
