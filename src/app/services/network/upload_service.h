#pragma once
// Sends files to the backend with progress: one multipart request for small files, 5 MiB
// pieces through the chunk-upload endpoint for large ones. Static members only.
#include "app/services/network/http_exchange.h"
#include "app/records/api_response.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <boost/json/object.hpp>

#include <functional>
#include <optional>

class UploadService {
public:
    UploadService() = delete;

    static constexpr qint64 kChunkSize = 5242880;           // 5 MiB
    static constexpr qint64 kChunkedThreshold = 20971520;   // 20 MiB
    static constexpr const char *kChunkPath = "ortak/chunk_upload";
    static constexpr const char *kMessagingPath = "ortak/mesajlasma_upload.php";

    // Fraction done, from 0 to 1.
    using Progress = std::function<void(double)>;

    // Chunked upload: init, the pieces in order (each tried at most twice), complete.
    static QCoro::Task<ApiResponse> chunkedKoy(QString filePath, QString hedef, QString kategori,
                                               Progress onProgress = {},
                                               std::optional<qint64> sohbetId = std::nullopt);
    // One multipart request: `fields` (values in text form) first, then the file.
    static QCoro::Task<ApiResponse> tekPostMultipart(QString path, QString field, QString filePath,
                                                     Progress onProgress = {},
                                                     boost::json::object fields = {});
    // The messaging feature's media upload: chunked from 20 MiB on, otherwise one request.
    static QCoro::Task<ApiResponse> yukle(QString filePath, QString kategori, Progress onProgress,
                                          std::optional<qint64> sohbetId,
                                          boost::json::object fields = {});

    // The size of a regular file, or absent when it cannot be read.
    static std::optional<qint64> fileSize(const QString &filePath);
    // Pieces for a size: rounded up, at least one.
    static qint64 pieceCount(qint64 size);

    // Per-phase limits of the transfer client; tests shorten them.
    static inline HttpLimits _limitsForTests{
        .connect = std::chrono::seconds(30),
        .sendIdle = std::chrono::seconds(120),
        .receiveIdle = std::chrono::seconds(300),
    };

    // Internal steps, public for the tests that pin their behaviour.
    static ApiResponse _fromTransferReply(int status, const QByteArray &body);
    static ApiResponse _transferError(const HttpOutcome &outcome);
    static ApiResponse _err(const QString &message);
    static QUrl _url(const QString &path);

private:
    struct FilePart {
        QString field;
        QString fileName;
        QByteArray bytes;      // sent when filePath is empty
        QString filePath;      // streamed from disk when set
    };
    // One multipart POST; `otherErrorPrefix` names a failure that is not a transfer error.
    static QCoro::Task<ApiResponse> _send(QString path, QList<QPair<QString, QString>> fields,
                                          std::optional<FilePart> file, Progress onProgress,
                                          QString otherErrorPrefix);
    static QCoro::Task<ApiResponse> _postForm(QList<QPair<QString, QString>> fields);
    static QCoro::Task<ApiResponse> _postChunk(QString uploadId, qint64 index, QByteArray bytes);
};
