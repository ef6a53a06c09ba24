#pragma once
// A scriptable HTTP/1.1 server on 127.0.0.1 for tests. It runs on the test's own event loop
// (no threads), answers from a per-test script and records every request it receives, so a
// test can check both what the client showed and what reached the server.
//
// The client fixes its base URL once per process (from ZANDREL_API_BASE_URL), so a test
// binary that drives the client uses one server for its whole run: FakeBackend::shared(),
// called before the first request, and clear() between test functions. Independent local
// instances are fine for anything that does not go through ApiBase.
//
// Paths: a pattern that starts with "/" is absolute ("/tiles/3/4/5.png"); any other pattern
// is relative to "/api/" ("auth/login" matches "/api/auth/login"). A trailing "*" matches
// any rest ("kres/*"). A pattern may carry a query ("personel.php?action=list"): those pairs
// must be present in the request (other pairs may be present too). Matching ignores the
// request's query otherwise.
//
// Note on dropped connections: QNetworkAccessManager sends a read once more when the
// connection closes before any answer, so a GET drop route usually sees the same request twice;
// limit it with times(1) to let the second attempt through. Writes (ApiBase::post) are never
// sent a second time: their drop is the write's failure.
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

class FakeBackend : public QObject {
    Q_OBJECT
public:
    using Header = QPair<QByteArray, QByteArray>;
    using Headers = QList<Header>;

    // One part of a multipart/form-data body.
    struct MultipartPart {
        Headers headers;
        QString name;          // from Content-Disposition
        QString fileName;      // empty for a plain field
        QByteArray contentType;
        QByteArray body;       // exactly the part's bytes

        QByteArray header(QByteArrayView name) const;
    };

    // One request exactly as it reached the server.
    struct Request {
        int sequence = 0;          // 1, 2, ... in arrival order since the last clear()
        int connection = 0;        // the TCP connection that carried it (1, 2, ...)
        QByteArray method;
        QByteArray rawTarget;      // the request target as received ("/api/x?b=2&a=1")
        QString path;              // percent-decoded, without query ("/api/x")
        QByteArray rawQuery;       // after '?', as received
        QList<QPair<QByteArray, QByteArray>> rawQueryItems;  // split, not decoded, in order
        QList<QPair<QString, QString>> queryItems;            // form-decoded, in order
        QByteArray httpVersion;    // "HTTP/1.1"
        Headers headers;           // in the order received, names as sent
        QByteArray body;           // the body; a chunked body is joined
        bool chunked = false;
        bool expectedContinue = false;
        QDateTime arrivedAt;       // when the request was complete
        qint64 arrivedMs = 0;      // the same, on the server's monotonic clock

        QByteArray header(QByteArrayView name) const;   // first value, any case; empty if absent
        bool hasHeader(QByteArrayView name) const;
        QStringList queryKeys() const;                   // decoded keys in order, repeats kept
        QString queryValue(const QString &key) const;    // first decoded value; empty if absent
        bool hasQuery(const QString &key) const;
        boost::json::value json() const;                 // the body as JSON; null if it is not
        boost::json::object jsonObject() const;          // the body's object; empty otherwise
        QList<MultipartPart> multipart() const;          // empty unless multipart/form-data
        std::optional<MultipartPart> part(const QString &name) const;
    };

    // A gate for answers: those given heldBy(gate) wait until open(), then go in arrival order.
    class Gate {
    public:
        void open() { *m_open = true; }
        std::shared_ptr<const bool> state() const { return m_open; }

    private:
        std::shared_ptr<bool> m_open = std::make_shared<bool>(false);
    };

    // What the server does with one request.
    struct Reply {
        enum class Kind { Answer, Drop, Hang };
        Kind kind = Kind::Answer;
        int status = 200;
        QByteArray body;
        Headers headers;           // Content-Type defaults to JSON; Content-Length is computed
        int delayMs = 0;           // wait before answering (or dropping)
        // Held back until this gate opens (delayMs is not used then): the test decides when
        // the answer goes, not the machine's speed. Shared, so it outlives the test's frame.
        std::shared_ptr<const bool> gate;
        // A broken answer: only the first `cutAfter` body bytes go out (-1: all of them), and
        // then the connection closes (Close) or stays open sending nothing more (Stall).
        enum class CutEnd { Close, Stall };
        qsizetype cutAfter = -1;
        CutEnd cutEnd = CutEnd::Close;
        bool declareLength = true; // false: no Content-Length; the body ends with the connection

        static Reply json(int status, const QByteArray &body);
        static Reply json(int status, const boost::json::value &body);
        // The backend's envelope: {"success": true, "message": ..., "data": ...}.
        static Reply ok(const boost::json::value &data = nullptr, const QString &message = {});
        // {"success": false, "message": ...}
        static Reply fail(const QString &message, int status = 200);
        // Arbitrary bytes (tiles, images, documents).
        static Reply bytes(const QByteArray &body, const QByteArray &contentType, int status = 200);
        // Close the connection without answering.
        static Reply drop(int delayMs = 0);
        // Never answer; the connection stays open until the client gives up.
        static Reply hang();

        Reply delayed(int ms) const;
        Reply heldBy(const Gate &gate) const;
        Reply withHeader(const QByteArray &name, const QByteArray &value) const;
        // The head as usual (Content-Length of the whole body), then only `bytes` of the body
        // and the connection closes.
        Reply cutShort(qsizetype bytes) const;
        // The head and `bytes` of the body, then nothing more on an open connection.
        Reply stallAfter(qsizetype bytes) const;
        // No Content-Length; the connection closes after the body, which marks its end.
        Reply withoutLength() const;
    };

    using Handler = std::function<Reply(const Request &)>;

    // A scripted route: a list of steps, each answering a number of times. The last step
    // answers forever unless limited with times(); an exhausted route no longer matches,
    // so an older route or the default answer takes over.
    class Route {
    public:
        Route &times(int count);   // the latest step answers `count` times
        Route &then(Reply reply);  // after the previous step (once, unless times() said more)
        Route &then(Handler handler);
        Route &then(int status, const QByteArray &body, const Headers &headers = {}, int delayMs = 0);
        int hits() const { return m_hits; }

    private:
        friend class FakeBackend;
        struct Step {
            Handler handler;
            int remaining = -1;    // -1: forever
        };
        QByteArray m_method;       // "*" matches every method
        QString m_pattern;
        std::deque<Step> m_steps;
        int m_hits = 0;

        bool exhausted() const;
        void addStep(Handler handler);
    };

    explicit FakeBackend(QObject *parent = nullptr);
    ~FakeBackend() override;

    // The process-wide server, created on first use (a QCoreApplication must exist) and
    // installed as the client's backend. Lives as long as the application object.
    static FakeBackend &shared();

    quint16 port() const;
    QString baseUrl() const;                     // "http://127.0.0.1:<port>/api"
    QString origin() const;                      // "http://127.0.0.1:<port>"
    QUrl url(const QString &path) const;         // a path as the patterns read it
    // Points ZANDREL_API_BASE_URL at this server. Fails the process loudly if the client's
    // base URL was already fixed to something else (a second server in one process).
    void installAsBackend();

    Route &on(const QByteArray &method, const QString &path, int status, const QByteArray &body,
              const Headers &headers = {}, int delayMs = 0);
    Route &on(const QByteArray &method, const QString &path, Reply reply);
    Route &on(const QByteArray &method, const QString &path, Handler handler);
    Route &drop(const QByteArray &method, const QString &path);
    Route &hang(const QByteArray &method, const QString &path);
    // The answer to requests no route matches; 404 with a JSON envelope by default.
    void setDefaultReply(Reply reply);
    // Whether unscripted requests are reported with qWarning (on by default).
    void setWarnUnscripted(bool warn) { m_warnUnscripted = warn; }

    QList<Request> requests() const { return m_requests; }
    QList<Request> requests(const QString &path) const;          // those matching a pattern
    std::optional<Request> lastRequest(const QString &path) const;
    // Runs the event loop until a request matching `path` has been recorded (at once if one
    // already is) and returns the latest one; nothing after the time-out.
    std::optional<Request> waitForRequest(const QString &path, int timeoutMs = 5000);
    // Runs the event loop until at least `count` matching requests have been recorded.
    bool waitForRequests(const QString &path, int count, int timeoutMs = 5000);

    int connectionsAccepted() const { return m_connectionsAccepted; }
    int openConnections() const;

    // Forgets routes, recorded requests and the default answer. Open connections stay
    // (the client reuses them) and answers already scheduled are still sent.
    void clear();
    // Closes every connection at once, answered or not.
    void closeConnections();

Q_SIGNALS:
    void requestReceived(const FakeBackend::Request &request);

private:
    struct Connection;

    void onNewConnection();
    void onReadyRead(int id);
    void finishRequest(Connection &connection, Request request);
    void flush(int id);
    void dropConnection(int id);
    Reply replyFor(const Request &request);
    static bool patternMatches(const QString &pattern, const Request &request);

    QTcpServer *m_server = nullptr;
    QElapsedTimer m_clock;
    std::deque<std::unique_ptr<Route>> m_routes;
    Reply m_defaultReply;
    bool m_defaultReplySet = false;
    bool m_warnUnscripted = true;
    QList<Request> m_requests;
    int m_sequence = 0;
    int m_connectionsAccepted = 0;
    QHash<int, std::shared_ptr<Connection>> m_connections;
};

Q_DECLARE_METATYPE(FakeBackend::Request)
