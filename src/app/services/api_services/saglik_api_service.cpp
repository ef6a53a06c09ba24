/*
 * Sends a child's health entries and the parents' health instructions to the backend through
 * ApiBase, reading with GET and writing with POST. The three kinds of entry share one set of list,
 * save and delete endpoints and are told apart by the `tip` key, while instructions have endpoints
 * of their own under saglik/talimat. Absent optionals leave their keys out of the request. The
 * methods return ApiBase's task without awaiting it, so the caller handles the answer.
 */
#include "app/services/api_services/saglik_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> SaglikApiService::list(int cocukId, QString tip, std::optional<QString> since)
{
    // `tip` has to be one of the words the save methods below write: "ates" asks for the kind
    // atesKaydet saves, "boy_kilo" for that of boyKiloKaydet.
    return ApiBase::get(QStringLiteral("saglik/list"), Keys().put("tip", tip).put("cocuk_id", cocukId).putIf("since", since));
}

QCoro::Task<ApiResponse> SaglikApiService::atesKaydet(AtesArgs a)
{
    // `tip` is fixed here because all three entry saves post to the same endpoint and this key
    // names the kind. `derece` is a plain double and is sent even when the caller left it at 0.0,
    // so it has to be filled in first.
    return ApiBase::post(QStringLiteral("saglik/kaydet"), Keys()
                                                              .put("tip", "ates")
                                                              .putIf("id", a.id)
                                                              .put("cocuk_id", a.cocukId)
                                                              .put("tarih", a.tarih)
                                                              .put("saat", a.saat)
                                                              .put("derece", a.derece)
                                                              .putIf("not_metni", a.notMetni));
}

QCoro::Task<ApiResponse> SaglikApiService::boyKiloKaydet(BoyKiloArgs a)
{
    // Each measurement is optional on its own: an entry with only kiloKg set to 14.5 sends
    // `kilo_kg` and neither `boy_cm` nor `bas_cevresi`.
    return ApiBase::post(QStringLiteral("saglik/kaydet"), Keys()
                                                              .put("tip", "boy_kilo")
                                                              .putIf("id", a.id)
                                                              .put("cocuk_id", a.cocukId)
                                                              .put("tarih", a.tarih)
                                                              .putIf("boy_cm", a.boyCm)
                                                              .putIf("kilo_kg", a.kiloKg)
                                                              .putIf("bas_cevresi", a.basCevresi)
                                                              .putIf("not_metni", a.notMetni));
}

QCoro::Task<ApiResponse> SaglikApiService::ilacKaydet(IlacArgs a)
{
    // Name, date and time are sent every time; only the id, the dose and the note can be left out.
    return ApiBase::post(QStringLiteral("saglik/kaydet"), Keys()
                                                              .put("tip", "ilac")
                                                              .putIf("id", a.id)
                                                              .put("cocuk_id", a.cocukId)
                                                              .put("ilac_adi", a.ilacAdi)
                                                              .put("tarih", a.tarih)
                                                              .put("saat", a.saat)
                                                              .putIf("doz", a.doz)
                                                              .putIf("aciklama", a.aciklama));
}

QCoro::Task<ApiResponse> SaglikApiService::sil(int id, QString tip)
{
    // The delete endpoint is shared by the three entry kinds, so the id goes together with the
    // kind it belongs to.
    return ApiBase::post(QStringLiteral("saglik/sil"), Keys().put("tip", tip).put("id", id));
}

QCoro::Task<ApiResponse> SaglikApiService::ilacVerildi(int id)
{
    // No `tip` is needed here, since the path itself already names the medicine kind.
    return ApiBase::post(QStringLiteral("saglik/ilac_verildi"), Keys().put("id", id));
}

QCoro::Task<ApiResponse> SaglikApiService::talimatList(int cocukId, std::optional<QString> since)
{
    return ApiBase::get(QStringLiteral("saglik/talimat/list"), Keys().put("cocuk_id", cocukId).putIf("since", since));
}

QCoro::Task<ApiResponse> SaglikApiService::talimatKaydet(TalimatArgs a)
{
    // Unlike the entry saves, `tip` comes from the caller, because it names the kind of
    // instruction. "ilac" is a valid word in both sets; the endpoint is what separates a medicine
    // instruction from an entry for medicine given.
    return ApiBase::post(QStringLiteral("saglik/talimat/kaydet"), Keys()
                                                                      .putIf("id", a.id)
                                                                      .put("cocuk_id", a.cocukId)
                                                                      .put("tip", a.tip)
                                                                      .put("baslik", a.baslik)
                                                                      .putIf("doz", a.doz)
                                                                      .putIf("saat", a.saat)
                                                                      .putIf("baslangic", a.baslangic)
                                                                      .putIf("bitis", a.bitis)
                                                                      .putIf("aciklama", a.aciklama));
}

QCoro::Task<ApiResponse> SaglikApiService::talimatDurum(int id, QString durum, std::optional<QString> kurumNotu)
{
    return ApiBase::post(QStringLiteral("saglik/talimat/durum"),
                         Keys().put("id", id).put("durum", durum).putIf("kurum_notu", kurumNotu));
}

QCoro::Task<ApiResponse> SaglikApiService::talimatSil(int id)
{
    // The id alone is enough, as instructions don't share this endpoint with the health entries.
    return ApiBase::post(QStringLiteral("saglik/talimat/sil"), Keys().put("id", id));
}
