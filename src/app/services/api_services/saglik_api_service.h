#pragma once
// Health entries of a child (fever, height and weight, medicine given) and the parents'
// health instructions to the institution.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class SaglikApiService {
public:
    SaglikApiService() = delete;

    struct AtesArgs {
        std::optional<int> id;   // absent adds an entry
        int cocukId = 0;
        QString tarih;           // yyyy-MM-dd
        QString saat;            // HH:mm
        double derece = 0.0;
        std::optional<QString> notMetni;
    };
    struct BoyKiloArgs {
        std::optional<int> id;
        int cocukId = 0;
        QString tarih;
        std::optional<double> boyCm;
        std::optional<double> kiloKg;
        std::optional<double> basCevresi;
        std::optional<QString> notMetni;
    };
    struct IlacArgs {
        std::optional<int> id;
        int cocukId = 0;
        QString ilacAdi;
        QString tarih;
        QString saat;
        std::optional<QString> doz;
        std::optional<QString> aciklama;
    };
    // A parent's instruction: `tip` is "ilac", "alerji", "beslenme" or "genel".
    struct TalimatArgs {
        std::optional<int> id;
        int cocukId = 0;
        QString tip;
        QString baslik;
        std::optional<QString> doz;
        std::optional<QString> saat;
        std::optional<QString> baslangic;
        std::optional<QString> bitis;
        std::optional<QString> aciklama;
    };

    // `tip` is "ates", "boy_kilo" or "ilac". Callers read "kayitlar".
    static QCoro::Task<ApiResponse> list(int cocukId, QString tip, std::optional<QString> since = {});
    static QCoro::Task<ApiResponse> atesKaydet(AtesArgs args);
    static QCoro::Task<ApiResponse> boyKiloKaydet(BoyKiloArgs args);
    static QCoro::Task<ApiResponse> ilacKaydet(IlacArgs args);
    static QCoro::Task<ApiResponse> sil(int id, QString tip);
    static QCoro::Task<ApiResponse> ilacVerildi(int id);
    // Callers read "talimatlar".
    static QCoro::Task<ApiResponse> talimatList(int cocukId, std::optional<QString> since = {});
    static QCoro::Task<ApiResponse> talimatKaydet(TalimatArgs args);
    // `durum` is "onaylandi" or "reddedildi".
    static QCoro::Task<ApiResponse> talimatDurum(int id, QString durum, std::optional<QString> kurumNotu = {});
    static QCoro::Task<ApiResponse> talimatSil(int id);
};
