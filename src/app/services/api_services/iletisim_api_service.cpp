/*
 * Reads and updates the institution's contact card and uploads its pictures. Text changes go as a
 * keyed post, and a picture goes through ApiBase::upload with its kind as an extra form field.
 */
#include "app/services/api_services/iletisim_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> IletisimApiService::get(std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("iletisim/get"), Keys().putIf("since", since));
}

QCoro::Task<ApiResponse> IletisimApiService::update(UpdateArgs a)
{
    // The text fields are sent on each update, so the caller fills in the whole card and not just
    // the field that changed. The coordinates are tested one by one: giving just latitude sends it
    // without longitude.
    return ApiBase::post(QStringLiteral("iletisim/update"), Keys()
                                                                .put("ad", a.ad)
                                                                .put("telefon", a.telefon)
                                                                .put("email", a.email)
                                                                .put("adres", a.adres)
                                                                .put("il", a.il)
                                                                .put("ilce", a.ilce)
                                                                .put("hakkinda", a.hakkinda)
                                                                .putIf("latitude", a.latitude)
                                                                .putIf("longitude", a.longitude));
}

QCoro::Task<ApiResponse> IletisimApiService::uploadLogo(QString filePath, QString tip)
{
    return ApiBase::upload(QStringLiteral("iletisim/logo_upload"), QStringLiteral("file"), filePath,
                           {{QStringLiteral("tip"), tip}});
}
