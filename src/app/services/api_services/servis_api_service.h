#pragma once
// The school-bus feature: the management's routes, vehicles, drivers, logs and live map; the
// driver's trips, positions, boarding marks and emergencies; the parent's bus view.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class ServisApiService {
public:
    ServisApiService() = delete;

    struct GuzergahArgs {
        std::optional<int> id;
        QString ad;
        std::optional<QString> bolge;
        std::optional<int> aracId;
        std::optional<int> soforId;
        std::optional<QString> rehberAd;
        std::optional<QString> rehberTel;
        QString yon = QStringLiteral("her_iki");   // "sabah", "aksam", "her_iki"
        std::optional<QString> kalkisSaati;
        std::optional<QString> varisSaati;
        bool aktif = true;                          // 1 or 0
        std::optional<QString> notAlani;
    };
    struct AracArgs {
        std::optional<int> id;
        QString plaka;
        std::optional<QString> markaModel;
        int kapasite = 0;
        std::optional<int> modelYili;
        std::optional<QString> muayeneTarihi;
        std::optional<QString> sigortaTarihi;
        bool aktif = true;
        std::optional<QString> notAlani;
    };
    struct SoforArgs {
        std::optional<int> id;
        QString adSoyad;
        std::optional<QString> telefon;
        std::optional<QString> tcNo;
        std::optional<QString> ehliyetSinifi;
        std::optional<QString> ehliyetTarihi;
        std::optional<QString> srcsbelgeNo;
        bool aktif = true;
        std::optional<QString> notAlani;
        std::optional<QString> sifre;   // the driver's login password
    };
    struct CocukEkleArgs {
        int guzergahId = 0;
        int cocukId = 0;
        std::optional<QString> binmeNoktasi;
        std::optional<QString> binmeSaati;
        std::optional<QString> inmeSaati;
        std::optional<double> binmeLat;
        std::optional<double> binmeLng;
        // False when the child is already on the route and only its boarding data changes.
        bool yeniAtama = true;
    };
    struct LogListArgs {
        std::optional<QString> tarih;
        std::optional<int> guzergahId;
        std::optional<int> cocukId;
        std::optional<QString> baslangic;
        std::optional<QString> bitis;
    };
    // The management passes tarih and saat and no coordinates; the driver the coordinates,
    // without tarih and saat.
    struct LogArgs {
        int guzergahId = 0;
        int cocukId = 0;
        std::optional<QString> tarih;
        QString yon;
        QString durum;   // "alindi", "birakildi", "gelmedi", "mazeret"
        std::optional<QString> saat;
        std::optional<double> konumLat;
        std::optional<double> konumLng;
        std::optional<QString> notAlani;
        std::optional<QString> teslimAlan;
    };
    struct AracDurumArgs {
        int aracId = 0;
        QString tip;   // "km_okuma", "yakit", "ariza"
        std::optional<double> km;
        std::optional<double> yakitLitre;
        std::optional<double> yakitTutar;
        std::optional<QString> notAlani;
    };

    // --- management ---
    // Callers read "guzergahlar".
    static QCoro::Task<ApiResponse> guzergahList();
    // Route, vehicle and driver saves send every field of the form, an emptied one as "" (an
    // emptied id or number as null), so a cleared value is cleared on the backend; only an
    // absent driver password is left out (the login keeps its password).
    static QCoro::Task<ApiResponse> guzergahKaydet(GuzergahArgs args);
    static QCoro::Task<ApiResponse> guzergahSil(int id);
    // Callers read "araclar".
    static QCoro::Task<ApiResponse> araclarList();
    static QCoro::Task<ApiResponse> aracKaydet(AracArgs args);
    static QCoro::Task<ApiResponse> aracSil(int id);
    // Callers read "soforler".
    static QCoro::Task<ApiResponse> soforlerList();
    static QCoro::Task<ApiResponse> soforKaydet(SoforArgs args);
    static QCoro::Task<ApiResponse> soforSil(int id);
    // Callers read "cocuklar".
    static QCoro::Task<ApiResponse> guzergahCocuklari(int guzergahId);
    // A new assignment is for both directions at position 0; a rewrite keeps both.
    static QCoro::Task<ApiResponse> cocukEkle(CocukEkleArgs args);
    static QCoro::Task<ApiResponse> cocukCikar(int guzergahId, int cocukId);
    // Callers read "kayitlar".
    static QCoro::Task<ApiResponse> logList(LogListArgs args);
    static QCoro::Task<ApiResponse> logList() { return logList(LogListArgs{}); }
    // Callers read "id", the stored log row.
    static QCoro::Task<ApiResponse> logKaydet(LogArgs args);
    // Callers read "servisler".
    static QCoro::Task<ApiResponse> canliTumServis();
    // Callers read "iz"; without a date, today's track.
    static QCoro::Task<ApiResponse> konumGecmisi(int guzergahId, std::optional<QString> tarih = {});
    // Callers read "seferler".
    static QCoro::Task<ApiResponse> seferList(int limit);
    // Callers read "kayitlar".
    static QCoro::Task<ApiResponse> aracDurumList(int limit);
    static QCoro::Task<ApiResponse> servisRaporu();

    // --- driver ---
    static QCoro::Task<ApiResponse> soforGuzergahlarim();
    // Callers read "id", the new trip.
    static QCoro::Task<ApiResponse> seferBaslat(int guzergahId, QString yon);
    // `hareket` is the trip's direction; `durum` "hareket_halinde", "molada" or "tamamlandi".
    static QCoro::Task<ApiResponse> canliKonumSet(int guzergahId, double lat, double lng, int hizKmh, QString hareket,
                                                  QString durum);
    static QCoro::Task<ApiResponse> seferBitir(int id);
    // `tip` is "kaza", "ariza", "saglik" or "diger".
    static QCoro::Task<ApiResponse> acilBildir(int guzergahId, QString tip);
    static QCoro::Task<ApiResponse> logFotoYukle(int logId, QString photoPath);
    static QCoro::Task<ApiResponse> aracDurumKaydet(AracDurumArgs args);

    // --- parent ---
    // Callers read "konum".
    static QCoro::Task<ApiResponse> canliKonumGet(int cocukId);
    // Callers read "izinler".
    static QCoro::Task<ApiResponse> izinList();
    // `yon` is "her_iki", "sabah" or "aksam".
    static QCoro::Task<ApiResponse> izinEkle(int cocukId, QString tarih, QString yon, std::optional<QString> sebep = {});
    static QCoro::Task<ApiResponse> izinSil(int id);
    static QCoro::Task<ApiResponse> binmeTalep(int cocukId, QString mesaj);
};
