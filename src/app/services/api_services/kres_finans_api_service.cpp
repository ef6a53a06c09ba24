/*
 * Turns calls about a nursery's books into requests to four endpoint paths and, for contract
 * documents, a file upload. A path can serve several operations, so the keys "action", "modul" and
 * "tablo" tell the server which one is meant. Records to add or change, and payment plans, arrive
 * as a ready map and pass through aksiyonla, which stamps the action on it; the other requests
 * build their keys from typed arguments. Answers go back to the caller unread.
 */
#include "app/services/api_services/kres_finans_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

namespace {

// These live as long as the program, so the helpers below can take a path by reference without a
// lifetime concern while a request is pending.
const QString kFinans = QStringLiteral("kres/kres_finans/kres_finans.php");
const QString kHarcama = QStringLiteral("kres/kres_finans/kres_harcama.php");
const QString kBurs = QStringLiteral("kres/kres_finans/kres_burs.php");
const QString kOdeme = QStringLiteral("kres/kres_finans/kres_odeme.php");

// The caller's map with `action` set afterwards (a caller's own action is overwritten in place).
QCoro::Task<ApiResponse> aksiyonla(const QString &path, boost::json::object fields, const char *action)
{
    // Setting the action last means the method called decides the operation, whatever the map
    // held: {"kres_id": 3, "action": "sil"} passed to harcamaEkle goes out as {"kres_id": 3,
    // "action": "ekle"}. Nothing else in the map is checked or completed, so "kres_id" and the
    // like must already be in it.
    return ApiBase::post(path, ApiKeys::withKey(std::move(fields), "action", ApiKeys::jv(action)));
}

// Shared by the income and expense lists, which differ only in `modul`. `kategori` is a reference
// to the calling method's parameter; that holds because this is a plain function that builds the
// keys before returning. As a coroutine it could resume after that parameter is gone.
QCoro::Task<ApiResponse> kalemler(int kresId, const char *modul, int ay, int yil, const std::optional<QString> &kategori)
{
    return ApiBase::get(kFinans,
                        Keys().put("kres_id", kresId).put("modul", modul).putIf("kategori", kategori).put("ay", ay).put("yil", yil));
}

} // namespace

// Uses the same "modul" key as the entry lists, with "ozet" selecting the monthly summary, and
// takes no category.
QCoro::Task<ApiResponse> KresFinansApiService::finansalOzet(int kresId, int ay, int yil)
{
    return ApiBase::get(kFinans, Keys().put("kres_id", kresId).put("modul", "ozet").put("yil", yil).put("ay", ay));
}

QCoro::Task<ApiResponse> KresFinansApiService::gelirlerGetir(int kresId, int ay, int yil, std::optional<QString> kategori)
{
    return kalemler(kresId, "gelir", ay, yil, kategori);
}

QCoro::Task<ApiResponse> KresFinansApiService::giderlerGetir(int kresId, int ay, int yil, std::optional<QString> kategori)
{
    return kalemler(kresId, "gider", ay, yil, kategori);
}

QCoro::Task<ApiResponse> KresFinansApiService::gelirEkle(boost::json::object fields)
{
    return aksiyonla(kFinans, std::move(fields), "gelir_ekle");
}

QCoro::Task<ApiResponse> KresFinansApiService::giderEkle(boost::json::object fields)
{
    return aksiyonla(kFinans, std::move(fields), "gider_ekle");
}

// The id is qualified by `tablo`, since entries and contracts are deleted through the same action:
// id 12 with "kres_sozlesme" means a contract, with "kres_finans_kalem" an income or expense
// entry.
QCoro::Task<ApiResponse> KresFinansApiService::finansSil(QString tablo, int id, int kresId)
{
    return ApiBase::post(kFinans, Keys().put("action", "sil").put("tablo", tablo).put("id", id).put("kres_id", kresId));
}

// `durum` comes before `tip` and both have the same type, so a caller filtering by type alone must
// pass an empty first filter; a lone argument is taken as the status.
QCoro::Task<ApiResponse> KresFinansApiService::sozlesmeler(int kresId, std::optional<QString> durum,
                                                           std::optional<QString> tip)
{
    return ApiBase::get(kFinans, Keys()
                                     .put("kres_id", kresId)
                                     .put("tablo", "sozlesme")
                                     .put("action", "listele")
                                     .putIf("tip", tip)
                                     .putIf("durum", durum));
}

QCoro::Task<ApiResponse> KresFinansApiService::sozlesmeIstatistik(int kresId)
{
    return ApiBase::get(kFinans, Keys().put("kres_id", kresId).put("action", "sozlesme_istatistik"));
}

QCoro::Task<ApiResponse> KresFinansApiService::sozlesmeEkle(boost::json::object fields)
{
    return aksiyonla(kFinans, std::move(fields), "sozlesme_ekle");
}

QCoro::Task<ApiResponse> KresFinansApiService::sozlesmeGuncelle(boost::json::object fields)
{
    return aksiyonla(kFinans, std::move(fields), "sozlesme_guncelle");
}

// The search text marks "no search" by being empty, the other filters by being absent.
// harcamaListele(3, 5, 2025) therefore sends only kres_id 3, the action, ay 5 and yil 2025.
QCoro::Task<ApiResponse> KresFinansApiService::harcamaListele(int kresId, int ay, int yil, QString arama,
                                                              std::optional<QString> kategori,
                                                              std::optional<QString> durum,
                                                              std::optional<QString> siralama)
{
    return ApiBase::get(kHarcama, Keys()
                                      .put("kres_id", kresId)
                                      .put("action", "listele")
                                      .putIf("kategori", kategori)
                                      .putIf("durum", durum)
                                      .put("ay", ay)
                                      .put("yil", yil)
                                      .putIfNotEmpty("arama", arama)
                                      .putIf("siralama", siralama));
}

QCoro::Task<ApiResponse> KresFinansApiService::harcamaEkle(boost::json::object fields)
{
    return aksiyonla(kHarcama, std::move(fields), "ekle");
}

QCoro::Task<ApiResponse> KresFinansApiService::harcamaGuncelle(boost::json::object fields)
{
    return aksiyonla(kHarcama, std::move(fields), "guncelle");
}

// No "tablo" is sent, unlike in finansSil: the path alone says that the id is a purchase.
QCoro::Task<ApiResponse> KresFinansApiService::harcamaSil(int id, int kresId)
{
    return ApiBase::post(kHarcama, Keys().put("action", "sil").put("id", id).put("kres_id", kresId));
}

QCoro::Task<ApiResponse> KresFinansApiService::burslarGetir(int kresId, std::optional<QString> durum)
{
    return ApiBase::get(kBurs, Keys().put("kres_id", kresId).put("action", "listele").putIf("durum", durum));
}

QCoro::Task<ApiResponse> KresFinansApiService::bursEkle(boost::json::object fields)
{
    return aksiyonla(kBurs, std::move(fields), "ekle");
}

QCoro::Task<ApiResponse> KresFinansApiService::bursGuncelle(boost::json::object fields)
{
    return aksiyonla(kBurs, std::move(fields), "guncelle");
}

QCoro::Task<ApiResponse> KresFinansApiService::bursSil(int id, int kresId)
{
    return ApiBase::post(kBurs, Keys().put("action", "sil").put("id", id).put("kres_id", kresId));
}

QCoro::Task<ApiResponse> KresFinansApiService::odemePlaniOlustur(boost::json::object fields)
{
    return aksiyonla(kOdeme, std::move(fields), "plan_olustur");
}

// The file goes under the form field "file", and the contract it belongs to travels beside it as
// text, so id 42 is sent as "42".
QCoro::Task<ApiResponse> KresFinansApiService::sozlesmeBelgeYukle(int sozlesmeId, QString filePath)
{
    return ApiBase::upload(QStringLiteral("kres/kres_finans/sozlesme_belge_yukle"), QStringLiteral("file"), filePath,
                           {{QStringLiteral("sozlesme_id"), QString::number(sozlesmeId)}});
}
