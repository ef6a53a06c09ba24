#pragma once
// Each child's day-end report, and the whole nursery's day-end completion.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <optional>

// The whole nursery's day-end completion for the day the server chooses.
class GunSonuKresOzet {
public:
    GunSonuKresOzet() = default;
    static GunSonuKresOzet fromJson(const boost::json::object &json);

    qint64 toplamCocuk() const { return _toplamCocuk; }
    qint64 girilen() const { return _girilen; }
    double oran() const { return _oran; }

private:
    qint64 _toplamCocuk = 0;
    qint64 _girilen = 0;
    double _oran = 0.0;
};

class GunSonuApiService {
public:
    GunSonuApiService() = delete;

    // The report's chosen values, each sent only when given (wire codes of the day-end record).
    struct KaydetArgs {
        int cocukId = 0;
        QString tarih;   // yyyy-MM-dd
        std::optional<QString> kahvalti;
        std::optional<QString> ogle;
        std::optional<QString> ikindi;
        std::optional<QString> mamaNot;
        std::optional<QString> uyku;
        std::optional<QString> uykuBaslangic;   // HH:mm
        std::optional<QString> uykuBitis;       // HH:mm
        std::optional<QString> bez;
        std::optional<QString> tuvalet;
        std::optional<QString> mood;
        std::optional<QString> genelNot;
        // Wire keys sent as null: values the stored report had and the form cleared.
        QStringList bosalt;
    };

    // Callers read "eksik": children of the class without a report that day.
    static QCoro::Task<ApiResponse> eksik(int sinifId, QString tarih);
    // Callers read "gun_sonu": the child's report when it is an object.
    static QCoro::Task<ApiResponse> get(int cocukId, QString tarih, std::optional<QString> since = {});
    // Absent when the call failed; a count of the wrong kind throws ModelHatasi.
    static QCoro::Task<std::optional<GunSonuKresOzet>> kresOzet();
    static QCoro::Task<ApiResponse> kaydet(KaydetArgs args);
    // Callers read "kayit_sayisi".
    static QCoro::Task<ApiResponse> topluKaydet(boost::json::array kayitlar, int sinifId, QString tarih);
    // `reaksiyon`: "mutlu", "sevgi", "tesekkur", "alkis" or "uzgun".
    static QCoro::Task<ApiResponse> veliGeriBildirim(int cocukId, std::optional<QString> reaksiyon, QString tarih);
};
