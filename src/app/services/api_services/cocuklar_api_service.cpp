/*
 * Turns each request about children into one backend call and returns the ApiBase task as it is,
 * so success, failure and data reach the caller in an ApiResponse that nothing here has read.
 * Reads go out as GET, changes as POST with their values gathered in Keys or a caller-built
 * object, and the photo goes through the upload route. No state is kept between calls.
 */
#include "app/services/api_services/cocuklar_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> CocuklarApiService::list(ListArgs args)
{
    return ApiBase::get(QStringLiteral("cocuklar/list"), Keys().putIf("sinif_id", args.sinifId).putIf("since", args.since));
}

QCoro::Task<ApiResponse> CocuklarApiService::veliler(int cocukId)
{
    return ApiBase::get(QStringLiteral("cocuklar/veliler"), Keys().put("cocuk_id", cocukId));
}

QCoro::Task<ApiResponse> CocuklarApiService::veliOzet()
{
    return ApiBase::get(QStringLiteral("cocuklar/veli_ozet"));
}

QCoro::Task<ApiResponse> CocuklarApiService::create(boost::json::object fields)
{
    // fields is this method's own copy and is not read again, so it can be moved on.
    return ApiBase::post(QStringLiteral("cocuklar/create"), std::move(fields));
}

QCoro::Task<ApiResponse> CocuklarApiService::update(int id, boost::json::object fields)
{
    // The id is its own argument, so fields need not carry it.
    return ApiBase::post(QStringLiteral("cocuklar/update"), Keys().put("id", id).merge(fields));
}

QCoro::Task<ApiResponse> CocuklarApiService::delete_(int id)
{
    return ApiBase::post(QStringLiteral("cocuklar/delete"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> CocuklarApiService::uploadFoto(int id, QString filePath)
{
    // Extra form fields are text pairs, so id 42 travels as "42" beside the file.
    return ApiBase::upload(QStringLiteral("cocuklar/foto"), QStringLiteral("foto"), filePath,
                           {{QStringLiteral("id"), QString::number(id)}});
}

QCoro::Task<ApiResponse> CocuklarApiService::veliSaglikGuncelle(VeliSaglik s)
{
    // Fill the whole struct from the current sheet first: a field left at its default goes out
    // empty, not as "unchanged".
    return ApiBase::post(QStringLiteral("cocuklar/veli_guncelle"), Keys()
                                                                       .put("cocuk_id", s.cocukId)
                                                                       .put("kan_grubu", s.kanGrubu)
                                                                       .put("alerjiler", s.alerjiler)
                                                                       .put("kronik", s.kronik)
                                                                       .put("ilaclar", s.ilaclar)
                                                                       .put("acil_kisi", s.acilKisi)
                                                                       .put("acil_telefon", s.acilTelefon));
}
