/*
 * Maps operations on dues, reminders, receipts and online payment onto ApiBase calls, returning
 * the task unawaited. Some paths serve two purposes: the settings paths are read by GET and
 * written by POST, and single and bulk deletion differ only in the key sent. Online payment runs
 * in two steps, starting with onlineOdemeBaslat and then asking onlineOdemeDurum about the
 * resulting transaction.
 */
#include "app/services/api_services/odemeler_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> OdemelerApiService::list(ListArgs args)
{
    return ApiBase::get(QStringLiteral("odemeler/list"),
                        Keys().putIf("cocuk_id", args.cocukId).putIf("donem", args.donem).putIf("since", args.since));
}

// Required fields are sent even at their defaults, so a tutar left unset goes out as 0. Absent
// optionals drop their keys, beginning with id, whose absence marks a new payment.
QCoro::Task<ApiResponse> OdemelerApiService::kaydet(KaydetArgs a)
{
    Keys b;
    b.putIf("id", a.id)
        .put("cocuk_id", a.cocukId)
        .put("kres_id", a.kresId)
        .put("donem", a.donem)
        .put("vade_tarihi", a.vadeTarihi)
        .put("tutar", a.tutar)
        .put("tur", a.tur)
        .put("odenen", a.odenen)
        .putIf("odeme_tarihi", a.odemeTarihi)
        .putIf("aciklama", a.aciklama)
        .putIf("durum", a.durum);
    // Kept out of the chain because the value must be converted by flag first, and an absent
    // optional has nothing to convert. Given false is still sent, as 0.
    if (a.bursUygula)
        b.put("burs_uygula", ApiKeys::flag(*a.bursUygula));
    return ApiBase::post(QStringLiteral("odemeler/kaydet"), b.take());
}

QCoro::Task<ApiResponse> OdemelerApiService::sil(int id)
{
    return ApiBase::post(QStringLiteral("odemeler/sil"), Keys().put("id", id));
}

// Shares the path of sil; the key ids instead of id tells the two apart. An empty list is not
// filtered out and is posted too.
QCoro::Task<ApiResponse> OdemelerApiService::topluSil(QList<int> ids)
{
    return ApiBase::post(QStringLiteral("odemeler/sil"), Keys().put("ids", ids));
}

QCoro::Task<ApiResponse> OdemelerApiService::hatirlat(int odemeId)
{
    return ApiBase::post(QStringLiteral("odemeler/hatirlat"), Keys().put("odeme_id", odemeId));
}

// Needs no arguments, so it posts an empty object as its body.
QCoro::Task<ApiResponse> OdemelerApiService::topluHatirlat()
{
    return ApiBase::post(QStringLiteral("odemeler/hatirlat_toplu"), boost::json::object());
}

QCoro::Task<ApiResponse> OdemelerApiService::hatirlatmaAyar()
{
    return ApiBase::get(QStringLiteral("odemeler/hatirlatma_ayar"));
}

QCoro::Task<ApiResponse> OdemelerApiService::hatirlatmaAyarKaydet(boost::json::object ayarlar)
{
    return ApiBase::post(QStringLiteral("odemeler/hatirlatma_ayar"), std::move(ayarlar));
}

QCoro::Task<ApiResponse> OdemelerApiService::onlineOdemeAyar()
{
    return ApiBase::get(QStringLiteral("odemeler/online/ayar"));
}

QCoro::Task<ApiResponse> OdemelerApiService::onlineOdemeAyarKaydet(boost::json::object ayarlar)
{
    return ApiBase::post(QStringLiteral("odemeler/online/ayar"), std::move(ayarlar));
}

// The state comes before the id in the arguments. The parameter ends in an underscore because not
// is a reserved token in C++; the key sent is plain "not".
QCoro::Task<ApiResponse> OdemelerApiService::dekontDurum(QString durum, int odemeId, std::optional<QString> not_)
{
    return ApiBase::post(QStringLiteral("odemeler/dekont_durum"),
                         Keys().put("odeme_id", odemeId).put("durum", durum).putIf("not", not_));
}

QCoro::Task<ApiResponse> OdemelerApiService::sozlesmelerim(int cocukId)
{
    return ApiBase::get(QStringLiteral("odemeler/sozlesmelerim"), Keys().put("cocuk_id", cocukId));
}

// Uploads the file under the part name "file"; the id travels beside it as a text field, hence the
// conversion to a string.
QCoro::Task<ApiResponse> OdemelerApiService::dekontYukle(int odemeId, QString filePath)
{
    return ApiBase::upload(QStringLiteral("odemeler/dekont_yukle"), QStringLiteral("file"), filePath,
                           {{QStringLiteral("odeme_id"), QString::number(odemeId)}});
}

QCoro::Task<ApiResponse> OdemelerApiService::onlineOdemeBaslat(int odemeId)
{
    return ApiBase::post(QStringLiteral("odemeler/online/baslat"), Keys().put("odeme_id", odemeId));
}

// Expects the islem_id from the response to onlineOdemeBaslat, not the payment's own id.
QCoro::Task<ApiResponse> OdemelerApiService::onlineOdemeDurum(QString islemId)
{
    return ApiBase::get(QStringLiteral("odemeler/online/durum"), Keys().put("islem_id", islemId));
}
