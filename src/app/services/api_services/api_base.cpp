/*
 * Sends the application's GET, JSON POST and multipart upload requests and turns each outcome into
 * an ApiResponse. A request builds its URL, obtains the session token, adds the token only for the
 * backend's own address, runs through HttpExchange and has its body read by _parseAnswer. The
 * token is held in memory and backed by SecureStore, with Preferences as the older place it is
 * moved out of. While loggingOut is set, new requests end at once with an empty message. A 401 for
 * the current token raises the expiry signal once, until setToken stores a new token.
 */
#include "app/services/api_services/api_base.h"

#include "app/services/network/http_exchange.h"
#include "app/records/json_parse.h"
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"
#include "platform/log/dev_log.h"
#include "platform/secure/secure_store.h"
#include "platform/storage/preferences.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <cstring>
#include <memory>

namespace {

// The same key is used in SecureStore and in Preferences, which is how getToken finds a token
// still lying in the older place.
const QString kTokenKey = QStringLiteral("auth_jwt_token");
const QString kNoInternet = QStringLiteral("İnternet bağlantısı yok");
const QString kTimeout = QStringLiteral("Sunucu zaman aşımı");
// The connection was there: saying "no internet" would send the user to check the wrong thing.
const QString kCutShort = QStringLiteral("Sunucunun yanıtı eksik geldi");
const QString kConnectionError = QStringLiteral("Bağlantı hatası");
const QString kUploadLog = QStringLiteral("api.upload");

ApiResponse failure(const QString &message)
{
    ApiResponse r;
    r.message = message;
    return r;
}

// The envelope of `text`, or nothing when it is not valid JSON.
std::optional<boost::json::value> parseJson(std::string_view text)
{
    return JsonReader::parse(text);
}

// Steps 2 and 3 of decoding: the whole text as JSON, else the object between the first "{"
// and the last "}"; nothing when neither is an object.
std::optional<boost::json::object> envelopeOf(std::string_view text)
{
    if (auto whole = parseJson(text)) {
        if (auto *o = whole->if_object())
            return std::move(*o);
        // Valid JSON of another kind is final: for a list such as [{"success":true}] the object
        // inside is not dug out.
        return std::nullopt;
    }
    // Recovers an answer with stray text around it: from 'Notice: x {"success":true} end' only the
    // part in braces is parsed. The comparison of the positions also rejects "}{", where the last
    // closing brace comes before the first opening one.
    const auto open = text.find('{');
    const auto close = text.rfind('}');
    if (open == std::string_view::npos || close == std::string_view::npos || open >= close)
        return std::nullopt;
    if (auto inner = parseJson(text.substr(open, close - open + 1))) {
        if (auto *o = inner->if_object())
            return std::move(*o);
    }
    return std::nullopt;
}

// Shared by get and post; upload maps its outcomes itself because it also logs them. The sent
// token is passed along so that a 401 can be matched with the session it was sent for.
ApiResponse responseOf(const HttpOutcome &outcome, const std::optional<QString> &sentToken)
{
    // Cancelled by a logout or the program's end: nobody is left to read a message.
    if (outcome.cancelled)
        return ApiBase::_abortedDuringLogout();
    switch (outcome.kind) {
    case HttpOutcome::Kind::Answer: {
        ApiResponse r = ApiBase::_parseAnswer(outcome.body, outcome.status, sentToken);
        if (r.success && ApiBase::onBackendAnswered)
            ApiBase::onBackendAnswered();
        return r;
    }
    case HttpOutcome::Kind::TimedOut:
        return failure(kTimeout);
    case HttpOutcome::Kind::Unreachable: {
        ApiResponse r = failure(outcome.cutShort ? kCutShort : kNoInternet);
        // Set when the status already reported success but the body broke off, so a caller can
        // tell this from a request that was refused. A cut answer with status 200 sets it, one
        // with status 500 does not.
        r.bodyLost = outcome.cutShort && outcome.status >= 200 && outcome.status < 300;
        return r;
    }
    case HttpOutcome::Kind::Failed:
        break;
    }
    return failure(kConnectionError);
}

void applyHeaders(QNetworkRequest &request, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
}

// The bearer token may only travel to the backend's own origin, also across redirects.
void restrictRedirects(QNetworkRequest &request)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
}

// A quoted-string: a quote or backslash goes as a quoted pair, so the name arrives as it is;
// line breaks cannot stand in a header and are percent-encoded.
QByteArray quotedFormName(const QString &name)
{
    QByteArray out = name.toUtf8();
    // The backslash must be doubled first. Done after the quotes, it would also double the
    // backslashes that were just added in front of them.
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + out + '"';
}

void logUpload(const QString &message)
{
    DevLog::log(message, kUploadLog, 1000);
}

} // namespace

// ---- Session token --------------------------------------------------------------------

// Every exit returns a copy: QCoro moves out of a co_returned lvalue, which would empty the
// held token.
QCoro::Task<std::optional<QString>> ApiBase::getToken()
{
    if (_token)
        co_return heldToken();

    const SecureResult stored = co_await SecureStore::instance().read(kTokenKey);
    if (_token)   // a token was stored while the read was under way
        co_return heldToken();
    // A failed read, a missing entry and an empty one are treated alike and lead on to the older
    // place.
    if (stored.ok && stored.value && !stored.value->isEmpty()) {
        _token = stored.value;
        co_return heldToken();
    }

    const std::optional<QString> legacy = Preferences::getString(kTokenKey);
    if (legacy && !legacy->isEmpty()) {
        // Held in memory before the write is awaited, so a request started meanwhile already finds
        // it. The old entry is removed only after a successful write; otherwise the only lasting
        // copy would be gone.
        _token = legacy;
        const SecureResult written = co_await SecureStore::instance().write(kTokenKey, *legacy);
        if (written.ok)
            Preferences::remove(kTokenKey);
    }
    // Reads the held token again instead of returning the legacy value, so a token set or cleared
    // during the write is respected. Without any stored token the result is absent.
    co_return heldToken();
}

QCoro::Task<> ApiBase::setToken(std::optional<QString> token)
{
    // Memory changes before the first wait, so requests started while the store is still working
    // already use the new state.
    _token = token;
    if (token && !token->isEmpty()) {
        // A new token begins a new session, whose expiry must be signalled again.
        _sessionExpiredSignalled = false;
        const SecureResult written = co_await SecureStore::instance().write(kTokenKey, *token);
        if (written.ok)
            Preferences::remove(kTokenKey);
        // Otherwise the token lives in memory for this run only.
    } else {
        // An empty token is handled like an absent one. Both places are cleared, because getToken
        // would otherwise bring the old token back from Preferences at the next start.
        co_await SecureStore::instance().remove(kTokenKey);
        Preferences::remove(kTokenKey);
    }
}

QCoro::Task<> ApiBase::clearToken()
{
    co_await setToken(std::nullopt);
}

bool ApiBase::isAuthenticated()
{
    // Looks only at memory. After a start it stays false until getToken has loaded a stored token.
    return _token && !_token->isEmpty();
}

void ApiBase::_resetForTests()
{
    _token.reset();
    _sessionExpiredSignalled = false;
    loggingOut = false;
    onSessionExpired = nullptr;
    _timeoutsForTests = ApiTimeouts{};
    _maxAnswerBytes = kMaxAnswerBytes;
}

// ---- Transport ------------------------------------------------------------------------

QNetworkAccessManager &ApiBase::network()
{
    // The manager belongs to the application object and is destroyed with it. The QPointer then
    // becomes null instead of dangling, and a later call creates a new manager.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        HttpExchange::holdUntilExit(manager);
    }
    return *manager;
}

namespace {

// A write's body read once: sequential, so Qt neither buffers it nor rewinds it. Qt sends a
// request again when its connection closes before the answer, and for a write the first copy
// may already be stored; with no way back to the start the exchange fails instead.
class OnceBody : public QIODevice {
public:
    OnceBody(QByteArray bytes, QObject *parent) : QIODevice(parent), m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    // Unread bytes here plus those QIODevice has already buffered: after 4 of 10 bytes are handed
    // over and consumed, 6 remain. Leaving out the base class part would hide bytes that were
    // fetched but not yet consumed.
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return m_read >= m_bytes.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min(maxSize, qint64(m_bytes.size()) - m_read);
        // For a sequential device -1 means that no more data will come, while 0 only means nothing
        // this time. A request for 0 bytes before the end must therefore not report the end.
        if (n <= 0)
            return m_read >= m_bytes.size() ? -1 : 0;
        std::memcpy(data, m_bytes.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

} // namespace

QNetworkReply *ApiBase::sendOnce(QNetworkRequest request, const QByteArray &body)
{
    // Writes have a manager of their own whose connections close after each answer, so a write
    // never goes out on a kept-alive connection the server may have closed meanwhile (Qt would
    // send it again on a new one, which the body below no longer allows).
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        HttpExchange::holdUntilExit(manager);
    }
    request.setRawHeader("Connection", "close");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    // Qt needs the length in advance here: the device is sequential and buffering is off, so it
    // cannot find the size by itself.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    auto *device = new OnceBody(body, nullptr);
    QNetworkReply *reply = manager->post(request, device);
    // The manager does not take over the device, and the reply exists only after post. As the
    // reply's child the body lives as long as the sending and is deleted with it.
    device->setParent(reply);
    return reply;
}

// Encodes as an HTML form does: letters, digits and * - . _ stay, a space becomes a plus, and
// other UTF-8 bytes become % with two hex digits. The text "ç a" gives "%C3%A7+a".
QByteArray ApiBase::_formEncode(const QString &text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        // Plain char may be signed, and a byte such as 0xC3 would then be negative and index
        // outside the table. Unsigned, it gives 12 and 3, the digits C and 3.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
            || u == '*' || u == '-' || u == '.' || u == '_') {
            out.append(c);
        } else if (u == ' ') {
            out.append('+');
        } else {
            out.append('%');
            out.append(hex[u >> 4]);
            out.append(hex[u & 0x0F]);
        }
    }
    return out;
}

QString ApiBase::_queryText(const boost::json::value &value)
{
    return JsonParse::textForm(value);
}

// Joins the path to the base address and merges the given query with the path's own. For
// "x?a=1&b=2" with a=5 and c=3 the result is "x?a=5&b=2&c=3".
QUrl ApiBase::_uri(const QString &path, const boost::json::object &query)
{
    QString relative = path;
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    const QString joined = baseUrl() + QLatin1Char('/') + relative;

    // Without given keys the path's own query is left as written, neither decoded nor encoded
    // again.
    if (query.empty())
        return QUrl(joined);

    // The path's own query, decoded, keeps its order; given keys replace values in place
    // and new ones follow in the caller's order.
    const qsizetype mark = joined.indexOf(QLatin1Char('?'));
    const QString base = mark < 0 ? joined : joined.left(mark);
    QList<QPair<QString, QString>> pairs;
    const auto place = [&pairs](const QString &key, const QString &value) {
        for (auto &pair : pairs) {
            if (pair.first == key) {
                pair.second = value;
                return;
            }
        }
        pairs.append({key, value});
    };
    if (mark >= 0) {
        const QString own = joined.mid(mark + 1);
        for (const QString &part : own.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            const qsizetype eq = part.indexOf(QLatin1Char('='));
            const auto decode = [](QString s) {
                // The plus is replaced before percent-decoding. In the other order an encoded
                // plus, %2B, would also end up as a space.
                s.replace(QLatin1Char('+'), QLatin1Char(' '));
                return QUrl::fromPercentEncoding(s.toUtf8());
            };
            // Only the first equals sign separates, so "k=a=b" has the value "a=b". A part without
            // one is a key with an empty value.
            place(decode(eq < 0 ? part : part.left(eq)), eq < 0 ? QString() : decode(part.mid(eq + 1)));
        }
    }
    for (const auto &member : query) {
        // A null member counts as not given: it adds no key and leaves a value from the path's own
        // query in place.
        if (member.value().is_null())
            continue;
        const auto key = member.key();
        place(QString::fromUtf8(key.data(), qsizetype(key.size())), _queryText(member.value()));
    }

    QByteArray encoded;
    for (const auto &[key, value] : pairs) {
        if (!encoded.isEmpty())
            encoded.append('&');
        encoded.append(_formEncode(key));
        encoded.append('=');
        encoded.append(_formEncode(value));
    }
    QUrl url(base);
    // The text is already percent-encoded, and strict mode keeps QUrl from correcting it.
    if (!encoded.isEmpty())
        url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    return url;
}

QCoro::Task<QList<QPair<QByteArray, QByteArray>>> ApiBase::_headers(bool json)
{
    // May wait for the stores on the first request. When it returns, _token is loaded, and get and
    // post rely on that when they copy it afterwards.
    const std::optional<QString> token = co_await getToken();
    QList<QPair<QByteArray, QByteArray>> headers;
    if (json)
        headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json; charset=utf-8")));
    headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    if (token && !token->isEmpty())
        headers.append(qMakePair(QByteArray("Authorization"), _bearer(*token)));
    co_return headers;
}

QByteArray ApiBase::_bearer(const QString &token)
{
    QByteArray value("Bearer ");
    value.append(token.toUtf8());
    return value;
}

ApiResponse ApiBase::_abortedDuringLogout()
{
    // The empty message lets callers recognise that there is nothing to show to the user.
    return failure(QString());
}

void ApiBase::_oturumGecersizSinyali()
{
    if (_sessionExpiredSignalled || loggingOut)
        return;
    // Set before the callback runs, so another 401 arriving during it does not signal a second
    // time.
    _sessionExpiredSignalled = true;
    if (onSessionExpired)
        onSessionExpired();
}

ApiResponse ApiBase::_parse(const QByteArray &body, int statusCode)
{
    // Takes the current token as the one sent, so a 401 read this way always matches the current
    // session.
    return _parseAnswer(body, statusCode, _token);
}

ApiResponse ApiBase::_parseAnswer(const QByteArray &body, int statusCode, const std::optional<QString> &sentToken)
{
    const std::string_view raw(body.constData(), std::size_t(body.size()));
    boost::json::object envelope;
    bool readable = false;
    // Valid JSON has valid UTF-8 in its strings and plain ASCII around them, so a body that
    // parses as it stands reads the same after the decoding step; only a body that does not
    // needs the replacement of malformed sequences and the recovery of an inner object.
    if (auto whole = parseJson(raw)) {
        if (auto *o = whole->if_object()) {
            envelope = std::move(*o);
            readable = true;
        }
    } else {
        // Decoding replaces malformed sequences with the replacement character, so one bad byte in
        // a text does not cost the whole answer.
        const QByteArray text = QString::fromUtf8(body).toUtf8();
        if (auto inner = envelopeOf(std::string_view(text.constData(), std::size_t(text.size())))) {
            envelope = std::move(*inner);
            readable = true;
        }
    }

    ApiResponse r;
    r.statusCode = statusCode;
    // Also true for an empty 2xx body or one holding no object. A 304 or an error status without
    // an envelope does not count as lost.
    r.bodyLost = !readable && statusCode >= 200 && statusCode < 300;
    if (const auto *message = envelope.if_contains("message"))
        r.message = JsonParse::textForm(*message);

    if (statusCode == 401) {
        if (isAuthenticated()) {
            // Several requests can be under way when the user signs in again. A late 401 for the
            // earlier token differs from the held one and must not end the new session.
            if (sentToken == _token)
                _oturumGecersizSinyali();
        }
        else {
            r.message.clear();
        }
    }

    const boost::json::value *data = envelope.if_contains("data");
    bool dataNotModified = false;
    if (data) {
        if (const auto *inner = data->if_object()) {
            if (const auto *flag = inner->if_contains("not_modified"))
                dataNotModified = flag->is_bool() && flag->get_bool();
        }
    }
    // The backend can say "unchanged" in two ways: by status 304, which needs no envelope, or by a
    // true not_modified inside data of an ordinary answer.
    r.notModified = statusCode == 304 || dataNotModified;

    const auto *success = envelope.if_contains("success");
    // Only a real boolean true counts, not 1 or the text "true". An unchanged answer is a success
    // even without the field, and the status code is otherwise not consulted.
    r.success = (success && success->is_bool() && success->get_bool()) || r.notModified;

    // Moved last, since the not_modified check above still reads from it. The envelope is local
    // and not used again.
    if (data)
        r.data = std::move(*envelope.if_contains("data"));
    return r;
}

// ---- Requests -------------------------------------------------------------------------

QCoro::Task<ApiResponse> ApiBase::get(QString path, boost::json::object query)
{
    // Checked before the first wait, so a logout in progress starts no new traffic.
    if (loggingOut)
        co_return _abortedDuringLogout();
    const QUrl url = _uri(path, query);
    QNetworkRequest request(url);
    restrictRedirects(request);
    auto headers = co_await _headers(false);
    // Copied after _headers, which may just have loaded the token. Copied earlier, the first
    // request after a start would hold no token here, and its 401 would not match the session.
    const std::optional<QString> sentToken = _token;
    // A path can lead to an address outside the backend, and the token must not go there. This
    // covers the first request; restrictRedirects covers what follows from it.
    if (!isBackendUrl(url))
        headers.removeIf([](const auto &h) { return h.first == "Authorization"; });
    applyHeaders(request, headers);

    HttpExchange::Options options;
    options.limits.whole = _timeoutsForTests.request;
    options.maxBodyBytes = _maxAnswerBytes;
    const HttpOutcome outcome = co_await HttpExchange::run(network().get(request), options);
    co_return responseOf(outcome, sentToken);
}

QCoro::Task<ApiResponse> ApiBase::post(QString path, boost::json::object body)
{
    if (loggingOut)
        co_return _abortedDuringLogout();
    const QUrl url = _uri(path);
    QNetworkRequest request(url);
    restrictRedirects(request);
    auto headers = co_await _headers(true);
    const std::optional<QString> sentToken = _token;
    if (!isBackendUrl(url))
        headers.removeIf([](const auto &h) { return h.first == "Authorization"; });
    applyHeaders(request, headers);

    const QByteArray bytes = JsonWriter::toBytes(boost::json::value(std::move(body)));
    HttpExchange::Options options;
    options.limits.whole = _timeoutsForTests.request;
    options.maxBodyBytes = _maxAnswerBytes;
    // Goes through sendOnce and not the shared manager, so that a write is not repeated by Qt on a
    // new connection.
    const HttpOutcome outcome = co_await HttpExchange::run(sendOnce(request, bytes), options);
    co_return responseOf(outcome, sentToken);
}

QCoro::Task<ApiResponse> ApiBase::upload(QString path, QString field, QString filePath,
                                         QList<QPair<QString, QString>> fields)
{
    if (loggingOut)
        co_return _abortedDuringLogout();
    const QUrl url = _uri(path);
    const std::optional<QString> token = co_await getToken();

    // Owned here until the multipart takes it over, so the early return below closes and frees the
    // file.
    auto file = std::make_unique<QFile>(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        const QString text = file->errorString();
        logUpload(QStringLiteral("💥 upload istisna: ") + text);
        co_return failure(QStringLiteral("Yükleme hatası: ") + text);
    }

    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &[name, value] : fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + quotedFormName(name));
        part.setBody(value.toUtf8());
        multi->append(part);
    }
    QHttpPart filePart;
    // Only the last part of the path is sent as the file name; the local folders stay out of the
    // request.
    filePart.setRawHeader("Content-Disposition",
                          "form-data; name=" + quotedFormName(field) + "; filename="
                              + quotedFormName(QFileInfo(filePath).fileName()));
    filePart.setRawHeader("Content-Type", "application/octet-stream");
    // The part only points to the device and does not own it, and the file is read while the
    // request is being sent. It therefore becomes a child of the multipart, which in turn becomes
    // a child of the reply, and all three are deleted together.
    filePart.setBodyDevice(file.get());
    file.release()->setParent(multi);
    multi->append(filePart);

    QNetworkRequest request(url);
    restrictRedirects(request);
    if (token && isBackendUrl(url))
        request.setRawHeader("Authorization", _bearer(*token));

    QNetworkReply *reply = network().post(request, multi);
    multi->setParent(reply);

    HttpExchange::Options options;
    // Limits only the headers stage, where get and post set limits.whole: a large file may take
    // long to send without being broken off for its total time.
    options.limits.headers = _timeoutsForTests.uploadHeaders;
    options.maxBodyBytes = _maxAnswerBytes;
    const HttpOutcome outcome = co_await HttpExchange::run(reply, options);
    // Tested before the kind, so a cancelled upload is neither logged nor shown as an error.
    if (outcome.cancelled)
        co_return _abortedDuringLogout();
    switch (outcome.kind) {
    case HttpOutcome::Kind::Answer:
        // Uses the token taken at the start of the upload. If the user signed in again during a
        // long transfer, a 401 for the old token leaves the new session alone.
        co_return _parseAnswer(outcome.body, outcome.status, token);
    case HttpOutcome::Kind::Unreachable:
        logUpload(QStringLiteral("💥 SocketException: ") + outcome.errorText);
        co_return failure(outcome.cutShort ? kCutShort : kNoInternet);
    case HttpOutcome::Kind::TimedOut:
        logUpload(QStringLiteral("💥 TimeoutException: ") + outcome.errorText);
        co_return failure(kTimeout);
    case HttpOutcome::Kind::Failed:
        break;
    }
    logUpload(QStringLiteral("💥 upload istisna: ") + outcome.errorText);
    co_return failure(QStringLiteral("Yükleme hatası: ") + outcome.errorText);
}
