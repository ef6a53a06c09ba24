#pragma once
// The nursery's personal-data (KVKK) deletion requests and its own audit log, a page of rows at a time.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class KresYonetimLogApiService {
public:
    KresYonetimLogApiService() = delete;

    static QCoro::Task<ApiResponse> kvkkList(std::optional<QString> durum = {});
    // `islem` is "tamamla" or "iptal".
    static QCoro::Task<ApiResponse> kvkkIsle(int talepId, QString islem);
    // The days as yyyy-MM-dd; `limit` rows from `offset` on. Callers read "kayitlar" and "toplam".
    static QCoro::Task<ApiResponse> auditList(std::optional<QString> aksiyon = {},
                                              std::optional<QString> tarihBaslangic = {},
                                              std::optional<QString> tarihBitis = {}, int limit = 100,
                                              int offset = 0);
};
