/*
 * Covers the life of a meeting request: a parent looks up the staff and asks for a meeting, or a
 * teacher invites a child's parents, after which the request is listed, answered or cancelled by
 * its id. Each step is a separate ApiBase call that returns its task unchanged. No order or state
 * is checked here, so a refusal by the backend shows up only in the ApiResponse.
 */
#include "app/services/api_services/gorusmeler_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> GorusmelerApiService::list(ListArgs a)
{
    // The filters are independent and can be combined; default ListArgs send none of them.
    return ApiBase::get(QStringLiteral("gorusmeler/list"),
                        Keys().putIf("durum", a.durum).putIf("ay", a.ay).putIf("cocuk_id", a.cocukId).putIf("since", a.since));
}

QCoro::Task<ApiResponse> GorusmelerApiService::personel(std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("gorusmeler/personel"), Keys().putIf("since", since));
}

QCoro::Task<ApiResponse> GorusmelerApiService::talepOlustur(TalepArgs a)
{
    // The staff member is the required target here and the child is optional.
    return ApiBase::post(QStringLiteral("gorusmeler/talep_olustur"), Keys()
                                                                         .put("hedef_id", a.hedefId)
                                                                         .put("tarih", a.tarih)
                                                                         .putIf("saat", a.saat)
                                                                         .putIf("konu", a.konu)
                                                                         .putIf("mesaj", a.mesaj)
                                                                         .putIf("cocuk_id", a.cocukId));
}

QCoro::Task<ApiResponse> GorusmelerApiService::ogretmenTalep(OgretmenTalepArgs a)
{
    // The reverse of talepOlustur: the child is required, and no hedef_id is sent because the
    // invitation is addressed through the child.
    return ApiBase::post(QStringLiteral("gorusmeler/ogretmen_talep"), Keys()
                                                                          .put("cocuk_id", a.cocukId)
                                                                          .put("tarih", a.tarih)
                                                                          .putIf("saat", a.saat)
                                                                          .putIf("konu", a.konu)
                                                                          .putIf("mesaj", a.mesaj));
}

QCoro::Task<ApiResponse> GorusmelerApiService::yanitla(int id, QString durum, std::optional<QString> redNedeni)
{
    // The reason is sent whenever it is given, whatever durum says; pairing it with "reddedildi"
    // is left to the caller.
    return ApiBase::post(QStringLiteral("gorusmeler/yanitla"),
                         Keys().put("id", id).put("durum", durum).putIf("red_nedeni", redNedeni));
}

QCoro::Task<ApiResponse> GorusmelerApiService::iptalEt(int id)
{
    return ApiBase::post(QStringLiteral("gorusmeler/iptal"), Keys().put("id", id));
}
