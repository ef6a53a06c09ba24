#pragma once
// The staff showcase: who is shown, under which title, in which order.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class KadromuzApiService {
public:
    KadromuzApiService() = delete;

    // Callers read "kadro".
    static QCoro::Task<ApiResponse> list(std::optional<QString> since = {});
    static QCoro::Task<ApiResponse> update(int userId, std::optional<bool> gizle = {},
                                           std::optional<QString> unvan = {});
    // The user ids in their new order.
    static QCoro::Task<ApiResponse> reorder(QList<int> order);
};
