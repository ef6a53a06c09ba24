/*
 * Turns a file on disk into multipart form posts to the backend, and their outcomes into
 * ApiResponse values. yukle picks the route by size: tekPostMultipart streams the whole file in
 * one request, while chunkedKoy sends init, chunk and complete requests in that order, tied
 * together by the upload_id that init returns. Both routes end in _send, which builds the form,
 * adds the authorization, waits for the exchange and maps its outcome, so a transfer failure
 * reaches the caller as a response with a message.
 */
#include "app/services/network/upload_service.h"

#include "app/records/json_parse.h"
#include "app/services/api_services/api_base.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include "platform/json/json_reader.h"

#include <cmath>
#include <exception>

namespace {

const QString kLoggingOut = QStringLiteral("Oturum kapanıyor");
const QString kUnreadable = QStringLiteral("Dosya okunamadı");
const QString kTimeout = QStringLiteral("Sunucu zaman aşımı");
const QString kConnectionError = QStringLiteral("Bağlantı hatası");

// A quoted-string: a quote or backslash goes as a quoted pair, so the name arrives as it is;
// line breaks cannot stand in a header and are percent-encoded.
QByteArray quoted(const QString &text)
{
    QByteArray out = text.toUtf8();
    // Backslashes are doubled first: done after the quotes, this step would also double the
    // backslashes just put before them. A name a"b goes out as a\"b.
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + out + '"';
}

QHttpPart textPart(const QString &name, const QString &value)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=" + quoted(name));
    part.setBody(value.toUtf8());
    return part;
}

QHttpPart filePartHeaders(const QString &field, const QString &fileName)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition",
                      "form-data; name=" + quoted(field) + "; filename=" + quoted(fileName));
    part.setRawHeader("Content-Type", "application/octet-stream");
    return part;
}

boost::json::object bodyObject(const QByteArray &body)
{
    // An empty body, one that does not parse and one that holds no object all give an empty
    // object, so callers look keys up without an error path of their own.
    if (body.isEmpty())
        return {};
    auto parsed = JsonReader::parse(body);
    if (!parsed)
        return {};
    if (auto *o = parsed->if_object())
        return std::move(*o);
    return {};
}

QList<QPair<QString, QString>> textFields(const boost::json::object &fields)
{
    QList<QPair<QString, QString>> out;
    for (const auto &member : fields) {
        // A null value leaves its field out of the form instead of sending it as text.
        if (member.value().is_null())
            continue;
        out.append(qMakePair(JsonParse::toQString(std::string_view(member.key().data(), member.key().size())), JsonParse::textForm(member.value())));
    }
    return out;
}

// The file's name as the platform splits its path: a "\" is part of a name where the
// platform's paths do not use it as a separator.
QString baseNameOf(const QString &filePath)
{
    return QFileInfo(filePath).fileName();
}

QList<QPair<QString, QString>> chunkFields(const QString &uploadId, qint64 index)
{
    return {{QStringLiteral("action"), QStringLiteral("chunk")},
            {QStringLiteral("upload_id"), uploadId},
            {QStringLiteral("index"), QString::number(index)}};
}

QList<QPair<QString, QString>> completeFields(const QString &uploadId)
{
    return {{QStringLiteral("action"), QStringLiteral("complete")},
            {QStringLiteral("upload_id"), uploadId}};
}

} // namespace

std::optional<qint64> UploadService::fileSize(const QString &filePath)
{
    const QFileInfo info(filePath);
    // A directory exists too, so isFile is needed to turn it away. An empty regular file passes,
    // with size 0.
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    return info.size();
}

qint64 UploadService::pieceCount(qint64 size)
{
    // Adding kChunkSize - 1 before the division rounds up: 5242880 bytes give 1 piece, 5242881
    // give 2. Size 0 divides to 0 and is lifted to 1, so an empty file still sends one empty
    // piece.
    return std::max<qint64>(1, (size + kChunkSize - 1) / kChunkSize);
}

QUrl UploadService::_url(const QString &path)
{
    QString relative = path;
    // The join below brings its own slash, so one leading slash is dropped; "/a/b" and "a/b" give
    // the same address.
    if (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return QUrl(ApiBase::baseUrl() + QLatin1Char('/') + relative);
}

ApiResponse UploadService::_err(const QString &message)
{
    ApiResponse r;
    r.message = message;
    return r;
}

ApiResponse UploadService::_fromTransferReply(int status, const QByteArray &body)
{
    boost::json::object object = bodyObject(body);
    ApiResponse r;
    r.statusCode = status;
    bool flag = false;
    if (const auto *success = object.if_contains("success")) {
        // The flag counts as set for true or a number equal to 1; a text such as "1" does not
        // count.
        flag = (success->is_bool() && success->get_bool())
            || ((success->is_int64() || success->is_uint64() || success->is_double())
                && success->to_number<double>() == 1.0);
    }
    // Both the status and the flag must agree: a 200 whose body is no JSON object, or has no
    // "success", is a failure.
    r.success = status >= 200 && status < 300 && flag;
    if (const auto *message = object.if_contains("message"))
        r.message = JsonParse::textForm(*message);
    if (auto *data = object.if_contains("data"))
        r.data = std::move(*data);
    return r;
}

ApiResponse UploadService::_transferError(const HttpOutcome &outcome)
{
    ApiResponse r;
    // _send passes an answer here only when its status is outside 200 to 299. The status, message
    // and data of the server are kept, with the general connection text standing in for a missing
    // or null message.
    if (outcome.kind == HttpOutcome::Kind::Answer) {
        r.statusCode = outcome.status;
        boost::json::object object = bodyObject(outcome.body);
        const auto *message = object.if_contains("message");
        r.message = message && !message->is_null() ? JsonParse::textForm(*message) : kConnectionError;
        if (auto *data = object.if_contains("data"))
            r.data = std::move(*data);
        return r;
    }
    r.message = outcome.kind == HttpOutcome::Kind::TimedOut ? kTimeout : kConnectionError;
    return r;
}

// The arguments are taken by value so that they live in the coroutine's frame; a reference could
// dangle once the caller goes on during a co_await.
QCoro::Task<ApiResponse> UploadService::_send(QString path, QList<QPair<QString, QString>> fields,
                                              std::optional<FilePart> file, Progress onProgress,
                                              QString otherErrorPrefix)
{
    try {
        const QUrl url = _url(path);
        const std::optional<QString> token = co_await ApiBase::getToken();

        auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        // Owns the form until the post has started, so an early return or an exception frees it
        // together with its child file.
        std::unique_ptr<QHttpMultiPart> owner(multi);
        for (const auto &[name, value] : fields)
            multi->append(textPart(name, value));
        if (file) {
            QHttpPart part = filePartHeaders(file->field, file->fileName);
            if (!file->filePath.isEmpty()) {
                // The part only borrows its device. As a child of the form, the file stays open
                // for as long as the form can be read from.
                auto *device = new QFile(file->filePath, multi);
                if (!device->open(QIODevice::ReadOnly))
                    co_return _err(otherErrorPrefix + device->errorString());
                part.setBodyDevice(device);
            } else {
                part.setBody(file->bytes);
            }
            multi->append(part);
        }

        QNetworkRequest request(url);
        // Redirects are followed only within the same scheme, host and port, so the form is not
        // carried to another origin.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::SameOriginRedirectPolicy);
        // The bearer token goes only to addresses that isBackendUrl accepts; without a stored
        // token the request is sent with no such header.
        if (token && ApiBase::isBackendUrl(url))
            request.setRawHeader("Authorization", ApiBase::_bearer(*token));

        QNetworkReply *reply = ApiBase::network().post(request, multi);
        // The network manager does not take over the form, yet reads from it while sending. Making
        // the reply its parent keeps it alive until the reply is deleted.
        owner.release()->setParent(reply);

        HttpExchange::Options options;
        options.limits = _limitsForTests;
        options.maxBodyBytes = ApiBase::_maxAnswerBytes;
        if (onProgress) {
            options.onUploadProgress = [onProgress](qint64 sent, qint64 total) {
                // A total of zero or below gives no usable fraction, so nothing is reported for
                // it.
                if (total > 0)
                    onProgress(double(sent) / double(total));
            };
        }
        const HttpOutcome outcome = co_await HttpExchange::run(reply, std::move(options));
        if (outcome.kind == HttpOutcome::Kind::Answer && outcome.status >= 200 && outcome.status < 300)
            co_return _fromTransferReply(outcome.status, outcome.body);
        co_return _transferError(outcome);
    } catch (const std::exception &e) {
        // Standard exceptions end here, including those thrown while the token is fetched, and
        // become a response with the caller's prefix.
        co_return _err(otherErrorPrefix + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<ApiResponse> UploadService::_postForm(QList<QPair<QString, QString>> fields)
{
    // Checked here as well as in chunkedKoy, so a logout that begins while pieces are under way
    // stops the upload before its complete request.
    if (ApiBase::loggingOut)
        co_return _err(kLoggingOut);
    co_return co_await _send(QString::fromLatin1(kChunkPath), std::move(fields), std::nullopt, {},
                             QStringLiteral("Ağ hatası: "));
}

QCoro::Task<ApiResponse> UploadService::_postChunk(QString uploadId, qint64 index, QByteArray bytes)
{
    // The empty path at the end makes _send use the bytes. Index 3 is sent under the file name
    // 3.part.
    FilePart piece{QStringLiteral("chunk"), QString::number(index) + QStringLiteral(".part"),
                   std::move(bytes), {}};
    co_return co_await _send(QString::fromLatin1(kChunkPath), chunkFields(uploadId, index),
                             std::move(piece), {}, QStringLiteral("Parça hatası: "));
}

QCoro::Task<ApiResponse> UploadService::chunkedKoy(QString filePath, QString hedef, QString kategori,
                                                   Progress onProgress, std::optional<qint64> sohbetId)
{
    if (ApiBase::loggingOut)
        co_return _err(kLoggingOut);
    const std::optional<qint64> size = fileSize(filePath);
    if (!size)
        co_return _err(kUnreadable);
    // The size read once here fixes the piece count and every offset below, and is what init
    // announces to the server.
    const qint64 pieces = pieceCount(*size);

    QList<QPair<QString, QString>> init{
        {QStringLiteral("action"), QStringLiteral("init")},
        {QStringLiteral("hedef"), hedef},
        {QStringLiteral("kategori"), kategori},
        {QStringLiteral("toplam_boyut"), QString::number(*size)},
        {QStringLiteral("parca_sayisi"), QString::number(pieces)},
        {QStringLiteral("orijinal_ad"), baseNameOf(filePath)},
    };
    if (sohbetId)
        init.append({QStringLiteral("sohbet_id"), QString::number(*sohbetId)});
    const ApiResponse started = co_await _postForm(std::move(init));
    if (!started.success)
        co_return started;
    const auto *startData = started.data.if_object();
    const auto *idValue = startData ? startData->if_contains("upload_id") : nullptr;
    // Data that is no object, or has no upload_id, ends up as an empty text and stops the upload,
    // as each later request has to carry the id.
    const QString uploadId = idValue ? JsonParse::textForm(*idValue) : QString();
    if (uploadId.isEmpty())
        co_return _err(QStringLiteral("Yükleme başlatılamadı"));

    {
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly))
            co_return _err(kUnreadable);
        for (qint64 i = 0; i < pieces; ++i) {
            const qint64 offset = i * kChunkSize;
            // The last piece takes the remainder: 12000000 bytes make 3 pieces, the last at offset
            // 10485760 with 1514240 bytes. For an empty file the length is 0 and the read is
            // skipped.
            const qint64 length = std::min(kChunkSize, *size - offset);
            QByteArray bytes;
            if (length > 0) {
                if (!file.seek(offset))
                    co_return _err(kUnreadable);
                bytes = file.read(length);
                // A short read, as when the file shrank after its size was taken, ends the upload
                // instead of sending a piece of the wrong length.
                if (bytes.size() != length)
                    co_return _err(kUnreadable);
            }
            // The bytes are passed as a copy, not moved, because the second try below needs them
            // again.
            ApiResponse sent = co_await _postChunk(uploadId, i, bytes);
            // Any failure is retried once, straight away. If only the answer was lost, the server
            // gets the same index twice.
            if (!sent.success)
                sent = co_await _postChunk(uploadId, i, bytes);
            if (!sent.success)
                co_return sent;
            // The extra share in the divisor is kept for the complete request: 4 pieces report
            // 0.2, 0.4, 0.6 and 0.8, and 1.0 follows at the end.
            if (onProgress)
                onProgress(double(i + 1) / double(pieces + 1));
        }
    }

    const ApiResponse finished = co_await _postForm(completeFields(uploadId));
    if (onProgress)
        onProgress(1.0);
    co_return finished;
}

QCoro::Task<ApiResponse> UploadService::tekPostMultipart(QString path, QString field, QString filePath,
                                                         Progress onProgress, boost::json::object fields)
{
    if (ApiBase::loggingOut)
        co_return _err(kLoggingOut);
    // The bytes stay empty and the path is set, so _send streams the file from disk instead of
    // loading it. A file that cannot be opened is reported there.
    FilePart file{field, baseNameOf(filePath), {}, filePath};
    co_return co_await _send(path, textFields(fields), std::move(file), std::move(onProgress),
                             QStringLiteral("Yükleme hatası: "));
}

QCoro::Task<ApiResponse> UploadService::yukle(QString filePath, QString kategori, Progress onProgress,
                                              std::optional<qint64> sohbetId, boost::json::object fields)
{
    const std::optional<qint64> size = fileSize(filePath);
    if (!size)
        co_return _err(kUnreadable);
    // The limit itself belongs to the chunked route: 20971520 bytes go as 4 pieces, one byte less
    // as a single request.
    if (*size >= kChunkedThreshold)
        co_return co_await chunkedKoy(filePath, QStringLiteral("mesajlasma"), kategori,
                                      std::move(onProgress), sohbetId);
    co_return co_await tekPostMultipart(QString::fromLatin1(kMessagingPath), QStringLiteral("file"),
                                        filePath, std::move(onProgress), std::move(fields));
}
