#pragma once
// Meal menus: one day, one month, and the weekly template. No class dimension.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>
#include <boost/json/array.hpp>

#include <optional>

class YemekApiService {
public:
    YemekApiService() = delete;

    // Callers read "menu".
    static QCoro::Task<ApiResponse> get(QString tarih, std::optional<QString> since = {});
    // `ay` is yyyy-MM. Callers read "menuler".
    static QCoro::Task<ApiResponse> liste(QString ay, std::optional<QString> since = {});
    // All five keys always travel; an absent meal as JSON null.
    static QCoro::Task<ApiResponse> kaydet(QString tarih, std::optional<QString> kahvalti, std::optional<QString> ogle,
                                           std::optional<QString> ikindi, std::optional<QString> notlar);
    // `gunler`: [{tarih, kahvalti, ogle, ikindi, notlar}].
    static QCoro::Task<ApiResponse> topluKaydet(QString ay, boost::json::array gunler);
    // Callers read "aktif" and "sablon".
    static QCoro::Task<ApiResponse> sablonGet();
    // Rows {hafta_gunu, kahvalti, ogle, ikindi, notlar}.
    static QCoro::Task<ApiResponse> sablonKaydet(bool aktif, boost::json::array sablon);
};
