/*
 * Declares the stateless entry points for plans and their activities, together with the argument
 * bundles the two save calls take. An optional member means "may be left out of the request",
 * while a plain member is always sent, so its default value reaches the backend if the caller does
 * not set it.
 */
#pragma once
// Weekly education plans and their activities.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class EgitimPlanApiService {
public:
    EgitimPlanApiService() = delete;

    struct KaydetArgs {
        std::optional<int> id;
        QString baslik;
        std::optional<QString> aciklama;
        QString haftaBaslangic;   // yyyy-MM-dd
        std::optional<QString> haftaBitis;
        std::optional<QString> tema;
        std::optional<QString> kazanimlar;
        std::optional<QString> materyaller;
        QString durum;   // "taslak", "aktif", "tamamlandi"
        std::optional<int> sinifId;
    };
    struct AktiviteArgs {
        std::optional<int> id;
        // Sent even when left at 0, so the caller has to set it for a new activity and for a
        // changed one.
        int planId = 0;
        QString gun;   // "pzt", "sal", "car", "per", "cum", "cmt", "paz"
        std::optional<QString> saatBaslangic;   // empty: cleared (sent as null)
        // Follows the rule of saatBaslangic: absent is left out, empty clears.
        std::optional<QString> saatBitis;
        QString etkinlikAdi;
        std::optional<QString> aciklama;
        QString gelisimAlani;
        std::optional<QString> materyal;
        std::optional<QString> notAlani;
        int sira = 0;
    };

    // Callers read "planlar".
    static QCoro::Task<ApiResponse> list(std::optional<int> sinifId = {}, std::optional<QString> since = {});
    static QCoro::Task<ApiResponse> kaydet(KaydetArgs args);
    static QCoro::Task<ApiResponse> sil(int id);
    // Callers read "aktiviteler".
    static QCoro::Task<ApiResponse> aktiviteList(int planId);
    static QCoro::Task<ApiResponse> aktiviteKaydet(AktiviteArgs args);
    static QCoro::Task<ApiResponse> aktiviteSil(int id);
    static QCoro::Task<ApiResponse> aktiviteUygulandi(int id, bool uygulandi);
};
