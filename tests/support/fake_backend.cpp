/*
 * Runs a scripted HTTP server on a loopback port inside the test process and records every request
 * it completes. Bytes enter through onReadyRead(), which parses each connection in stages;
 * finishRequest() records the request, announces it, picks a reply through replyFor() and queues
 * it, and flush() writes the queued answers in the order of their requests. Connections live in a
 * map by id and are looked up again after steps that may have closed them. The server needs a
 * running event loop, and installAsBackend() has to come before the client settles on an address.
 */
#include "support/fake_backend.h"

#include "app/services/api_services/api_base.h"
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>


namespace {

// A request head larger than this is refused; nothing the client sends comes close.
constexpr qsizetype kMaxHeadBytes = 1 << 20;

// A status outside the list still needs some text for the status line: 418 goes out as `418
// Status`.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
    }
}

// For these flush() leaves out the body, the default type and the length. Body bytes sent after
// such a head would be read by the client as the start of the next answer.
bool statusHasNoBody(int status)
{
    return (status >= 100 && status < 200) || status == 204 || status == 304;
}

// The plus signs go first, so that an encoded plus survives: `a+b%2Bc` becomes `a b+c`. The other
// order would turn both into spaces.
QString formDecode(QByteArray raw)
{
    raw.replace('+', ' ');
    return QUrl::fromPercentEncoding(raw);
}

// The first match wins, whatever its case. An empty result may mean a missing header or an empty
// one; hasHeaderIn() tells them apart.
QByteArray headerOf(const FakeBackend::Headers &headers, QByteArrayView name)
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

bool hasHeaderIn(const FakeBackend::Headers &headers, QByteArrayView name)
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The parameter `name` of a header value such as `form-data; name="a"; filename="b.png"`.
QByteArray headerParameter(const QByteArray &value, QByteArrayView name)
{
    // Starting at the first semicolon skips the leading value, such as `form-data`. Without a
    // semicolon the index is -1 and the loop never runs.
    qsizetype i = value.indexOf(';');
    while (i >= 0 && i < value.size()) {
        ++i;
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
            ++i;
        const qsizetype eq = value.indexOf('=', i);
        if (eq < 0)
            return {};
        const QByteArray key = value.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        QByteArray parameter;
        // A quoted value is read character by character, so a semicolon inside the quotes does not
        // end it. A backslash is dropped and the character after it is kept: `"a\"b"` gives `a"b`.
        if (j < value.size() && value[j] == '"') {
            ++j;
            while (j < value.size() && value[j] != '"') {
                if (value[j] == '\\' && j + 1 < value.size())
                    ++j;
                parameter += value[j];
                ++j;
            }
            // Looks for the next parameter only from the closing quote on; -1 ends the outer loop.
            j = value.indexOf(';', j);
        } else {
            const qsizetype end = value.indexOf(';', j);
            parameter = value.mid(j, end < 0 ? -1 : end - j).trimmed();
            j = end;
        }
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return parameter;
        i = j;
    }
    return {};
}

FakeBackend::Headers parseHeaderLines(const QList<QByteArray> &lines, bool *ok)
{
    FakeBackend::Headers headers;
    *ok = true;
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        // A line without a colon, or with nothing before it, spoils the whole block: the headers
        // read so far are thrown away too. Only the first colon divides, so `Host: a:80` keeps
        // `a:80` as its value.
        if (colon <= 0) {
            *ok = false;
            return {};
        }
        headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return headers;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Request and part helpers

QByteArray FakeBackend::MultipartPart::header(QByteArrayView name) const
{
    return headerOf(headers, name);
}

QByteArray FakeBackend::Request::header(QByteArrayView name) const
{
    return headerOf(headers, name);
}

bool FakeBackend::Request::hasHeader(QByteArrayView name) const
{
    return hasHeaderIn(headers, name);
}

QStringList FakeBackend::Request::queryKeys() const
{
    QStringList keys;
    for (const auto &item : queryItems)
        keys.append(item.first);
    return keys;
}

// Gives the first of repeated keys. A key without a value and a missing key both give an empty
// string; hasQuery() tells them apart.
QString FakeBackend::Request::queryValue(const QString &key) const
{
    for (const auto &item : queryItems) {
        if (item.first == key)
            return item.second;
    }
    return {};
}

bool FakeBackend::Request::hasQuery(const QString &key) const
{
    for (const auto &item : queryItems) {
        if (item.first == key)
            return true;
    }
    return false;
}

boost::json::value FakeBackend::Request::json() const
{
    // A body that cannot be parsed gives a JSON null, the same as a body that says `null`.
    return JsonReader::parse(body).value_or(nullptr);
}

// A body that is not an object, or not JSON, gives an empty object, so a caller can look up keys
// without checking first.
boost::json::object FakeBackend::Request::jsonObject() const
{
    auto value = json();
    if (auto *object = value.if_object())
        return std::move(*object);
    return {};
}

// Parses the body anew on each call. A body of another type or without a boundary gives no parts;
// one that breaks off gives the parts that were complete.
QList<FakeBackend::MultipartPart> FakeBackend::Request::multipart() const
{
    QList<MultipartPart> parts;
    const QByteArray type = header("Content-Type");
    if (!type.trimmed().toLower().startsWith("multipart/form-data"))
        return parts;
    const QByteArray boundary = headerParameter(type, "boundary");
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary;
    // The line break before a delimiter belongs to the delimiter and not to the part's content.
    // Only a delimiter at the very start of the body has none, hence the two cases below.
    const QByteArray innerDelimiter = "\r\n" + delimiter;

    qsizetype pos;
    if (body.startsWith(delimiter)) {
        pos = delimiter.size();
    } else {
        // Text before the first delimiter is skipped.
        const qsizetype first = body.indexOf(innerDelimiter);
        if (first < 0)
            return parts;
        pos = first + innerDelimiter.size();
    }
    while (pos < body.size()) {
        if (body.mid(pos, 2) == "--")
            break;   // the closing delimiter
        // Anything up to the line end after a delimiter is padding.
        const qsizetype lineEnd = body.indexOf("\r\n", pos);
        if (lineEnd < 0)
            break;
        const qsizetype start = lineEnd + 2;
        const qsizetype next = body.indexOf(innerDelimiter, start);
        // A part counts only when another delimiter follows it, so one that was cut off is left
        // out.
        if (next < 0)
            break;
        const QByteArray raw = body.mid(start, next - start);
        const qsizetype headEnd = raw.indexOf("\r\n\r\n");
        MultipartPart part;
        QByteArray headBlock;
        // An empty head is tested first: the content of such a part may itself hold a blank line,
        // which would otherwise be taken for the end of its head.
        if (raw.startsWith("\r\n")) {
            part.body = raw.mid(2);   // a part without headers
        } else if (headEnd >= 0) {
            headBlock = raw.left(headEnd);
            part.body = raw.mid(headEnd + 4);
        } else {
            // No blank line at all: everything is taken as headers and the content stays empty.
            headBlock = raw;
        }
        bool ok = true;
        // Splitting at the line feed leaves a carriage return on each line, which the trimming of
        // the values removes. `ok` is not looked at: a part with a malformed head is still listed,
        // without headers and so without a name.
        part.headers = parseHeaderLines(headBlock.split('\n'), &ok);
        for (auto &h : part.headers)
            h.second = h.second.trimmed();
        const QByteArray disposition = part.header("Content-Disposition");
        part.name = QString::fromUtf8(headerParameter(disposition, "name"));
        part.fileName = QString::fromUtf8(headerParameter(disposition, "filename"));
        part.contentType = part.header("Content-Type");
        parts.append(part);
        // Lands just behind the delimiter, where the loop expects to find either `--` or the line
        // end.
        pos = next + innerDelimiter.size();
    }
    return parts;
}

// The first part of that name; further ones with the same name are reached through multipart().
std::optional<FakeBackend::MultipartPart> FakeBackend::Request::part(const QString &name) const
{
    const auto parts = multipart();
    for (const auto &part : parts) {
        if (part.name == name)
            return part;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Replies

FakeBackend::Reply FakeBackend::Reply::json(int status, const QByteArray &body)
{
    // No headers are set here; flush() adds the JSON content type to any reply that brings none of
    // its own.
    Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::json(int status, const boost::json::value &body)
{
    return json(status, JsonWriter::toBytes(body));
}

FakeBackend::Reply FakeBackend::Reply::ok(const boost::json::value &data, const QString &message)
{
    boost::json::object envelope;
    envelope["success"] = true;
    envelope["message"] = message.toStdString();
    envelope["data"] = data;
    return json(200, boost::json::value(std::move(envelope)));
}

FakeBackend::Reply FakeBackend::Reply::fail(const QString &message, int status)
{
    // The envelope has no `data` key at all, unlike one whose data is null.
    boost::json::object envelope;
    envelope["success"] = false;
    envelope["message"] = message.toStdString();
    return json(status, boost::json::value(std::move(envelope)));
}

FakeBackend::Reply FakeBackend::Reply::bytes(const QByteArray &body, const QByteArray &contentType, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    // Being set here, this type keeps flush() from adding the JSON one.
    reply.headers.append({"Content-Type", contentType});
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::drop(int delayMs)
{
    Reply reply;
    reply.kind = Kind::Drop;
    reply.delayMs = delayMs;
    return reply;
}

FakeBackend::Reply FakeBackend::Reply::hang()
{
    Reply reply;
    reply.kind = Kind::Hang;
    return reply;
}

// Works on a copy, as do the other modifiers below, so one base reply can serve several routes in
// different variants.
FakeBackend::Reply FakeBackend::Reply::delayed(int ms) const
{
    Reply reply = *this;
    reply.delayMs = ms;
    return reply;
}

// The answer waits until the gate's state turns true, which finishRequest() polls. A gate takes
// precedence over delayMs: with both set, the delay is ignored.
FakeBackend::Reply FakeBackend::Reply::heldBy(const Gate &gate) const
{
    Reply reply = *this;
    reply.gate = gate.state();
    return reply;
}

// A Content-Type, Content-Length or Connection given here replaces the one flush() would write.
// The name is appended without a check, so calling twice sends the header twice.
FakeBackend::Reply FakeBackend::Reply::withHeader(const QByteArray &name, const QByteArray &value) const
{
    Reply reply = *this;
    reply.headers.append({name, value});
    return reply;
}

// The declared length stays that of the full body: 100 bytes cut after 10 announce 100, send 10
// and close, so the client sees a broken transfer. Zero sends the head alone.
FakeBackend::Reply FakeBackend::Reply::cutShort(qsizetype bytes) const
{
    Reply reply = *this;
    reply.cutAfter = bytes;
    reply.cutEnd = CutEnd::Close;
    return reply;
}

// Sends the same partial body as cutShort() but leaves the connection open, so the client gets
// neither the missing bytes nor an end.
FakeBackend::Reply FakeBackend::Reply::stallAfter(qsizetype bytes) const
{
    Reply reply = *this;
    reply.cutAfter = bytes;
    reply.cutEnd = CutEnd::Stall;
    return reply;
}

// Without a length only the close marks the end of the body, so flush() closes the connection
// after this reply.
FakeBackend::Reply FakeBackend::Reply::withoutLength() const
{
    Reply reply = *this;
    reply.declareLength = false;
    return reply;
}

// ---------------------------------------------------------------------------------------
// Routes

FakeBackend::Route &FakeBackend::Route::times(int count)
{
    Q_ASSERT_X(count > 0, "FakeBackend::Route::times", "a step answers at least once");
    Q_ASSERT(!m_steps.empty());
    // Applies to the step added last, so the call belongs right after the on() or then() that
    // added it. Once a limited last step is used up, the route no longer matches.
    m_steps.back().remaining = count;
    return *this;
}

FakeBackend::Route &FakeBackend::Route::then(Reply reply)
{
    addStep([reply](const Request &) { return reply; });
    return *this;
}

FakeBackend::Route &FakeBackend::Route::then(Handler handler)
{
    addStep(std::move(handler));
    return *this;
}

FakeBackend::Route &FakeBackend::Route::then(int status, const QByteArray &body, const Headers &headers, int delayMs)
{
    Reply reply = Reply::json(status, body);
    reply.headers = headers;
    reply.delayMs = delayMs;
    return then(reply);
}

// `remaining` counts down to zero; a negative value means without limit and never counts as used
// up.
bool FakeBackend::Route::exhausted() const
{
    for (const Step &step : m_steps) {
        if (step.remaining != 0)
            return false;
    }
    return true;
}

// The newest step repeats without end until another follows it, which cuts it to one use.
// on(A).then(B) answers A once and then B for good; on(A).times(2).then(B) keeps its two A,
// because that count is no longer negative.
void FakeBackend::Route::addStep(Handler handler)
{
    if (!m_steps.empty() && m_steps.back().remaining < 0)
        m_steps.back().remaining = 1;
    m_steps.push_back(Step{std::move(handler), -1});
}

// ---------------------------------------------------------------------------------------
// Connections

struct FakeBackend::Connection {
    // A body of known length goes from FixedBody back to Head. A chunked one circles through
    // ChunkSize, ChunkData and ChunkEnd until a chunk of size zero leads to Trailer and then to
    // Head.
    enum class Stage { Head, FixedBody, ChunkSize, ChunkData, ChunkEnd, Trailer };
    // Queued as soon as its request is complete and marked ready later, which lets a delayed
    // answer hold its place in front of quicker ones.
    struct Answer {
        bool ready = false;
        Reply reply;
        bool head = false;        // a HEAD request: no body is written
        bool closeAfter = false;  // the client asked to close after this answer
    };

    int id = 0;
    QTcpSocket *socket = nullptr;
    QByteArray buffer;
    Stage stage = Stage::Head;
    Request reading;              // the request whose bytes are arriving
    // Bytes still to come of the fixed body or of the current chunk.
    qint64 remaining = 0;
    // The client waits for a 100 Continue, but answers to its earlier requests have to go out
    // first; flush() sends it after the last of them.
    bool continueOwed = false;
    // Once set, no more bytes are parsed and no more answers are written, even while the socket is
    // still open.
    bool closing = false;
    std::deque<std::shared_ptr<Answer>> answers;

    // Moves what has arrived of the `remaining` body bytes into the request; true once all are in.
    bool takeBody()
    {
        // The buffer may already hold the start of the next request, so no more than `remaining`
        // is taken.
        const qsizetype take = qsizetype(qMin<qint64>(remaining, buffer.size()));
        reading.body += buffer.left(take);
        buffer.remove(0, take);
        remaining -= take;
        return remaining == 0;
    }
};

FakeBackend::FakeBackend(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    // Needed for passing a Request through a QVariant, as QSignalSpy does, or through a queued
    // connection.
    qRegisterMetaType<FakeBackend::Request>();
    m_clock.start();
    m_defaultReply = Reply::fail(QString(), 404);
    // Port 0 lets the system choose a free one, so test programs can run side by side; port()
    // tells which it was.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qFatal("FakeBackend: cannot listen on 127.0.0.1: %s", qPrintable(m_server->errorString()));
    connect(m_server, &QTcpServer::newConnection, this, &FakeBackend::onNewConnection);
}

FakeBackend::~FakeBackend()
{
    for (const auto &connection : std::as_const(m_connections)) {
        // Has to come before abort(), which emits disconnected(): the handler would take the entry
        // out of the map while this loop walks over it.
        connection->socket->disconnect(this);
        connection->socket->abort();
    }
}

FakeBackend &FakeBackend::shared()
{
    // The instance belongs to the application object and is deleted with it; the guarded pointer
    // then turns null instead of dangling.
    static QPointer<FakeBackend> instance;
    if (!instance) {
        if (!QCoreApplication::instance())
            qFatal("FakeBackend::shared() needs an application object");
        instance = new FakeBackend(QCoreApplication::instance());
        instance->installAsBackend();
    }
    return *instance;
}

quint16 FakeBackend::port() const
{
    return m_server->serverPort();
}

QString FakeBackend::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

QString FakeBackend::baseUrl() const
{
    return origin() + QStringLiteral("/api");
}

// A leading slash counts from the origin and anything else from the API root: `/files/a` stays as
// it is, `login` becomes `/api/login`. patternMatches() reads route patterns the same way.
QUrl FakeBackend::url(const QString &path) const
{
    if (path.startsWith(QLatin1Char('/')))
        return QUrl(origin() + path);
    return QUrl(baseUrl() + QLatin1Char('/') + path);
}

void FakeBackend::installAsBackend()
{
    // The variable is set first and then read back through ApiBase. If another address comes back,
    // the client had settled on it earlier, and the run stops instead of sending its requests
    // elsewhere.
    qputenv("ZANDREL_API_BASE_URL", baseUrl().toUtf8());
    const QString fixed = ApiBase::baseUrl();
    if (fixed != baseUrl()) {
        qFatal("FakeBackend: the client already talks to %s; start one FakeBackend per process "
               "(FakeBackend::shared()) before the first request",
               qPrintable(fixed));
    }
}

FakeBackend::Route &FakeBackend::on(const QByteArray &method, const QString &path, int status,
                                    const QByteArray &body, const Headers &headers, int delayMs)
{
    Reply reply = Reply::json(status, body);
    reply.headers = headers;
    reply.delayMs = delayMs;
    return on(method, path, reply);
}

FakeBackend::Route &FakeBackend::on(const QByteArray &method, const QString &path, Reply reply)
{
    return on(method, path, Handler([reply](const Request &) { return reply; }));
}

FakeBackend::Route &FakeBackend::on(const QByteArray &method, const QString &path, Handler handler)
{
    // Held by pointer so that the returned reference stays valid while further routes are added.
    // It ends with clear().
    auto route = std::make_unique<Route>();
    // Upper case because replyFor() compares it exactly with the method as received; `*` stands
    // for any method.
    route->m_method = method.toUpper();
    route->m_pattern = path;
    route->addStep(std::move(handler));
    m_routes.push_back(std::move(route));
    return *m_routes.back();
}

FakeBackend::Route &FakeBackend::drop(const QByteArray &method, const QString &path)
{
    return on(method, path, Reply::drop());
}

FakeBackend::Route &FakeBackend::hang(const QByteArray &method, const QString &path)
{
    return on(method, path, Reply::hang());
}

void FakeBackend::setDefaultReply(Reply reply)
{
    m_defaultReply = std::move(reply);
    m_defaultReplySet = true;
}

QList<FakeBackend::Request> FakeBackend::requests(const QString &path) const
{
    QList<Request> matching;
    for (const Request &request : m_requests) {
        if (patternMatches(path, request))
            matching.append(request);
    }
    return matching;
}

std::optional<FakeBackend::Request> FakeBackend::lastRequest(const QString &path) const
{
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        if (patternMatches(path, *it))
            return *it;
    }
    return std::nullopt;
}

// A request already recorded satisfies this at once, and the newest match is returned. To wait for
// a further one, use waitForRequests() with a higher count.
std::optional<FakeBackend::Request> FakeBackend::waitForRequest(const QString &path, int timeoutMs)
{
    if (!waitForRequests(path, 1, timeoutMs))
        return std::nullopt;
    return lastRequest(path);
}

// `count` is the total since the last clear(), not the number of new requests.
bool FakeBackend::waitForRequests(const QString &path, int count, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (requests(path).size() < count) {
        if (deadline.hasExpired())
            return false;
        // Runs the event loop, on which this server depends; a plain sleep would keep the awaited
        // request from being read.
        QTest::qWait(5);
    }
    return true;
}

int FakeBackend::openConnections() const
{
    // A connection that is closing still counts until its socket reports the disconnect.
    return int(m_connections.size());
}

// Connections stay open, and answers already queued on them are still sent. Numbering restarts at
// 1, but the clock behind arrivedMs runs on. References returned by on() are invalid afterwards.
void FakeBackend::clear()
{
    m_routes.clear();
    m_requests.clear();
    m_sequence = 0;
    m_defaultReply = Reply::fail(QString(), 404);
    m_defaultReplySet = false;
}

void FakeBackend::closeConnections()
{
    // A copy, because dropConnection() removes entries from the map during the loop.
    const auto connections = m_connections;
    for (const auto &connection : connections)
        dropConnection(connection->id);
}

bool FakeBackend::patternMatches(const QString &pattern, const Request &request)
{
    QString pathPart = pattern;
    QString queryPart;
    const qsizetype question = pattern.indexOf(QLatin1Char('?'));
    if (question >= 0) {
        pathPart = pattern.left(question);
        queryPart = pattern.mid(question + 1);
    }
    if (!pathPart.startsWith(QLatin1Char('/')))
        pathPart.prepend(QStringLiteral("/api/"));
    if (pathPart.endsWith(QLatin1Char('*'))) {
        pathPart.chop(1);
        if (!request.path.startsWith(pathPart))
            return false;
    } else if (request.path != pathPart) {
        return false;
    }
    if (queryPart.isEmpty())
        return true;
    const auto wanted = queryPart.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString &pair : wanted) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        // Without an equals sign `eq` is -1, and left(-1) returns the whole text, which is then
        // the key.
        const QString key = formDecode(pair.left(eq).toUtf8());
        const QString value = eq < 0 ? QString() : formDecode(pair.mid(eq + 1).toUtf8());
        bool found = false;
        for (const auto &item : request.queryItems) {
            // A key alone asks only that it is present, whereas `page=` asks for an empty value.
            // Among repeated keys any one may match.
            if (item.first == key && (eq < 0 || item.second == value)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

FakeBackend::Reply FakeBackend::replyFor(const Request &request)
{
    // Newest first, so a test can override a route set up earlier. When the newer one is used up,
    // the older one answers again.
    for (auto it = m_routes.rbegin(); it != m_routes.rend(); ++it) {
        Route &route = **it;
        if (route.m_method != "*" && route.m_method != request.method)
            continue;
        if (route.exhausted() || !patternMatches(route.m_pattern, request))
            continue;
        // Takes the first step with uses left; the route was not exhausted, so there is one. The
        // count drops before the handler runs.
        for (auto &step : route.m_steps) {
            if (step.remaining == 0)
                continue;
            if (step.remaining > 0)
                --step.remaining;
            ++route.m_hits;
            return step.handler(request);
        }
    }
    if (m_warnUnscripted) {
        qWarning("FakeBackend: no route for %s %s", request.method.constData(),
                 request.rawTarget.constData());
    }
    // A reply set by the test is used as it is; otherwise the 404 names the method and path, so a
    // failing test shows which route was missing.
    if (m_defaultReplySet)
        return m_defaultReply;
    return Reply::fail(QStringLiteral("FakeBackend: no route for %1 %2")
                           .arg(QString::fromLatin1(request.method), request.path),
                       404);
}

void FakeBackend::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        auto connection = std::make_shared<Connection>();
        connection->id = ++m_connectionsAccepted;
        connection->socket = socket;
        socket->setParent(this);
        // The handlers capture the id rather than the connection, so a signal that comes late
        // finds no entry and does nothing.
        const int id = connection->id;
        m_connections.insert(id, connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, id] { onReadyRead(id); });
        connect(socket, &QTcpSocket::disconnected, this, [this, id] {
            // Out of the map first, so later lookups fail. The socket is deleted later because it
            // is the one emitting this signal.
            if (auto connection = m_connections.take(id))
                connection->socket->deleteLater();
        });
        // Bytes that came in before the handler was connected may not be announced again, so they
        // are read now.
        if (socket->bytesAvailable() > 0)
            onReadyRead(id);
    }
}

void FakeBackend::onReadyRead(int id)
{
    // This copy of the shared pointer keeps the connection alive through the loop, even when
    // finishRequest() or flush() removes it from the map.
    const auto connection = m_connections.value(id);
    if (!connection)
        return;
    Connection &c = *connection;
    c.buffer += c.socket->readAll();

    // Writes directly to the socket, past any queued answers, and gives up on the connection:
    // after a malformed request there is no telling where the next one starts.
    const auto refuse = [&c] {
        c.socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        c.socket->disconnectFromHost();
        c.closing = true;
        c.buffer.clear();
    };

    // Each stage uses up what it can and returns when it needs more bytes; the next readyRead
    // resumes there. Several requests that arrive together are handled in one pass.
    while (!c.closing) {
        switch (c.stage) {
        case Connection::Stage::Head: {
            // Stray line breaks before a request line are skipped.
            while (c.buffer.startsWith("\r\n"))
                c.buffer.remove(0, 2);
            const qsizetype end = c.buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                // The limit matters only while the end of the head is missing; it keeps the buffer
                // from growing without bound.
                if (c.buffer.size() > kMaxHeadBytes)
                    refuse();
                return;
            }
            const QByteArray head = c.buffer.left(end);
            c.buffer.remove(0, end + 4);
            QList<QByteArray> lines = head.split('\n');
            for (auto &line : lines) {
                if (line.endsWith('\r'))
                    line.chop(1);
            }
            const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
            if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/")) {
                refuse();
                return;
            }
            bool ok = true;
            Request request;
            request.method = requestLine[0];
            request.rawTarget = requestLine[1];
            request.httpVersion = requestLine[2];
            request.headers = parseHeaderLines(lines, &ok);
            if (!ok) {
                refuse();
                return;
            }
            request.connection = c.id;
            request.expectedContinue =
                request.header("Expect").trimmed().compare("100-continue", Qt::CaseInsensitive) == 0;
            // Chunked encoding is looked at first, so a Content-Length beside it is ignored.
            const bool chunked = request.header("Transfer-Encoding").toLower().contains("chunked");
            bool bodyFollows = false;
            if (chunked) {
                request.chunked = true;
                c.stage = Connection::Stage::ChunkSize;
                bodyFollows = true;
            } else if (request.hasHeader("Content-Length")) {
                const qint64 length = request.header("Content-Length").trimmed().toLongLong(&ok);
                if (!ok || length < 0) {
                    refuse();
                    return;
                }
                c.remaining = length;
                // A length of zero leaves the stage at Head and the request is finished at once,
                // as it is without any length.
                c.stage = length > 0 ? Connection::Stage::FixedBody : Connection::Stage::Head;
                bodyFollows = length > 0;
            }
            c.reading = request;
            if (!bodyFollows) {
                finishRequest(c, std::move(c.reading));
                continue;
            }
            // If body bytes are already here, the client did not wait and needs no interim answer.
            if (request.expectedContinue && c.buffer.isEmpty()) {
                // The client waits for this before it sends the body; earlier answers go first.
                if (c.answers.empty())
                    c.socket->write("HTTP/1.1 100 Continue\r\n\r\n");
                else
                    c.continueOwed = true;
            }
            break;
        }
        case Connection::Stage::FixedBody: {
            if (c.buffer.isEmpty())
                return;
            if (c.takeBody()) {
                // Set before finishRequest(), because flush() reads the stage to decide whether a
                // 100 Continue is still wanted.
                c.stage = Connection::Stage::Head;
                finishRequest(c, std::move(c.reading));
            }
            break;
        }
        case Connection::Stage::ChunkSize: {
            const qsizetype end = c.buffer.indexOf("\r\n");
            if (end < 0) {
                // A size line is short; more than this without a line end is refused.
                if (c.buffer.size() > 1024)
                    refuse();
                return;
            }
            QByteArray line = c.buffer.left(end);
            c.buffer.remove(0, end + 2);
            // Anything after a semicolon is an extension and is ignored: `1a;x=1` means 0x1a, so
            // 26 bytes.
            const qsizetype extension = line.indexOf(';');
            if (extension >= 0)
                line.truncate(extension);
            bool ok = false;
            const qint64 size = line.trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                refuse();
                return;
            }
            c.remaining = size;
            c.stage = size == 0 ? Connection::Stage::Trailer : Connection::Stage::ChunkData;
            break;
        }
        case Connection::Stage::ChunkData: {
            if (c.buffer.isEmpty())
                return;
            if (c.takeBody())
                c.stage = Connection::Stage::ChunkEnd;
            break;
        }
        case Connection::Stage::ChunkEnd: {
            // The line break after a chunk may arrive split, so both bytes are awaited before they
            // are checked.
            if (c.buffer.size() < 2)
                return;
            if (!c.buffer.startsWith("\r\n")) {
                refuse();
                return;
            }
            c.buffer.remove(0, 2);
            c.stage = Connection::Stage::ChunkSize;
            break;
        }
        case Connection::Stage::Trailer: {
            const qsizetype end = c.buffer.indexOf("\r\n");
            if (end < 0)
                return;
            const QByteArray line = c.buffer.left(end);
            c.buffer.remove(0, end + 2);
            // An empty line ends the request. Other lines are added to its headers; a malformed
            // one gives an empty list and so adds nothing.
            if (line.isEmpty()) {
                c.stage = Connection::Stage::Head;
                finishRequest(c, std::move(c.reading));
            } else {
                bool ok = true;
                c.reading.headers += parseHeaderLines({line}, &ok);
            }
            break;
        }
        }
    }
}

void FakeBackend::finishRequest(Connection &connection, Request request)
{
    // Target: origin form, or absolute form from a client that thinks it talks to a proxy.
    QByteArray target = request.rawTarget;
    if (target.startsWith("http://") || target.startsWith("https://")) {
        const qsizetype slash = target.indexOf('/', target.indexOf("://") + 3);
        target = slash < 0 ? QByteArray("/") : target.mid(slash);
    }
    const qsizetype question = target.indexOf('?');
    const QByteArray rawPath = question < 0 ? target : target.left(question);
    // Only percent signs are decoded here; unlike in the query, a plus in a path stays a plus.
    request.path = QUrl::fromPercentEncoding(rawPath);
    if (question >= 0) {
        request.rawQuery = target.mid(question + 1);
        // Split before decoding, so an encoded `&` or `=` inside a value does not divide it.
        const auto pairs = request.rawQuery.split('&');
        for (const QByteArray &pair : pairs) {
            if (pair.isEmpty())
                continue;
            const qsizetype eq = pair.indexOf('=');
            const QByteArray key = eq < 0 ? pair : pair.left(eq);
            const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
            request.rawQueryItems.append({key, value});
            request.queryItems.append({formDecode(key), formDecode(value)});
        }
    }
    request.sequence = ++m_sequence;
    request.arrivedAt = QDateTime::currentDateTime();
    request.arrivedMs = m_clock.elapsed();
    // Recorded before the signal and before the reply is chosen, so receivers and handlers already
    // find this request in requests().
    m_requests.append(request);

    const int id = connection.id;
    Q_EMIT requestReceived(request);
    // The signal's receivers may have closed connections; look ours up again.
    const auto alive = m_connections.value(id);
    // The request stays recorded although nobody is left to answer.
    if (!alive || alive->closing)
        return;

    auto answer = std::make_shared<Connection::Answer>();
    answer->reply = replyFor(request);
    answer->head = request.method == "HEAD";
    const QByteArray connectionHeader = request.header("Connection").toLower();
    // HTTP/1.0 closes unless asked to keep the connection; later versions keep it unless asked to
    // close.
    answer->closeAfter = connectionHeader.contains("close")
        || (request.httpVersion == "HTTP/1.0" && !connectionHeader.contains("keep-alive"));
    // Queued before it is ready, because its place in the queue fixes the order of the answers.
    alive->answers.push_back(answer);

    switch (answer->reply.kind) {
    case Reply::Kind::Hang:
        break;   // never ready: this connection answers nothing more
    case Reply::Kind::Answer:
    case Reply::Kind::Drop:
        if (answer->reply.gate) {
            // The weak pointer shows when the answer was cleared along with its connection; the
            // poll then ends without writing. The timer belongs to the socket and goes with it.
            std::weak_ptr<Connection::Answer> weak = answer;
            auto *poll = new QTimer(alive->socket);
            QObject::connect(poll, &QTimer::timeout, poll, [this, id, weak, poll] {
                auto ready = weak.lock();
                if (ready && !*ready->reply.gate) return;
                poll->deleteLater();
                if (!ready) return;
                ready->ready = true;
                flush(id);
            });
            poll->start(10);
        } else if (answer->reply.delayMs > 0) {
            std::weak_ptr<Connection::Answer> weak = answer;
            // With the socket as context the callback is dropped once the socket is gone.
            QTimer::singleShot(answer->reply.delayMs, Qt::PreciseTimer, alive->socket, [this, id, weak] {
                if (auto ready = weak.lock()) {
                    ready->ready = true;
                    flush(id);
                }
            });
        } else {
            answer->ready = true;
            flush(id);
        }
        break;
    }
}

// Stops at the first answer that is not ready. With a first answer delayed by 200 ms and a second
// one immediate, the second call writes nothing, and the first answer's call then writes both.
void FakeBackend::flush(int id)
{
    const auto connection = m_connections.value(id);
    if (!connection)
        return;
    Connection &c = *connection;
    while (!c.closing && !c.answers.empty() && c.answers.front()->ready) {
        // The copy keeps the answer alive after pop_front(); `reply` refers into it.
        const auto answer = c.answers.front();
        c.answers.pop_front();
        const Reply &reply = answer->reply;
        if (reply.kind == Reply::Kind::Drop) {
            dropConnection(id);
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
        if (!hasHeaderIn(reply.headers, "Content-Type") && !statusHasNoBody(reply.status))
            out += "Content-Type: application/json; charset=utf-8\r\n";
        const bool closeAfter = answer->closeAfter || !reply.declareLength;
        // Always the size of the full body, also when it is cut or, for a HEAD request, not sent.
        if (reply.declareLength && !hasHeaderIn(reply.headers, "Content-Length") && !statusHasNoBody(reply.status))
            out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        if (!hasHeaderIn(reply.headers, "Connection"))
            out += closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
        for (const auto &header : reply.headers)
            out += header.first + ": " + header.second + "\r\n";
        out += "\r\n";
        if (!answer->head && !statusHasNoBody(reply.status))
            out += reply.cutAfter >= 0 ? reply.body.left(reply.cutAfter) : reply.body;
        c.socket->write(out);
        if (reply.cutAfter >= 0 && reply.cutEnd == Reply::CutEnd::Stall) {
            // The remaining answers go too, so their pending timers find nothing to complete.
            c.closing = true;   // answers nothing more; the client gives up on its own
            c.answers.clear();
            return;
        }
        if (!reply.declareLength && reply.cutAfter < 0) {
            // A body ended by closing: close a moment after it went out. A close that arrives
            // with the head lets the client see it before it has read the head, and Qt then
            // resends the request or reports the close as an error.
            c.closing = true;
            // The guarded pointer covers a socket that the client's own close has removed before
            // the time is up.
            QTimer::singleShot(100, c.socket, [socket = QPointer(c.socket)] {
                if (socket) socket->disconnectFromHost();
            });
            return;
        }
        if (closeAfter || reply.cutAfter >= 0) {
            c.closing = true;
            // Sends what is still buffered before closing, so the client gets the whole answer, or
            // exactly the bytes up to the cut.
            c.socket->disconnectFromHost();
            return;
        }
    }
    if (c.answers.empty() && c.continueOwed) {
        c.continueOwed = false;
        // Back at Head means that the body has arrived without the interim answer, so none is
        // sent.
        if (c.stage != Connection::Stage::Head)
            c.socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    }
}

void FakeBackend::dropConnection(int id)
{
    const auto connection = m_connections.value(id);
    if (!connection)
        return;
    // Marked first, so that the loops in onReadyRead() and flush() stop when they get control
    // back.
    connection->closing = true;
    connection->answers.clear();
    // Close without a word; data already written for earlier answers still goes out first.
    if (connection->socket->bytesToWrite() > 0)
        connection->socket->disconnectFromHost();
    else
        connection->socket->abort();
    // After abort() the socket is unconnected at once and the entry goes now; if the disconnected
    // handler has already taken it, removing it again does no harm. While data is still going out,
    // the entry stays until that handler runs.
    if (connection->socket->state() == QAbstractSocket::UnconnectedState) {
        m_connections.remove(id);
        connection->socket->deleteLater();
    }
}
