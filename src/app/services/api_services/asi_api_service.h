#pragma once
// A child's vaccination schedule.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class AsiApiService {
public:
    AsiApiService() = delete;

    // Callers read "asilar".
    static QCoro::Task<ApiResponse> list(int cocukId, std::optional<QString> since = {});
};
