#pragma once
// Guidance notes shared with a child's parents.
#include "app/records/api_response.h"

#include <QCoroTask>

class RehberlikApiService {
public:
    RehberlikApiService() = delete;

    // Callers read "kayitlar".
    static QCoro::Task<ApiResponse> veliList(int cocukId);
};
