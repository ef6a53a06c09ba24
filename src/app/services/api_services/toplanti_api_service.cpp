/*
 * Builds the requests for meetings, their participants and the participants' answers. Reads go out
 * as GET and changes as POST, and each method returns ApiBase's task directly. The methods share
 * no state; what ties them together is the meeting's id, sent as "id" when the meeting itself is
 * saved or deleted and as "toplanti_id" in the participant calls.
 */
#include "app/services/api_services/toplanti_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> ToplantiApiService::list(std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("toplanti/list.php"), Keys().putIf("since", since));
}

QCoro::Task<ApiResponse> ToplantiApiService::kaydet(KaydetArgs a)
{
    // The put variant decides what the server is told. Fields under put always travel, and those
    // under putIf only when set. The two times use putIfEmptyNull, so an empty text is sent as
    // null and clears the stored time, which leaving the key out would not express.
    return ApiBase::post(QStringLiteral("toplanti/kaydet.php"), Keys()
                                                                    .putIf("id", a.id)
                                                                    .put("baslik", a.baslik)
                                                                    .putIf("aciklama", a.aciklama)
                                                                    .put("tarih", a.tarih)
                                                                    .putIfEmptyNull("baslangic", a.baslangic)
                                                                    .putIfEmptyNull("bitis", a.bitis)
                                                                    .putIf("lokasyon", a.lokasyon)
                                                                    .putIf("online_link", a.onlineLink)
                                                                    .put("tip", a.tip)
                                                                    .put("durum", a.durum)
                                                                    .putIf("sinif_id", a.sinifId)
                                                                    .putIf("gundem", a.gundem)
                                                                    .putIf("kararlar", a.kararlar));
}

QCoro::Task<ApiResponse> ToplantiApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("toplanti/sil.php"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> ToplantiApiService::katilimcilar(int toplantiId)
{
    return ApiBase::get(QStringLiteral("toplanti/katilimci_list.php"), Keys().put("toplanti_id", toplantiId));
}

QCoro::Task<ApiResponse> ToplantiApiService::katilimciEkle(int toplantiId, QList<int> userIds)
{
    // Takes the whole list in one request under "user_ids", while katilimciCikar removes a single
    // "user_id" per call.
    return ApiBase::post(QStringLiteral("toplanti/katilimci_ekle.php"),
                         Keys().put("toplanti_id", toplantiId).put("user_ids", userIds));
}

QCoro::Task<ApiResponse> ToplantiApiService::katilimciCikar(int toplantiId, int userId)
{
    return ApiBase::post(QStringLiteral("toplanti/katilimci_cikar.php"),
                         Keys().put("toplanti_id", toplantiId).put("user_id", userId));
}

QCoro::Task<ApiResponse> ToplantiApiService::rsvp(int toplantiId, QString rsvp, std::optional<int> userId)
{
    // Leaving userId unset keeps "user_id" out, which is how the signed-in user answers for
    // themself.
    return ApiBase::post(QStringLiteral("toplanti/rsvp.php"),
                         Keys().put("toplanti_id", toplantiId).put("rsvp", rsvp).putIf("user_id", userId));
}
