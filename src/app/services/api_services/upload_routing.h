#pragma once
// The size rule shared by the gallery photo, the bulletin PDF and the feed media uploads:
// one multipart request for a file of 1 byte up to just under 20 MiB, pieces otherwise
// (an empty or unreadable file included), then a JSON POST of the stored file's address.
#include "app/services/network/upload_service.h"
#include "app/services/api_services/api_keys.h"
#include "app/records/api_response.h"

#include <QFileInfo>
#include <QString>

namespace UploadRouting {

inline constexpr qint64 kSingleRequestLimit = 20971520;

inline bool singleRequest(const QString &filePath)
{
    const QFileInfo info(filePath);
    const qint64 size = info.exists() && info.isFile() ? info.size() : 0;
    return size > 0 && size < kSingleRequestLimit;
}

// The finish answer's data "dosya_url" in text form; empty when missing.
inline QString dosyaUrl(const ApiResponse &finish)
{
    const auto data = finish.dataMap();
    return ApiKeys::textOf(data.if_contains("dosya_url")).value_or(QString());
}

inline ApiResponse basarisiz()
{
    ApiResponse r;
    r.success = false;
    r.message = QStringLiteral("Yükleme başarısız");
    r.statusCode = 0;
    return r;
}

} // namespace UploadRouting
