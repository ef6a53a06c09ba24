#pragma once
// The nursery management's own administration: classes, teacher and parent accounts,
// pre-registrations, parent meetings, guidance notes, portfolio, health and vaccinations,
// attendance and the monthly absence report, user and child summaries.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <optional>

class KresYonetimApiService {
public:
    KresYonetimApiService() = delete;

    static QCoro::Task<ApiResponse> siniflarGetir(int kresId, std::optional<QString> yasGrubu = {});
    static QCoro::Task<ApiResponse> sinifEkle(boost::json::object fields);
    static QCoro::Task<ApiResponse> sinifGuncelle(int id, boost::json::object fields);
    static QCoro::Task<ApiResponse> sinifSil(int id);
    static QCoro::Task<ApiResponse> sinifaCocuklar(int sinifId);

    static QCoro::Task<ApiResponse> ogretmenlerGetir(int kresId, QString arama = {});
    static QCoro::Task<ApiResponse> ogretmenEkle(boost::json::object fields);
    static QCoro::Task<ApiResponse> ogretmenGuncelle(int id, boost::json::object fields);
    static QCoro::Task<ApiResponse> ogretmenSil(int id);

    // `durum` is sent whenever given, even empty; `arama` only when not empty.
    static QCoro::Task<ApiResponse> velilerGetir(int kresId, QString arama = {}, std::optional<QString> durum = {});
    static QCoro::Task<ApiResponse> veliEkle(boost::json::object fields);
    static QCoro::Task<ApiResponse> veliGuncelle(int id, boost::json::object fields);
    static QCoro::Task<ApiResponse> veliSil(int id);
    static QCoro::Task<ApiResponse> veliCocukBagla(int veliId, int cocukId, QString iliski);
    static QCoro::Task<ApiResponse> veliCocukKaldir(int veliId, int cocukId);

    static QCoro::Task<ApiResponse> onKayitlarGetir(int kresId, QString arama = {},
                                                    std::optional<QString> durum = {});
    static QCoro::Task<ApiResponse> onKayitEkle(boost::json::object fields);
    static QCoro::Task<ApiResponse> onKayitDurumGuncelle(int id, QString durum, std::optional<QString> notlar = {});
    // Callers read "veli_sifre", the initial password of the parent account created.
    static QCoro::Task<ApiResponse> onKayitOnayla(int id, std::optional<int> sinifId = {});
    static QCoro::Task<ApiResponse> onKayitSil(int id);

    static QCoro::Task<ApiResponse> gorusmelerGetir(int kresId, std::optional<QString> durum = {});
    static QCoro::Task<ApiResponse> gorusmeEkle(boost::json::object fields);
    static QCoro::Task<ApiResponse> gorusmeDurumGuncelle(int id, QString durum, std::optional<QString> notlar = {});
    static QCoro::Task<ApiResponse> gorusmeSil(int id);

    static QCoro::Task<ApiResponse> rehberlikNotlari(int kresId, std::optional<int> cocukId = {},
                                                     std::optional<QString> kategori = {});
    static QCoro::Task<ApiResponse> rehberlikNotEkle(boost::json::object fields);
    static QCoro::Task<ApiResponse> rehberlikNotSil(int id);

    static QCoro::Task<ApiResponse> portfolyoGetir(int kresId, std::optional<int> cocukId = {},
                                                   std::optional<QString> tip = {});
    static QCoro::Task<ApiResponse> portfolyoEkle(boost::json::object fields);
    static QCoro::Task<ApiResponse> portfolyoSil(int id);
    static QCoro::Task<ApiResponse> gelisimAlanlari(int kresId, int cocukId);

    static QCoro::Task<ApiResponse> saglikKayitlari(int kresId, std::optional<int> cocukId = {},
                                                    std::optional<QString> tip = {});
    static QCoro::Task<ApiResponse> saglikKayitEkle(boost::json::object fields);
    static QCoro::Task<ApiResponse> saglikKayitSil(int id, QString tip);
    static QCoro::Task<ApiResponse> asiTakvimiGetir(int kresId, std::optional<int> cocukId = {});

    // `tarih` is yyyy-MM-dd.
    static QCoro::Task<ApiResponse> yoklamaGetir(int kresId, QString tarih, std::optional<int> sinifId = {});
    static QCoro::Task<ApiResponse> yoklamaKaydet(int kresId, QString tarih, boost::json::array kayitlar,
                                                  std::optional<int> sinifId = {});
    // The calendar month `ay` (1 to 12) of `yil`, from its first to its last day.
    static QCoro::Task<ApiResponse> devamsizlikRaporu(int kresId, int ay, int yil);

    // `kanal` is "email" or "sms"; the backend sends the sign-in details over it.
    static QCoro::Task<ApiResponse> kullaniciBilgilendir(int id, QString kanal, QString sifre);
    static QCoro::Task<ApiResponse> kullaniciOzet(int kresId);
    static QCoro::Task<ApiResponse> cocukOzet(int kresId, int cocukId);

    // The first and last day of a month as sent by `devamsizlikRaporu`.
    static QString ayBaslangic(int ay, int yil);
    static QString ayBitis(int ay, int yil);
};
