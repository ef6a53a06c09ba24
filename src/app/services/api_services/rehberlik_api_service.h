#pragma once
// Guidance notes shared with a child's parents.
#include "app/services/api_services/api_response.h"

#include <QCoroTask>

class RehberlikApiService {
public:
    RehberlikApiService() = delete;

    // Callers read "kayitlar".
    static QCoro::Task<ApiResponse> veliList(int cocukId);
};
