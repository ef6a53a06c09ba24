/*
 * Lists bell entries, creates them with or without a photo, and changes their state. Creation
 * picks its transport by fotoPath: a multipart-style upload when it is set, a JSON post otherwise,
 * both to the same path.
 */
#include "app/services/api_services/kurum_zili_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> KurumZiliApiService::list(int limit)
{
    return ApiBase::get(QStringLiteral("kurum_zili/list"), Keys().put("limit", limit));
}

// Both branches carry the same fields under the same keys, so a new field has to be added to each.
// Numbers stay numbers in the JSON body.
QCoro::Task<ApiResponse> KurumZiliApiService::olustur(OlusturArgs a)
{
    const QString path = QStringLiteral("kurum_zili/olustur");
    if (!a.fotoPath.isEmpty()) {
        // With a photo the numbers travel as decimal text fields.
        QList<QPair<QString, QString>> alanlar{{QStringLiteral("cocuk_id"), QString::number(a.cocukId)},
                                               {QStringLiteral("yon"), a.yon},
                                               {QStringLiteral("eta_dakika"), QString::number(a.etaDakika)}};
        // Mirrors putIf in the JSON branch: no aciklama, no field, while an empty text is still
        // sent.
        if (a.aciklama)
            alanlar.append({QStringLiteral("aciklama"), *a.aciklama});
        return ApiBase::upload(path, QStringLiteral("foto"), a.fotoPath, alanlar);
    }
    return ApiBase::post(path, Keys()
                                   .put("cocuk_id", a.cocukId)
                                   .put("yon", a.yon)
                                   .put("eta_dakika", a.etaDakika)
                                   .putIf("aciklama", a.aciklama));
}

QCoro::Task<ApiResponse> KurumZiliApiService::durumGuncelle(int id, QString durum)
{
    return ApiBase::post(QStringLiteral("kurum_zili/durum_guncelle"), Keys().put("id", id).put("durum", durum));
}
