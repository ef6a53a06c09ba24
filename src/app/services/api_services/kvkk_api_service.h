#pragma once
// A parent's personal-data (KVKK) deletion requests for a child: created under "kres/",
// listed and withdrawn under "cocuklar/".
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class KvkkApiService {
public:
    KvkkApiService() = delete;

    // Callers read "talepler" as KvkkTalep records.
    static QCoro::Task<ApiResponse> list();
    static QCoro::Task<ApiResponse> talepOlustur(int cocukId, std::optional<QString> gerekce = {});
    static QCoro::Task<ApiResponse> iptal(int talepId);
};
