#pragma once
// Attendance and the parents' absence notices.
#include "app/services/api_services/api_response.h"

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <boost/json/array.hpp>

#include <optional>

class YoklamaApiService {
public:
    YoklamaApiService() = delete;

    struct IzinArgs {
        int cocukId = 0;
        QString baslangic;   // yyyy-MM-dd
        QString bitis;       // yyyy-MM-dd
        QString sebep;       // "izin", "hastalik", "tatil" or "diger"
        std::optional<QString> aciklama;
    };

    // Rows {cocuk_id, durum, aciklama?, gec_dakika?}. Callers read "kayit_sayisi" and
    // "reddedilen_sayisi".
    static QCoro::Task<ApiResponse> topluKaydet(boost::json::array kayitlar, int sinifId, QDate tarih);
    // Callers read "izinler".
    static QCoro::Task<ApiResponse> izinList(int cocukId);
    static QCoro::Task<ApiResponse> izinOlustur(IzinArgs args);
    static QCoro::Task<ApiResponse> izinSil(int id);
    // Callers read "izinler"; `tumu` asks for every notice, not only the waiting ones.
    static QCoro::Task<ApiResponse> izinBekleyenler(bool tumu = false);
    // Marks a notice read.
    static QCoro::Task<ApiResponse> izinDurum(int id);
};
