#pragma once
// The signed-in teacher's classes.
#include "app/records/api_response.h"

#include <QCoroTask>

class OgretmenApiService {
public:
    OgretmenApiService() = delete;

    // Callers read "siniflar": rows whose id is not a number are dropped, the others become
    // {id, ad}.
    static QCoro::Task<ApiResponse> siniflar();
};
