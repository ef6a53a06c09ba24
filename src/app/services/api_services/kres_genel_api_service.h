#pragma once
// The institution's general registers (inventory, documents, facilities, maintenance,
// cleaning, security, visitors): rows {id, veri} with free fields.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>

class KresGenelApiService {
public:
    KresGenelApiService() = delete;

    // `tip`: "envanter", "belgeler", "tesisler", "bakim", "temizlik", "guvenlik", "ziyaretci".
    // Callers read "kayitlar".
    static QCoro::Task<ApiResponse> list(QString tip);
    static QCoro::Task<ApiResponse> create(QString tip, boost::json::object veri);
    static QCoro::Task<ApiResponse> update(int id, boost::json::object veri);
    static QCoro::Task<ApiResponse> sil(int id);
};
