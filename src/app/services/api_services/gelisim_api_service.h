#pragma once
// Development reports of children, and the nursery's report completion for the term.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// The nursery's development-report completion for the current term.
class GelisimTamamlanmaOzet {
public:
    GelisimTamamlanmaOzet() = default;
    static GelisimTamamlanmaOzet fromJson(const boost::json::object &json);

    qint64 toplamCocuk() const { return _toplamCocuk; }
    qint64 raporlu() const { return _raporlu; }
    double oran() const { return _oran; }

private:
    qint64 _toplamCocuk = 0;
    qint64 _raporlu = 0;
    double _oran = 0.0;
};

class GelisimApiService {
public:
    GelisimApiService() = delete;

    struct KaydetArgs {
        std::optional<int> id;
        int cocukId = 0;
        QString tarih;   // yyyy-MM-dd
        QString baslik;
        std::optional<QString> donem;
        std::optional<int> dil;        // scores 1 to 5, left out when not given
        std::optional<int> sosyal;
        std::optional<int> motor;
        std::optional<int> bilissel;
        std::optional<int> ozbakim;
        std::optional<QString> genelYorum;
        std::optional<QString> oneriler;
        std::optional<QString> pdfUrl;
        // A changed report: the period, scores, comment and suggestions not given are sent as
        // null, so the backend clears them instead of keeping the old values.
        bool bosOlanlariTemizle = false;
    };

    // Callers read "raporlar"; without a child, every child's reports.
    static QCoro::Task<ApiResponse> list(std::optional<int> cocukId = {}, std::optional<QString> since = {});
    // Absent when the call failed; a count of the wrong kind throws ModelHatasi.
    static QCoro::Task<std::optional<GelisimTamamlanmaOzet>> tamamlanmaOzeti();
    static QCoro::Task<ApiResponse> kaydet(KaydetArgs args);
    static QCoro::Task<ApiResponse> sil(int id);
    // Callers read "veli_onay_tarihi".
    static QCoro::Task<ApiResponse> onayla(int id);
};
