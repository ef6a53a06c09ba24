/*
 * Reads and changes the nursery's profile and gallery through the kres/profil and kres/galeri
 * endpoints. All methods but galeriEkleDosya are single requests whose answer is returned as it
 * comes. That one picks between one multipart request and a chunked upload followed by a POST that
 * registers the address.
 */
#include "app/services/api_services/kres_profil_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/upload_routing.h"

using ApiKeys::Keys;

namespace {

// Form fields for the single-request route; sira is the text "0" here and the number 0 in the JSON
// route.
boost::json::object galeriAlanlari(const QString &fotoTipi)
{
    return Keys().put("foto_tipi", fotoTipi).put("sira", "0");
}

} // namespace

QCoro::Task<ApiResponse> KresProfilApiService::get()
{
    return ApiBase::get(QStringLiteral("kres/profil/get"));
}

QCoro::Task<ApiResponse> KresProfilApiService::guncelle(boost::json::object fields)
{
    return ApiBase::post(QStringLiteral("kres/profil/update"), std::move(fields));
}

QCoro::Task<ApiResponse> KresProfilApiService::galeriList()
{
    return ApiBase::get(QStringLiteral("kres/galeri/list"));
}

QCoro::Task<ApiResponse> KresProfilApiService::galeriSil(int id)
{
    return ApiBase::post(QStringLiteral("kres/galeri/sil"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> KresProfilApiService::galeriKapakAyarla(int id)
{
    return ApiBase::post(QStringLiteral("kres/galeri/kapak_ayarla"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> KresProfilApiService::galeriEkleDosya(QString filePath, QString fotoTipi,
                                                               std::function<void(double)> onProgress)
{
    const QString path = QString::fromUtf8("kres/galeri/ekle");
    if (UploadRouting::singleRequest(filePath)) {
        co_return co_await UploadService::tekPostMultipart(
            path, QString::fromUtf8("file"), filePath, onProgress, galeriAlanlari(fotoTipi));
    }
    // The pieces are sent without fotoTipi, so the closing POST is what ties the stored file to
    // its kind. onProgress covers the pieces, not that POST.
    ApiResponse bitti = co_await UploadService::chunkedKoy(filePath, QString::fromUtf8("kres_galeri"),
                                                          QString::fromUtf8("resim"), onProgress);
    if (!bitti.success)
        co_return bitti;
    // A finished upload without an address leaves nothing to register, so it ends as a failure.
    const QString url = UploadRouting::dosyaUrl(bitti);
    if (url.isEmpty())
        co_return UploadRouting::basarisiz();
    co_return co_await ApiBase::post(path, Keys().put("foto_url", url).put("foto_tipi", fotoTipi).put("sira", 0));
}
