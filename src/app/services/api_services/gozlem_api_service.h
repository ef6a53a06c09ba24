#pragma once
// The teacher's observation notes about a child.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class GozlemApiService {
public:
    GozlemApiService() = delete;

    // Callers read "kayitlar".
    static QCoro::Task<ApiResponse> list(int cocukId);
    // `kategori` ("dil", "sosyal", "motor", "bilissel", "ozbakim", "genel") is always sent,
    // as null when absent.
    static QCoro::Task<ApiResponse> kaydet(std::optional<int> id, int cocukId, QString not_, QString tarih,
                                           std::optional<QString> kategori);
    static QCoro::Task<ApiResponse> sil(int id);
};
