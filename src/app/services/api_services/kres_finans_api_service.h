#pragma once
// The nursery's books: income and expense entries, contracts and the monthly summary,
// purchases, scholarships and discounts, payment plans and contract documents.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class KresFinansApiService {
public:
    KresFinansApiService() = delete;

    // "kres/kres_finans/kres_finans.php"
    static QCoro::Task<ApiResponse> finansalOzet(int kresId, int ay, int yil);
    static QCoro::Task<ApiResponse> gelirlerGetir(int kresId, int ay, int yil, std::optional<QString> kategori = {});
    static QCoro::Task<ApiResponse> giderlerGetir(int kresId, int ay, int yil, std::optional<QString> kategori = {});
    static QCoro::Task<ApiResponse> gelirEkle(boost::json::object fields);
    static QCoro::Task<ApiResponse> giderEkle(boost::json::object fields);
    // `tablo` is "kres_finans_kalem" for income and expense entries, "kres_sozlesme" for contracts.
    static QCoro::Task<ApiResponse> finansSil(QString tablo, int id, int kresId);
    static QCoro::Task<ApiResponse> sozlesmeler(int kresId, std::optional<QString> durum = {},
                                                std::optional<QString> tip = {});
    static QCoro::Task<ApiResponse> sozlesmeIstatistik(int kresId);
    static QCoro::Task<ApiResponse> sozlesmeEkle(boost::json::object fields);
    static QCoro::Task<ApiResponse> sozlesmeGuncelle(boost::json::object fields);

    // "kres/kres_finans/kres_harcama.php"; `arama` only when not empty.
    static QCoro::Task<ApiResponse> harcamaListele(int kresId, int ay, int yil, QString arama = {},
                                                   std::optional<QString> kategori = {},
                                                   std::optional<QString> durum = {},
                                                   std::optional<QString> siralama = {});
    static QCoro::Task<ApiResponse> harcamaEkle(boost::json::object fields);
    static QCoro::Task<ApiResponse> harcamaGuncelle(boost::json::object fields);
    static QCoro::Task<ApiResponse> harcamaSil(int id, int kresId);

    // "kres/kres_finans/kres_burs.php"
    static QCoro::Task<ApiResponse> burslarGetir(int kresId, std::optional<QString> durum = {});
    static QCoro::Task<ApiResponse> bursEkle(boost::json::object fields);
    static QCoro::Task<ApiResponse> bursGuncelle(boost::json::object fields);
    static QCoro::Task<ApiResponse> bursSil(int id, int kresId);

    // "kres/kres_finans/kres_odeme.php"; the map carries kres_id. Callers read "adet", "cocuk_adet".
    static QCoro::Task<ApiResponse> odemePlaniOlustur(boost::json::object fields);

    static QCoro::Task<ApiResponse> sozlesmeBelgeYukle(int sozlesmeId, QString filePath);
};
