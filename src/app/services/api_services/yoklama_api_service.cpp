/*
 * Reads and saves attendance and handles the parents' absence notices, all through ApiBase. The
 * attendance list and the statistics each come in two forms: one awaits the answer and turns it
 * into records, the other returns the raw ApiResponse for callers that need to see a failure. Both
 * forms of a pair build the same path and keys separately, so a change to one has to be made in
 * the other too.
 */
#include "app/services/api_services/yoklama_api_service.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

// A real coroutine, as it has to look at the answer. ListArgs is taken by value, so the filters
// live in the coroutine's own frame and do not depend on the caller's object.
QCoro::Task<QList<YoklamaKaydi>> YoklamaApiService::list(ListArgs a)
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("yoklama/list"), Keys()
                                                                                         .putIf("tarih", a.tarih)
                                                                                         .putIf("sinif_id", a.sinifId)
                                                                                         .putIf("cocuk_id", a.cocukId)
                                                                                         .putIf("baslangic", a.baslangic)
                                                                                         .putIf("bitis", a.bitis));
    // A failed call ends as an empty list, the same result as a day without records. Callers that
    // must tell the two apart use listYanit.
    if (!r.success)
        co_return QList<YoklamaKaydi>();
    co_return ModelOkuma::lenientRecordList<YoklamaKaydi>(r.dataMap(), "yoklamalar");
}

// Not a coroutine itself: it passes on the task from ApiBase, and unset filters are left to putIf
// just as in list().
QCoro::Task<ApiResponse> YoklamaApiService::listYanit(ListArgs a)
{
    return ApiBase::get(QString::fromLatin1("yoklama/list"), Keys()
                                                                 .putIf("tarih", a.tarih)
                                                                 .putIf("sinif_id", a.sinifId)
                                                                 .putIf("cocuk_id", a.cocukId)
                                                                 .putIf("baslangic", a.baslangic)
                                                                 .putIf("bitis", a.bitis));
}

// The range is required and sent as given, with no check that baslangic comes before bitis, while
// class and child narrow it only when set.
QCoro::Task<std::optional<YoklamaIstatistik>> YoklamaApiService::istatistik(QDate baslangic, QDate bitis,
                                                                            std::optional<int> sinifId,
                                                                            std::optional<int> cocukId)
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("yoklama/istatistik"), Keys()
                                                                                               .put("baslangic", baslangic)
                                                                                               .put("bitis", bitis)
                                                                                               .putIf("sinif_id", sinifId)
                                                                                               .putIf("cocuk_id", cocukId));
    // Unlike list(), failure has its own result here: nullopt, so statistics full of zeros still
    // mean a call that succeeded.
    if (!r.success)
        co_return std::nullopt;
    co_return YoklamaIstatistik::fromJson(r.dataMap());
}

QCoro::Task<ApiResponse> YoklamaApiService::istatistikYaniti(QDate baslangic, QDate bitis, std::optional<int> sinifId,
                                                            std::optional<int> cocukId)
{
    return ApiBase::get(QStringLiteral("yoklama/istatistik"), Keys()
                                                                 .put("baslangic", baslangic)
                                                                 .put("bitis", bitis)
                                                                 .putIf("sinif_id", sinifId)
                                                                 .putIf("cocuk_id", cocukId));
}

QCoro::Task<ApiResponse> YoklamaApiService::topluKaydet(boost::json::array kayitlar, int sinifId, QDate tarih)
{
    // Class and date are sent once for the whole batch, so the rows in kayitlar need only carry
    // what differs per child.
    return ApiBase::post(QStringLiteral("yoklama/toplu_kaydet"),
                         Keys().put("sinif_id", sinifId).put("tarih", tarih).put("kayitlar", kayitlar));
}

QCoro::Task<ApiResponse> YoklamaApiService::izinList(int cocukId)
{
    return ApiBase::get(QStringLiteral("yoklama/izin/list"), Keys().put("cocuk_id", cocukId));
}

QCoro::Task<ApiResponse> YoklamaApiService::izinOlustur(IzinArgs a)
{
    // The dates are texts here, not QDate as in the attendance calls, so the caller must already
    // have put them in yyyy-MM-dd form.
    return ApiBase::post(QStringLiteral("yoklama/izin/olustur"), Keys()
                                                                     .put("cocuk_id", a.cocukId)
                                                                     .put("baslangic", a.baslangic)
                                                                     .put("bitis", a.bitis)
                                                                     .put("sebep", a.sebep)
                                                                     .putIf("aciklama", a.aciklama));
}

QCoro::Task<ApiResponse> YoklamaApiService::izinSil(int id)
{
    return ApiBase::post(QStringLiteral("yoklama/izin/sil"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> YoklamaApiService::izinBekleyenler(bool tumu)
{
    // By default the query stays empty, which asks for the waiting notices only; "tumu" is added
    // just to widen it.
    Keys q;
    if (tumu)
        q.put("tumu", "1");
    return ApiBase::get(QStringLiteral("yoklama/izin/bekleyenler"), q.take());
}

QCoro::Task<ApiResponse> YoklamaApiService::izinDurum(int id)
{
    // The status is fixed to "okundu", so this call can mark a notice as read but cannot set
    // another state.
    return ApiBase::post(QStringLiteral("yoklama/izin/durum"), Keys().put("id", id).put("durum", "okundu"));
}
