#pragma once
// Prospective families of the signed-in user's nursery (candidates) and the funnel figures.
#include "app/records/api_response.h"
#include "app/records/kres/aday_model.h"

#include <QCoroTask>
#include <boost/json/object.hpp>

#include <optional>

class KresAdayApiService {
public:
    KresAdayApiService() = delete;

    // Empty when the call failed or "kayitlar" is not a list; no filter sends no query.
    static QCoro::Task<QList<Aday>> list(std::optional<QString> durum = {}, std::optional<QString> q = {});
    // The same request answered as it came, so a failed load can be told from an empty list.
    static QCoro::Task<ApiResponse> listYaniti(std::optional<QString> durum = {}, std::optional<QString> q = {});
    // The candidates of a list answer's data ("kayitlar"); throws on a record that cannot be read
    // and on data that is no object.
    static QList<Aday> listeOku(const boost::json::value &data);
    // Absent when the call failed.
    static QCoro::Task<std::optional<AdayHuni>> huni();
    // The caller's map unchanged; only the success flag comes back.
    static QCoro::Task<bool> kaydet(boost::json::object fields);
    static QCoro::Task<bool> sil(int id);
};
