#pragma once
// Meeting requests between parents and staff.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class GorusmelerApiService {
public:
    GorusmelerApiService() = delete;

    struct ListArgs {
        std::optional<QString> durum;
        std::optional<QString> ay;   // yyyy-MM
        std::optional<int> cocukId;
        std::optional<QString> since;
    };
    // A parent's request to a staff member.
    struct TalepArgs {
        int hedefId = 0;
        QString tarih;   // yyyy-MM-dd
        std::optional<QString> saat;
        std::optional<QString> konu;
        std::optional<QString> mesaj;
        std::optional<int> cocukId;
    };
    // A teacher's invitation to a child's parents.
    struct OgretmenTalepArgs {
        int cocukId = 0;
        QString tarih;   // yyyy-MM-dd
        std::optional<QString> saat;
        std::optional<QString> konu;
        std::optional<QString> mesaj;
    };

    // Callers read "gorusmeler".
    static QCoro::Task<ApiResponse> list(ListArgs args = {});
    // Callers read "personel": the staff a parent may ask for a meeting.
    static QCoro::Task<ApiResponse> personel(std::optional<QString> since = {});
    static QCoro::Task<ApiResponse> talepOlustur(TalepArgs args);
    static QCoro::Task<ApiResponse> ogretmenTalep(OgretmenTalepArgs args);
    // `durum` is "onaylandi", "reddedildi" or "tamamlandi".
    static QCoro::Task<ApiResponse> yanitla(int id, QString durum, std::optional<QString> redNedeni = {});
    static QCoro::Task<ApiResponse> iptalEt(int id);
};
