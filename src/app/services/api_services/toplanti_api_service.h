#pragma once
// Meetings and their participants.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class ToplantiApiService {
public:
    ToplantiApiService() = delete;

    struct KaydetArgs {
        std::optional<int> id;
        QString baslik;
        std::optional<QString> aciklama;
        QString tarih;   // yyyy-MM-dd
        std::optional<QString> baslangic;   // empty: cleared (sent as null)
        std::optional<QString> bitis;
        std::optional<QString> lokasyon;
        std::optional<QString> onlineLink;
        QString tip;     // "veli", "genel", "ozel", "online"
        QString durum = QStringLiteral("planlandi");   // "planlandi", "tamamlandi", "iptal"
        std::optional<int> sinifId;
        std::optional<QString> gundem;
        std::optional<QString> kararlar;
    };

    // Callers read "toplantilar".
    static QCoro::Task<ApiResponse> list(std::optional<QString> since = {});
    static QCoro::Task<ApiResponse> kaydet(KaydetArgs args);
    static QCoro::Task<ApiResponse> sil(int id);
    // Callers read "katilimcilar".
    static QCoro::Task<ApiResponse> katilimcilar(int toplantiId);
    // Callers read "eklenen".
    static QCoro::Task<ApiResponse> katilimciEkle(int toplantiId, QList<int> userIds);
    static QCoro::Task<ApiResponse> katilimciCikar(int toplantiId, int userId);
    // Without `userId` the signed-in user answers for themself.
    static QCoro::Task<ApiResponse> rsvp(int toplantiId, QString rsvp, std::optional<int> userId = {});
};
