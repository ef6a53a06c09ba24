#pragma once
// Photos and videos of a child's day.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class GaleriApiService {
public:
    GaleriApiService() = delete;

    // `tip` is "resim" or "video"; absent means both. Callers read "medya".
    static QCoro::Task<ApiResponse> gunMedyalari(int cocukId, QString tarih, std::optional<QString> tip = {},
                                                 std::optional<QString> since = {});
    // Deleting goes to the feed's path.
    static QCoro::Task<ApiResponse> medyaSil(int id);
};
