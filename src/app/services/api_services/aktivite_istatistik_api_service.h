#pragma once
// How parents and teachers use the application: the period summary, per-user and per-screen
// rows. The nursery is the signed-in user's, known from the token.
#include "app/records/api_response.h"
#include "app/records/kres/aktivite_istatistik_model.h"

#include <QCoroTask>
#include <boost/json/object.hpp>

#include <optional>

class AktiviteIstatistikApiService {
public:
    AktiviteIstatistikApiService() = delete;

    // `period`: "gunluk", "haftalik" or "aylik"; `rol`: "hepsi", "veli" or "ogretmen".
    // Absent when the call failed; a value of the wrong kind throws ModelHatasi.
    static QCoro::Task<std::optional<AktiviteOzet>> ozet(QString period, QString rol);
    // Always the last 30 days; `rol` "veli" or "ogretmen". Empty when the call failed.
    static QCoro::Task<QList<AktiviteKullanici>> kullanicilar(QString rol);
    // `gun`: 365 for the monthly view, 84 for the weekly, 30 otherwise. Empty when failed.
    static QCoro::Task<QList<AktiviteEkran>> ekranlar(int gun, QString rol);
    // The window of the screens list for a period.
    static int ekranGunu(const QString &period);

    // The same requests as answered, for callers that tell a failure from an empty answer,
    // and the readers of their data (a value of the wrong kind, or data that is no object,
    // throws ModelHatasi).
    static QCoro::Task<ApiResponse> ozetYaniti(QString period, QString rol);
    static QCoro::Task<ApiResponse> kullanicilarYaniti(QString rol);
    static QCoro::Task<ApiResponse> ekranlarYaniti(int gun, QString rol);
    static AktiviteOzet ozetOku(const boost::json::value &data);
    static QList<AktiviteKullanici> kullanicilarOku(const boost::json::value &data);
    static QList<AktiviteEkran> ekranlarOku(const boost::json::value &data);
};
