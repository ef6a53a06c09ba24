// The fake backend itself, driven the way the client drives it: QNetworkAccessManager with
// its kept-alive connections, plus a raw socket where the wire form matters.
#include "app/services/api_services/api_base.h"
#include "platform/json/json_reader.h"
#include "support/fake_backend.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// Waits by running the event loop, which the reply needs to make progress; a blocking wait would
// stall it. False means the time ran out.
bool waitFinished(QNetworkReply *reply, int timeoutMs = 15000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!reply->isFinished() && !deadline.hasExpired())
        QTest::qWait(5);
    return reply->isFinished();
}

// Gives 0 when no status line arrived, because an invalid attribute converts to 0.
int statusOf(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// A client that writes bytes as given and collects what comes back.
class RawClient {
public:
    // connectToHost() returns before the connection stands, so a test waits for connected() before
    // it writes.
    explicit RawClient(quint16 port)
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { received += m_socket.readAll(); });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }
    bool connected(int timeoutMs = 5000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (m_socket.state() != QAbstractSocket::ConnectedState && !deadline.hasExpired())
            QTest::qWait(5);
        return m_socket.state() == QAbstractSocket::ConnectedState;
    }
    void write(const QByteArray &bytes) { m_socket.write(bytes); }
    // Counts matches in everything received since the connection was opened, not just in new
    // bytes. To wait for a second answer, ask for a count of 2.
    bool waitFor(const QByteArray &needle, int count = 1, int timeoutMs = 10000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (received.count(needle) < count && !deadline.hasExpired())
            QTest::qWait(5);
        return received.count(needle) >= count;
    }
    // Declared before the socket and so destroyed after it, which keeps the buffer alive as long
    // as the slot that appends to it.
    QByteArray received;

private:
    QTcpSocket m_socket;
};

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, and calls
// init() and cleanup() around every row. Rows therefore share no routes, recorded requests or
// connections.
class tst_FakeBackend : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void queryPairsKeepTheirOrder_data();
    void queryPairsKeepTheirOrder();
    void headersAndArrivalAreRecorded();
    void jsonBodyIsRecordedAsSent();
    void multipartBodyIsSplitIntoParts();
    void bodyFramings_data();
    void bodyFramings();
    void delayedAnswerWaitsAtLeastItsDelay();
    void pipelinedAnswersKeepRequestOrder();
    void droppedConnectionGivesNoAnswer();
    void hangingRouteNeverAnswers();
    void brokenAnswersOnTheWire_data();
    void brokenAnswersOnTheWire();
    void sequences_data();
    void sequences();
    void handlerAnswersFromTheRequest();
    void binaryBodiesArriveUnchanged();
    void pathPatterns_data();
    void pathPatterns();
    void unscriptedRequestsGetJson404();
    void keptAliveAndParallelRequests_data();
    void keptAliveAndParallelRequests();
    void sharedServerIsTheClientsBackend();
    void clearForgetsRoutesAndRequests();

private:
    QNetworkReply *get(const QString &path, const QList<QPair<QByteArray, QByteArray>> &headers = {});

    std::unique_ptr<FakeBackend> m_fake;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

void tst_FakeBackend::init()
{
    // A fresh server and client per test, so connection counts and routes start clean.
    m_fake = std::make_unique<FakeBackend>();
    // Several tests ask for paths without a route on purpose and expect the 404.
    m_fake->setWarnUnscripted(false);
    m_network = std::make_unique<QNetworkAccessManager>();
}

void tst_FakeBackend::cleanup()
{
    // The client goes first, taking its replies and open connections with it while the server
    // still exists.
    m_network.reset();
    m_fake.reset();
}

// The reply belongs to the manager, so cleanup() frees it even when a failed check leaves the test
// early. A path without a leading slash lands under /api/, so "me" requests /api/me.
QNetworkReply *tst_FakeBackend::get(const QString &path, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QNetworkRequest request(m_fake->url(path));
    for (const auto &header : headers)
        request.setRawHeader(header.first, header.second);
    QNetworkReply *reply = m_network->get(request);
    reply->setParent(m_network.get());
    return reply;
}

void tst_FakeBackend::queryPairsKeepTheirOrder_data()
{
    QTest::addColumn<QString>("query");        // as the client encodes it
    QTest::addColumn<QStringList>("keys");     // decoded, in order
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QByteArrayList>("rawValues");   // as they were on the wire

    // A repeated key must stay two pairs in their original places; a map would merge or reorder
    // them.
    QTest::newRow("repeated keys") << "b=2&a=1&b=3" << QStringList{"b", "a", "b"} << QStringList{"2", "1", "3"}
                                   << QByteArrayList{"2", "1", "3"};
    // Pairs have to be split before they are decoded: %26%3D is the value "&=" and must not start
    // a new pair. The plus becomes a space only in the decoded list and stays a plus in the raw
    // one.
    QTest::newRow("form encoding")
        << "q=a+b&sehir=%C4%B0stanbul&x=%26%3D" << QStringList{"q", "sehir", "x"}
        << QStringList{"a b", QStringLiteral("İstanbul"), "&="}
        << QByteArrayList{"a+b", "%C4%B0stanbul", "%26%3D"};
    // A key with no equals sign and a key with nothing after it both give an empty value, and
    // neither is dropped.
    QTest::newRow("without values") << "flag&bos=" << QStringList{"flag", "bos"} << QStringList{"", ""}
                                    << QByteArrayList{"", ""};
}

void tst_FakeBackend::queryPairsKeepTheirOrder()
{
    QFETCH(QString, query);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);
    QFETCH(QByteArrayList, rawValues);

    m_fake->on("GET", "liste", 200, R"({"success":true})");
    QUrl url = m_fake->url("liste");
    url.setQuery(query);
    QNetworkReply *reply = m_network->get(QNetworkRequest(url));
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);

    const auto request = m_fake->lastRequest("liste");
    QVERIFY(request);
    QCOMPARE(request->path, QStringLiteral("/api/liste"));
    // Compared with the encoded form of the URL rather than with the row's text, since QUrl
    // decides what is finally sent.
    QCOMPARE(request->rawQuery, url.query(QUrl::FullyEncoded).toUtf8());
    QCOMPARE(request->queryKeys(), keys);
    QStringList decoded;
    for (const auto &item : request->queryItems)
        decoded.append(item.second);
    QCOMPARE(decoded, values);
    QByteArrayList raw;
    for (const auto &item : request->rawQueryItems)
        raw.append(item.second);
    QCOMPARE(raw, rawValues);
    delete reply;
}

void tst_FakeBackend::headersAndArrivalAreRecorded()
{
    m_fake->on("GET", "me", 200, R"({"success":true})");
    QSignalSpy received(m_fake.get(), &FakeBackend::requestReceived);
    const QDateTime before = QDateTime::currentDateTime();

    QNetworkReply *reply = get("me", {{"X-Birinci", "1"}, {"Authorization", "Bearer abc.def"}, {"X-Ikinci", "2"}});
    QVERIFY(waitFinished(reply));
    QCOMPARE(statusOf(reply), 200);

    const auto request = m_fake->lastRequest("me");
    QVERIFY(request);
    QCOMPARE(request->method, QByteArray("GET"));
    QCOMPARE(request->httpVersion, QByteArray("HTTP/1.1"));
    // Looked up in lower case although it was sent capitalised: lookups ignore case, while the
    // list checked below keeps the names as sent.
    QCOMPARE(request->header("authorization"), QByteArray("Bearer abc.def"));
    QVERIFY(request->hasHeader("X-BIRINCI"));
    QVERIFY(!request->hasHeader("X-Yok"));
    QVERIFY(request->header("X-Yok").isEmpty());
    // Starting from -1 makes a missing header fail the order check: first would be below 0, or
    // second would not be above first.
    qsizetype first = -1, second = -1;
    for (qsizetype i = 0; i < request->headers.size(); ++i) {
        if (request->headers[i].first == "X-Birinci")
            first = i;
        if (request->headers[i].first == "X-Ikinci")
            second = i;
    }
    QVERIFY(first >= 0 && second > first);
    QVERIFY(request->arrivedAt >= before.addMSecs(-1));
    QCOMPARE(request->sequence, 1);
    // One request gives exactly one signal, and the signal carries the recorded request as its
    // first argument.
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().first().value<FakeBackend::Request>().path, QStringLiteral("/api/me"));
}

void tst_FakeBackend::jsonBodyIsRecordedAsSent()
{
    m_fake->on("POST", "auth/login", FakeBackend::Reply::ok(boost::json::object{{"token", "t"}}));
    // The space at the end of the password and the 7.0 are there to show up any trimming or
    // rewriting of the body.
    const QByteArray body = R"({"email":"a@b.c","password":"p ","role":"veli","sayi":7.0})";
    QNetworkRequest request(m_fake->url("auth/login"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=utf-8");
    QNetworkReply *reply = m_network->post(request, body);
    QVERIFY(waitFinished(reply));

    const auto recorded = m_fake->lastRequest("auth/login");
    QVERIFY(recorded);
    QCOMPARE(recorded->method, QByteArray("POST"));
    QCOMPARE(recorded->body, body);
    QCOMPARE(recorded->header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    const auto object = recorded->jsonObject();
    QStringList keys;
    for (const auto &member : object)
        keys.append(QString::fromStdString(std::string(member.key())));
    QCOMPARE(keys, (QStringList{"email", "password", "role", "sayi"}));
    // 7.0 must stay a floating-point number; a reader that turned it into the integer 7 would fail
    // here.
    QVERIFY(object.at("sayi").is_double());

    // Reply::ok() wraps the object it is given: success is true and the object itself sits under
    // "data".
    const auto answer = JsonReader::parse(reply->readAll()).value().as_object();
    QCOMPARE(answer.at("success").as_bool(), true);
    QCOMPARE(answer.at("data").as_object().at("token").as_string(), "t");
}

void tst_FakeBackend::multipartBodyIsSplitIntoParts()
{
    m_fake->on("POST", "kres/galeri/ekle", 200, R"({"success":true})");
    // The upload holds each byte value from 0 to 255, so a zero byte, a lone CR or a lone LF
    // inside the data must not end the part early.
    QByteArray image;
    for (int i = 0; i < 256; ++i)
        image.append(char(i));
    image += "\r\n--not-the-boundary\r\n\r\n";   // bytes that look like framing stay data

    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart field;
    field.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="foto_tipi")");
    field.setBody("kapak");
    multi->append(field);
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="file"; filename="bahce.png")");
    file.setHeader(QNetworkRequest::ContentTypeHeader, "image/png");
    file.setBody(image);
    multi->append(file);

    QNetworkReply *reply = m_network->post(QNetworkRequest(m_fake->url("kres/galeri/ekle")), multi);
    // The manager reads the parts while sending, so they must live as long as the reply. Making
    // the reply their parent ensures that.
    multi->setParent(reply);
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->error(), QNetworkReply::NoError);

    const auto recorded = m_fake->lastRequest("kres/galeri/ekle");
    QVERIFY(recorded);
    QVERIFY(recorded->header("Content-Type").startsWith("multipart/form-data"));
    const auto parts = recorded->multipart();
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0].name, QStringLiteral("foto_tipi"));
    // The empty file name is what marks this part as a plain field and not an upload.
    QVERIFY(parts[0].fileName.isEmpty());
    QCOMPARE(parts[0].body, QByteArray("kapak"));
    QCOMPARE(parts[1].name, QStringLiteral("file"));
    QCOMPARE(parts[1].fileName, QStringLiteral("bahce.png"));
    QCOMPARE(parts[1].contentType, QByteArray("image/png"));
    QCOMPARE(parts[1].body, image);
    QVERIFY(recorded->part("file"));
    QVERIFY(!recorded->part("yok"));
}

void tst_FakeBackend::bodyFramings_data()
{
    QTest::addColumn<QByteArray>("head");       // request head with its framing headers
    QTest::addColumn<QByteArrayList>("pieces"); // body pieces, written one by one
    QTest::addColumn<QByteArray>("body");       // what the server must record
    QTest::addColumn<bool>("chunked");

    // The length counts bytes, not letters: "merhaba dün" has 11 letters, but ü takes two bytes in
    // UTF-8, which makes 12. The pieces bring 5, 6 and 1 of them.
    QTest::newRow("content length")
        << QByteArray("Content-Length: 12\r\nExpect: 100-continue\r\n")
        << QByteArrayList{"merha", "ba dü", "n"} << QByteArray("merhaba dün") << false;
    // Chunks of 5 and 3 bytes make the 8-byte body "merhaba ". The extension after the 3 and the
    // trailer after the 0 chunk must not reach the body, and the line break that closes the second
    // chunk is split over two writes.
    QTest::newRow("chunked with extension and trailer")
        << QByteArray("Transfer-Encoding: chunked\r\nExpect: 100-continue\r\n")
        << QByteArrayList{"5\r\nmerha\r\n", "3;x=1\r\nba \r", "\n0\r\nX-Son: 1\r\n\r\n"}
        << QByteArray("merhaba ") << true;
}

void tst_FakeBackend::bodyFramings()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArrayList, pieces);
    QFETCH(QByteArray, body);
    QFETCH(bool, chunked);

    m_fake->on("POST", "yukle", 200, R"({"success":true})");
    RawClient client(m_fake->port());
    QVERIFY(client.connected());
    client.write("POST /api/yukle HTTP/1.1\r\nHost: 127.0.0.1\r\n" + head + "\r\n");
    // The client holds the body back until the server agrees to take it.
    QVERIFY(client.waitFor("HTTP/1.1 100 Continue\r\n\r\n"));
    for (const QByteArray &piece : pieces) {
        client.write(piece);
        // Running the event loop between the writes sends the pieces separately, so the server has
        // to continue from a half-received body.
        QTest::qWait(10);
    }
    QVERIFY(client.waitFor("{\"success\":true}"));
    QVERIFY(client.received.contains("HTTP/1.1 200 OK\r\n"));

    const auto recorded = m_fake->lastRequest("yukle");
    QVERIFY(recorded);
    QCOMPARE(recorded->body, body);
    QCOMPARE(recorded->chunked, chunked);
    QVERIFY(recorded->expectedContinue);
}

// The request is answered with 200 after the 300 ms given as the route's last argument.
void tst_FakeBackend::delayedAnswerWaitsAtLeastItsDelay()
{
    m_fake->on("GET", "yavas", 200, R"({"success":true})", {}, 300);
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = get("yavas");
    QVERIFY(waitFinished(reply));
    QCOMPARE(statusOf(reply), 200);
    // A lower bound only, never late-sensitive: the answer's precise timer starts when the
    // request arrives, after the clock, and a precise timer never fires early.
    QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));
    // Recorded on arrival, not when answered.
    const auto recorded = m_fake->lastRequest("yavas");
    QVERIFY(recorded);
}

void tst_FakeBackend::pipelinedAnswersKeepRequestOrder()
{
    // The first answer is held for 200 ms and the second is ready at once, so a server that sent
    // answers as they became ready would swap them.
    m_fake->on("GET", "ilk", 200, "birinci", {}, 200);
    m_fake->on("GET", "ikinci", 200, "ikinci");
    RawClient client(m_fake->port());
    QVERIFY(client.connected());
    // Both requests go out in one write on one connection, the second without waiting for the
    // first answer.
    client.write("GET /api/ilk HTTP/1.1\r\nHost: x\r\n\r\nGET /api/ikinci HTTP/1.1\r\nHost: x\r\n\r\n");
    QVERIFY(client.waitFor("HTTP/1.1 200 OK", 2));
    QVERIFY(client.waitFor("ikinci"));
    const qsizetype first = client.received.indexOf("birinci");
    const qsizetype second = client.received.lastIndexOf("ikinci");
    QVERIFY(first > 0);
    QVERIFY(second > first);
    const auto requests = m_fake->requests();
    QCOMPARE(requests.size(), 2);
    // The order is only guaranteed within a connection, so the test also proves that both requests
    // shared one.
    QCOMPARE(requests[0].connection, requests[1].connection);
}

void tst_FakeBackend::droppedConnectionGivesNoAnswer()
{
    m_fake->drop("GET", "kopuk");
    m_fake->on("GET", "saglam", 200, R"({"success":true})");

    QNetworkReply *reply = get("kopuk");
    QVERIFY(waitFinished(reply));
    QVERIFY(reply->error() != QNetworkReply::NoError);
    // An invalid attribute means that not even a status line came back, unlike an answer with an
    // error status.
    QVERIFY(!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
    // The request is recorded although it got no answer. The check asks for at least one, because
    // QNetworkAccessManager may send a request again when its connection closes before an answer.
    QVERIFY(!m_fake->requests("kopuk").isEmpty());

    // The server itself goes on answering.
    QNetworkReply *next = get("saglam");
    QVERIFY(waitFinished(next));
    QCOMPARE(statusOf(next), 200);
}

// What a cut, stalled or length-less answer puts on the wire, read by a raw client.
void tst_FakeBackend::brokenAnswersOnTheWire_data()
{
    QTest::addColumn<int>("kind");              // 0 cut short, 1 stalled, 2 without length
    QTest::addColumn<QByteArray>("lengthLine"); // the Content-Length line, or empty for none
    QTest::addColumn<QByteArray>("body");       // what arrives after the head
    QTest::addColumn<bool>("closed");
    // The head promises 10 bytes, but 4 arrive and then the connection closes, which is how the
    // client can tell that the body is incomplete.
    QTest::newRow("cut short") << 0 << QByteArray("Content-Length: 10\r\n") << QByteArray("0123") << true;
    // The same 4 of 10 bytes, but the connection stays open, so the client goes on waiting for the
    // other 6.
    QTest::newRow("stalled") << 1 << QByteArray("Content-Length: 10\r\n") << QByteArray("0123") << false;
    // All 10 bytes arrive with no length in the head, so only the closing of the connection marks
    // the end of the body.
    QTest::newRow("without length") << 2 << QByteArray() << QByteArray("0123456789") << true;
}

void tst_FakeBackend::brokenAnswersOnTheWire()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, lengthLine);
    QFETCH(QByteArray, body);
    QFETCH(bool, closed);
    auto reply = FakeBackend::Reply::bytes("0123456789", "text/plain");
    reply = kind == 0 ? reply.cutShort(4) : kind == 1 ? reply.stallAfter(4) : reply.withoutLength();
    m_fake->on("GET", "/kirik", reply);

    QTcpSocket socket;
    QByteArray received;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { received += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, m_fake->port());
    // Written without waiting for the connection: QTcpSocket buffers the bytes and sends them once
    // it is connected.
    socket.write("GET /kirik HTTP/1.1\r\nHost: x\r\n\r\n");
    QTRY_VERIFY(received.contains("\r\n\r\n") && received.endsWith(body));
    // The 4 added are the blank line's own bytes, so the head ends exactly where the body begins.
    const QByteArray head = received.left(received.indexOf("\r\n\r\n") + 4);
    QCOMPARE(received.mid(head.size()), body);
    QCOMPARE(head.contains("Content-Length"), !lengthLine.isEmpty());
    if (!lengthLine.isEmpty())
        QVERIFY(head.contains(lengthLine));
    if (closed) {
        QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    } else {
        // The connection stays open until the client gives up.
        QCoreApplication::processEvents();
        QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(m_fake->openConnections(), 1);
        // Closing from the server's side ends the stalled answer, and the client must then see the
        // disconnect.
        m_fake->closeConnections();
        QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    }
}

void tst_FakeBackend::hangingRouteNeverAnswers()
{
    m_fake->hang("GET", "asili");
    QNetworkReply *reply = get("asili");
    // Waiting for the arrival first makes the 200 ms below measure the server's silence and not
    // the time taken to connect.
    QVERIFY(m_fake->waitForRequest("asili"));
    QTest::qWait(200);
    QVERIFY(!reply->isFinished());
    QCOMPARE(reply->bytesAvailable(), 0);
    // abort() finishes the reply at once, so its error can be checked on the next line.
    reply->abort();
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
}

void tst_FakeBackend::sequences_data()
{
    // Selects the routes that the switch in sequences() sets up; the numbers have no other
    // meaning.
    QTest::addColumn<int>("script");
    QTest::addColumn<QList<int>>("statuses");   // one request after the other

    // 500 is given twice, and the step after it then answers for good.
    QTest::newRow("times then") << 0 << QList<int>{500, 500, 200, 200};
    // In a chain without counts each step answers once, except the last, which repeats.
    QTest::newRow("one step each") << 1 << QList<int>{503, 404, 201, 201};
    // The newer route is asked first and gives 201 once; after that the older route takes over
    // with 200.
    QTest::newRow("exhausted falls back to an older route") << 2 << QList<int>{201, 200, 200};
    // With no older route behind it, a used-up route leaves the request to the default 404.
    QTest::newRow("exhausted falls back to the default") << 3 << QList<int>{202, 202, 404};
}

void tst_FakeBackend::sequences()
{
    QFETCH(int, script);
    QFETCH(QList<int>, statuses);

    const QByteArray ok = R"({"success":true})";
    switch (script) {
    case 0:
        m_fake->on("GET", "s", 500, ok).times(2).then(200, ok);
        break;
    case 1:
        m_fake->on("GET", "s", 503, ok).then(404, ok).then(201, ok);
        break;
    case 2:
        m_fake->on("GET", "s", 200, ok);
        m_fake->on("GET", "s", 201, ok).times(1);
        break;
    case 3:
        m_fake->on("GET", "s", 202, ok).times(2);
        break;
    }
    QList<int> seen;
    // Each request is finished before the next one starts, since the answer depends on how many
    // came before.
    for (qsizetype i = 0; i < statuses.size(); ++i) {
        QNetworkReply *reply = get("s");
        QVERIFY(waitFinished(reply));
        seen.append(statusOf(reply));
    }
    QCOMPARE(seen, statuses);
}

void tst_FakeBackend::handlerAnswersFromTheRequest()
{
    // on() returns a reference to the route it added, which is used below to read how often it
    // answered.
    auto &route = m_fake->on("GET", "merhaba", [](const FakeBackend::Request &request) {
        boost::json::object data;
        data["ad"] = request.queryValue("ad").toStdString();
        return FakeBackend::Reply::ok(data, QStringLiteral("Selam"));
    });
    QUrl url = m_fake->url("merhaba");
    // %C5%9F is the UTF-8 form of ş, so the handler must see "Ayşe" decoded for the answer to
    // match.
    url.setQuery(QStringLiteral("ad=Ay%C5%9Fe"));
    QNetworkReply *reply = m_network->get(QNetworkRequest(url));
    QVERIFY(waitFinished(reply));
    const auto answer = JsonReader::parse(reply->readAll()).value().as_object();
    QCOMPARE(answer.at("message").as_string(), "Selam");
    QCOMPARE(QString::fromStdString(std::string(answer.at("data").as_object().at("ad").as_string())),
             QStringLiteral("Ayşe"));
    QCOMPARE(route.hits(), 1);
    delete reply;
}

void tst_FakeBackend::binaryBodiesArriveUnchanged()
{
    // The body is larger than 64 KiB. As 7 is odd, i * 7 runs through all 256 byte values before
    // repeating; at i = 37, for example, 259 & 0xff gives 3.
    QByteArray tile(70000, '\0');
    for (int i = 0; i < tile.size(); ++i)
        tile[i] = char((i * 7) & 0xff);
    m_fake->on("GET", "/tiles/*", FakeBackend::Reply::bytes(tile, "image/png").withHeader("Cache-Control", "max-age=60"));
    QNetworkReply *reply = get("/tiles/12/2345/1520.png");
    QVERIFY(waitFinished(reply));
    QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("image/png"));
    QCOMPARE(reply->rawHeader("Cache-Control"), QByteArray("max-age=60"));
    QCOMPARE(reply->readAll(), tile);
    // Recorded requests are looked up with the same kind of pattern as routes, wildcard included.
    QVERIFY(m_fake->lastRequest("/tiles/12/*"));
}

void tst_FakeBackend::pathPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("requested");   // path and query after the origin
    QTest::addColumn<bool>("matches");

    // A pattern without a leading slash is taken as being under /api/, and one with a slash as the
    // full path.
    QTest::newRow("relative to /api/") << "auth/login" << "/api/auth/login" << true;
    QTest::newRow("absolute") << "/api/auth/login" << "/api/auth/login" << true;
    QTest::newRow("query ignored") << "auth/login" << "/api/auth/login?x=1" << true;
    // A pattern without a star must match the whole path, so a longer last segment is a miss.
    QTest::newRow("no partial match") << "auth/login" << "/api/auth/login2" << false;
    // The star also covers further slashes, here "galeri/list".
    QTest::newRow("prefix") << "kres/*" << "/api/kres/galeri/list" << true;
    // A query in the pattern names pairs that must be present; other pairs and their order do not
    // matter.
    QTest::newRow("required query pair") << "personel.php?action=list" << "/api/personel.php?kurum_id=1&action=list" << true;
    QTest::newRow("required query pair differs") << "personel.php?action=list" << "/api/personel.php?action=sil" << false;
    QTest::newRow("absolute prefix") << "/tiles/*" << "/tiles/3/4/5.png" << true;
    QTest::newRow("relative is under /api/") << "tiles/*" << "/tiles/3/4/5.png" << false;
    // Patterns are written as plain text and compared with the decoded path, where %C4%9F is ğ and
    // %C3%A7 is ç.
    QTest::newRow("percent-decoded path") << QStringLiteral("dosya/ağaç") << "/api/dosya/a%C4%9Fa%C3%A7" << true;
}

void tst_FakeBackend::pathPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, requested);
    QFETCH(bool, matches);

    m_fake->on("GET", pattern, 200, R"({"success":true})");
    // The address is built from the origin and not with url(), so the rule for relative paths
    // applies to the pattern alone.
    QNetworkReply *reply = m_network->get(QNetworkRequest(QUrl(m_fake->origin() + requested)));
    QVERIFY(waitFinished(reply));
    QCOMPARE(statusOf(reply), matches ? 200 : 404);
    QCOMPARE(bool(m_fake->lastRequest(pattern)), matches);
    // A request that matches no route is recorded as well.
    QCOMPARE(m_fake->requests().size(), 1);
}

void tst_FakeBackend::unscriptedRequestsGetJson404()
{
    QNetworkReply *reply = get("yok/boyle/bir/yol");
    QVERIFY(waitFinished(reply));
    QCOMPARE(statusOf(reply), 404);
    const auto answer = JsonReader::parse(reply->readAll()).value().as_object();
    QCOMPARE(answer.at("success").as_bool(), false);
    QVERIFY(answer.contains("message"));

    // Replaces the answer for requests that no route takes; fail() puts its text into "message"
    // and sends the given status.
    m_fake->setDefaultReply(FakeBackend::Reply::fail(QStringLiteral("Bakımda"), 503));
    QNetworkReply *second = get("yok");
    QVERIFY(waitFinished(second));
    QCOMPARE(statusOf(second), 503);
    QCOMPARE(JsonReader::parse(second->readAll()).value().as_object().at("message").as_string(), "Bakımda");
}

void tst_FakeBackend::keptAliveAndParallelRequests_data()
{
    QTest::addColumn<bool>("pipelining");
    QTest::newRow("plain") << false;
    QTest::newRow("pipelined") << true;
}

void tst_FakeBackend::keptAliveAndParallelRequests()
{
    QFETCH(bool, pipelining);

    m_fake->on("*", "echo/*", [](const FakeBackend::Request &request) {
        // The delay cycles with the arrival number: 20 ms for the first request, 40 for the
        // second, 0 for the third. Later requests are thus often ready before earlier ones. The
        // echoed path shows whether each reply got its own answer.
        return FakeBackend::Reply::json(200, request.path.toUtf8()).delayed(request.sequence % 3 * 20);
    });
    const auto makeRequest = [&](int i) {
        QNetworkRequest request(m_fake->url(QStringLiteral("echo/%1").arg(i)));
        request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, pipelining);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
        return request;
    };

    // One at a time, each finished before the next begins, so the connection is free to be used
    // again.
    for (int i = 0; i < 5; ++i) {
        QNetworkReply *reply = m_network->get(makeRequest(i));
        QVERIFY(waitFinished(reply));
        QCOMPARE(reply->readAll(), QStringLiteral("/api/echo/%1").arg(i).toUtf8());
        delete reply;
    }
    QCOMPARE(m_fake->connectionsAccepted(), 1);   // one kept-alive connection

    QList<QNetworkReply *> replies;
    // Started together without waiting. Odd numbers post their own number as the body and even
    // ones are plain reads, so requests with and without a body are mixed on the same connections.
    for (int i = 0; i < 30; ++i)
        replies.append(i % 2 ? m_network->post(makeRequest(100 + i), QByteArray::number(i))
                             : m_network->get(makeRequest(100 + i)));
    for (int i = 0; i < replies.size(); ++i) {
        QVERIFY(waitFinished(replies[i]));
        QCOMPARE(replies[i]->error(), QNetworkReply::NoError);
        QCOMPARE(replies[i]->readAll(), QStringLiteral("/api/echo/%1").arg(100 + i).toUtf8());
    }
    // QNetworkAccessManager opens at most six parallel connections to one host, and the rest of
    // the requests wait for a free one.
    QVERIFY(m_fake->connectionsAccepted() <= 6);
    // 5 requests one after the other plus 30 together.
    QCOMPARE(m_fake->requests("echo/*").size(), 35);
    for (const auto &request : m_fake->requests("echo/*")) {
        // The expected body follows from the path: /api/echo/107 was posted with i = 7, so 107 -
        // 100 gives "7". A body credited to the wrong request would not fit.
        if (request.method == "POST")
            QCOMPARE(request.body, QByteArray::number(request.path.section('/', -1).toInt() - 100));
    }
    qDeleteAll(replies);
}

void tst_FakeBackend::sharedServerIsTheClientsBackend()
{
    FakeBackend &shared = FakeBackend::shared();
    QCOMPARE(&FakeBackend::shared(), &shared);
    // The client's base address, the environment variable and the shared server must all agree;
    // otherwise suites that use the shared server would script one address while the client called
    // another.
    QCOMPARE(ApiBase::baseUrl(), shared.baseUrl());
    QCOMPARE(qEnvironmentVariable("ZANDREL_API_BASE_URL"), shared.baseUrl());
    QVERIFY(shared.baseUrl().startsWith(QStringLiteral("http://127.0.0.1:")));
    QVERIFY(shared.baseUrl().endsWith(QStringLiteral("/api")));
}

void tst_FakeBackend::clearForgetsRoutesAndRequests()
{
    m_fake->on("GET", "x", 200, R"({"success":true})");
    QNetworkReply *reply = get("x");
    QVERIFY(waitFinished(reply));
    QCOMPARE(statusOf(reply), 200);

    m_fake->clear();
    QVERIFY(m_fake->requests().isEmpty());
    // The earlier request for this path has been forgotten, so the wait must run out its 50 ms and
    // not succeed on the old record.
    QVERIFY(!m_fake->waitForRequest("x", 50));
    QNetworkReply *again = get("x");
    QVERIFY(waitFinished(again));
    // The route is gone too: the path that gave 200 before now falls through to the default
    // answer.
    QCOMPARE(statusOf(again), 404);
    QCOMPARE(m_fake->requests().size(), 1);
    // Numbering starts again at 1 after clear(), so a test can rely on sequence numbers without
    // knowing what ran before it.
    QCOMPARE(m_fake->requests().first().sequence, 1);
}

QTEST_MAIN(tst_FakeBackend)
#include "tst_fake_backend.moc"
