/*
 * Sends the requests for announcements, bulletins and polls, one class for each, and returns the
 * backend's ApiResponse for the caller to read. Most methods just put their arguments under the
 * backend's keys and pass on the ApiBase task. A bulletin's PDF takes two calls: uploadPdf first,
 * then kaydet with the address it returned as pdfUrl. Nothing is remembered between calls.
 */
#include "app/services/api_services/duyuru_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/upload_routing.h"

using ApiKeys::Keys;

// --- announcements --------------------------------------------------------------------------

QCoro::Task<ApiResponse> DuyuruApiService::list(std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("duyuru/list"), Keys().putIf("since", since));
}

QCoro::Task<ApiResponse> DuyuruApiService::kaydet(QString baslik, QString icerik, std::optional<int> sinifId,
                                                  std::optional<int> kresId)
{
    return ApiBase::post(QStringLiteral("duyuru/kaydet"),
                         Keys().put("baslik", baslik).put("icerik", icerik).putIf("sinif_id", sinifId).putIf("kres_id", kresId));
}

QCoro::Task<ApiResponse> DuyuruApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("duyuru/sil"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> DuyuruApiService::okundu(int id, QString tip)
{
    return ApiBase::post(QStringLiteral("duyuru/okundu"), Keys().put("tip", tip).put("id", id));
}

// --- bulletins ------------------------------------------------------------------------------

QCoro::Task<ApiResponse> BultenApiService::list(std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("bulten/list"), Keys().putIf("since", since));
}

QCoro::Task<ApiResponse> BultenApiService::kaydet(KaydetArgs a)
{
    return ApiBase::post(QStringLiteral("bulten/kaydet"), Keys()
                                                              .putIf("id", a.id)
                                                              .put("baslik", a.baslik)
                                                              .putIf("aciklama", a.aciklama)
                                                              .putIf("pdf_url", a.pdfUrl)
                                                              .putIf("sinif_id", a.sinifId));
}

// A coroutine, unlike its neighbours, since it may need several requests in turn. The path and the
// callback are taken by value so that they outlive each suspension.
QCoro::Task<ApiResponse> BultenApiService::uploadPdf(QString filePath, std::function<void(double)> onProgress)
{
    const QString path = QString::fromLatin1("bulten/pdf_upload");
    // A file that fits one request goes straight to the bulletin endpoint, and that answer is the
    // result. Otherwise the file is uploaded in chunks first, and the same endpoint is then given
    // its address, so on success both routes end with that endpoint's answer.
    if (UploadRouting::singleRequest(filePath))
        co_return co_await UploadService::tekPostMultipart(path, QString::fromLatin1("file"), filePath, onProgress);
    ApiResponse bitti = co_await UploadService::chunkedKoy(filePath, QString::fromLatin1("bulten"),
                                                          QString::fromLatin1("pdf"), onProgress);
    // A failed chunked upload is returned unchanged, so the caller sees its own error and no
    // bulletin request is made.
    if (!bitti.success)
        co_return bitti;
    const QString url = UploadRouting::dosyaUrl(bitti);
    // An upload that reports success but carries no address is turned into a failure, as there is
    // nothing to pass on.
    if (url.isEmpty())
        co_return UploadRouting::basarisiz();
    co_return co_await ApiBase::post(path, Keys().put("dosya_url", url));
}

QCoro::Task<ApiResponse> BultenApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("bulten/sil"), Keys().put("id", id));
}

// --- polls ----------------------------------------------------------------------------------

QCoro::Task<ApiResponse> AnketApiService::list(std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("anket/list"), Keys().putIf("since", since));
}

QCoro::Task<ApiResponse> AnketApiService::kaydet(KaydetArgs a)
{
    QStringList secenekler;
    // Order is kept: " Evet ", "  ", "Hayır" is sent as "Evet", "Hayır".
    for (const QString &s : std::as_const(a.secenekler)) {
        const QString t = s.trimmed();
        if (!t.isEmpty())
            secenekler << t;
    }
    Keys keys;
    keys.putIf("id", a.id).put("baslik", a.baslik).putIf("aciklama", a.aciklama);
    // The deadline has three outcomes: a given date is sent and wins over sonOyTarihiTemizle, no
    // date with that flag goes as null, and no date without it leaves the key out.
    if (a.sonOyTarihi)
        keys.put("son_oy_tarihi", *a.sonOyTarihi);
    else if (a.sonOyTarihiTemizle)
        keys.putNull("son_oy_tarihi");
    // These three switches are sent on each save, even when unset. An edit of a closed poll must
    // therefore pass aktif as false, because leaving it unset sends 1.
    return ApiBase::post(QStringLiteral("anket/kaydet"),
                         keys
                             .put("coklu_secim", ApiKeys::flag(a.cokluSecim.value_or(false)))
                             .put("serbest_yorum_aktif", ApiKeys::flag(a.serbestYorumAktif.value_or(false)))
                             .put("aktif", ApiKeys::flag(a.aktif.value_or(true)))
                             .putIf("sinif_id", a.sinifId)
                             .put("secenekler", secenekler));
}

QCoro::Task<ApiResponse> AnketApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("anket/sil"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> AnketApiService::oyVer(int anketId, QList<int> secenekIds, std::optional<QString> yorumMetni)
{
    // All chosen options go in one list, so a vote for options 3 and 5 is a single request.
    return ApiBase::post(QStringLiteral("anket/oy_ver"),
                         Keys().put("anket_id", anketId).put("secenek_ids", secenekIds).putIf("yorum_metni", yorumMetni));
}

QCoro::Task<ApiResponse> AnketApiService::katilim(int anketId)
{
    return ApiBase::get(QStringLiteral("anket/katilim"), Keys().put("anket_id", anketId));
}
