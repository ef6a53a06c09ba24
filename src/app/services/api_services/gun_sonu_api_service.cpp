/*
 * Reads and writes day-end reports, for one child or a class at once, and fetches the nursery's
 * completion figures. Most calls return the raw ApiResponse task, while kresOzet awaits the answer
 * and gives back a parsed record or nothing. A single save separates values left alone from values
 * cleared, which is why kaydet builds its keys in two passes.
 */
#include "app/services/api_services/gun_sonu_api_service.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;
using namespace ModelOkuma;

GunSonuKresOzet GunSonuKresOzet::fromJson(const boost::json::object &j)
{
    GunSonuKresOzet r;
    r._toplamCocuk = typedInt(j, "toplam_cocuk", 0);
    r._girilen = typedInt(j, "girilen", 0);
    r._oran = typedDecimal(j, "oran", 0.0);
    // Read without being kept: the record has no member for these, but a count of the wrong kind
    // still fails the read.
    text(j, "tarih");
    typedInt(j, "eksik", 0);
    return r;
}

QCoro::Task<std::optional<GunSonuKresOzet>> GunSonuApiService::kresOzet()
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("gun_sonu/kres_ozet"), boost::json::object());
    // Nothing is returned for a failed call, so it is not mistaken for a day with 0 reports
    // entered.
    if (!r.success)
        co_return std::nullopt;
    co_return GunSonuKresOzet::fromJson(r.dataMap());
}


QCoro::Task<ApiResponse> GunSonuApiService::eksik(int sinifId, QString tarih)
{
    return ApiBase::get(QStringLiteral("gun_sonu/eksik"), Keys().put("sinif_id", sinifId).put("tarih", tarih));
}

QCoro::Task<ApiResponse> GunSonuApiService::get(int cocukId, QString tarih, std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("gun_sonu/get"),
                        Keys().put("cocuk_id", cocukId).put("tarih", tarih).putIf("since", since));
}

QCoro::Task<ApiResponse> GunSonuApiService::kaydet(KaydetArgs a)
{
    // First pass: what the form gave. A value absent here is left out, so by itself it does not
    // ask the backend to clear anything.
    Keys keys = Keys()
                     .put("cocuk_id", a.cocukId)
                     .put("tarih", a.tarih)
                     .putIf("kahvalti", a.kahvalti)
                     .putIf("ogle", a.ogle)
                     .putIf("ikindi", a.ikindi)
                     .putIf("mama_not", a.mamaNot)
                     .putIf("uyku", a.uyku)
                     .putIf("uyku_baslangic", a.uykuBaslangic)
                     .putIf("uyku_bitis", a.uykuBitis)
                     .putIf("bez", a.bez)
                     .putIf("tuvalet", a.tuvalet)
                     .putIf("mood", a.mood)
                     .putIf("genel_not", a.genelNot);
    // Second pass: the cleared values. If uyku is absent and bosalt holds "uyku", the key is sent
    // as null; without that entry it would not be sent. The entries have to be wire names such as
    // "mama_not", not member names.
    for (const QString &key : a.bosalt) {
        // The view passed below points into this array, so the bytes need a named owner that lives
        // through the call.
        const QByteArray k = key.toUtf8();
        keys.putNull(std::string_view(k.constData(), size_t(k.size())));
    }
    return ApiBase::post(QStringLiteral("gun_sonu/kaydet"), std::move(keys));
}

QCoro::Task<ApiResponse> GunSonuApiService::topluKaydet(boost::json::array kayitlar, int sinifId, QString tarih)
{
    // The class and day are given once for the whole batch; the rows go out as the caller built
    // them, with no check of their fields here.
    return ApiBase::post(QStringLiteral("gun_sonu/toplu_kaydet"),
                         Keys().put("sinif_id", sinifId).put("tarih", tarih).put("kayitlar", kayitlar));
}

QCoro::Task<ApiResponse> GunSonuApiService::veliGeriBildirim(int cocukId, std::optional<QString> reaksiyon, QString tarih)
{
    return ApiBase::post(QStringLiteral("gun_sonu/veli_geri_bildirim"),
                         Keys().put("cocuk_id", cocukId).put("tarih", tarih).putIf("reaksiyon", reaksiyon));
}
