/*
 * Carries the feed's requests: reading and creating posts, adding media, comments and likes. Most
 * methods build one key set and pass it straight to ApiBase; medyaEkle is the exception and
 * chooses between one multipart request and a chunked upload followed by a post. A post must exist
 * before its media, because each medium is sent with the id of the post.
 */
#include "app/services/api_services/akis_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/upload_routing.h"

using ApiKeys::Keys;

namespace {

boost::json::object medyaAlanlari(int akisId, const QString &tip, int sira)
{
    // The two numbers become text here because these values travel as multipart form fields. The
    // JSON route in medyaEkle sends the same keys as real numbers, so a key added to one route
    // belongs in the other too.
    return Keys().put("akis_id", QString::number(akisId)).put("tip", tip).put("sira", QString::number(sira));
}

} // namespace

QCoro::Task<ApiResponse> AkisApiService::list(ListArgs a)
{
    // The offset stays 0 because paging goes through once: the caller passes the id of its last
    // shown post to get the next page.
    return ApiBase::get(QStringLiteral("akis/list"), Keys()
                                                         .putIf("cocuk_id", a.cocukId)
                                                         .putIf("sinif_id", a.sinifId)
                                                         .put("limit", a.limit)
                                                         .put("offset", 0)
                                                         .putIf("once", a.once)
                                                         .putIf("since", a.since));
}

QCoro::Task<ApiResponse> AkisApiService::create(QString tip, std::optional<QString> metin, std::optional<int> sinifId,
                                                std::optional<int> cocukId)
{
    return ApiBase::post(QStringLiteral("akis/create"),
                         Keys().put("tip", tip).putIf("metin", metin).putIf("sinif_id", sinifId).putIf("cocuk_id", cocukId));
}

QCoro::Task<ApiResponse> AkisApiService::medyaEkle(int akisId, QString filePath, QString tip,
                                                   std::function<void(double)> onProgress, int sira)
{
    const QString path = QString::fromLatin1("akis/medya_ekle");
    // UploadRouting decides by the file. On the first route the file and its fields reach the
    // endpoint together; on the second the file is uploaded first and then tied to the post by its
    // address.
    if (UploadRouting::singleRequest(filePath)) {
        co_return co_await UploadService::tekPostMultipart(path, QString::fromLatin1("dosya"), filePath, onProgress,
                                                           medyaAlanlari(akisId, tip, sira));
    }
    ApiResponse bitti = co_await UploadService::chunkedKoy(filePath, QString::fromLatin1("akis"), tip, onProgress);
    if (!bitti.success)
        co_return bitti;
    // A successful upload can still lack an address. Without this check the post would be given a
    // medium with an empty dosya_url.
    const QString url = UploadRouting::dosyaUrl(bitti);
    if (url.isEmpty())
        co_return UploadRouting::basarisiz();
    co_return co_await ApiBase::post(
        path, Keys().put("akis_id", akisId).put("tip", tip).put("sira", sira).put("dosya_url", url));
}

QCoro::Task<ApiResponse> AkisApiService::yorumList(int akisId)
{
    return ApiBase::get(QStringLiteral("akis/yorum_list"), Keys().put("akis_id", akisId));
}

QCoro::Task<ApiResponse> AkisApiService::yorumEkle(int akisId, QString yorum)
{
    return ApiBase::post(QStringLiteral("akis/yorum_ekle"), Keys().put("akis_id", akisId).put("yorum", yorum));
}

QCoro::Task<ApiResponse> AkisApiService::begen(int akisId)
{
    return ApiBase::post(QStringLiteral("akis/begen"), Keys().put("akis_id", akisId));
}
