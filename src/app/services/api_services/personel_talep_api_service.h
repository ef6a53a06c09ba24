#pragma once
// A teacher's requests to the management, and the management's answers.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class PersonelTalepApiService {
public:
    PersonelTalepApiService() = delete;

    // Callers read "talepler" (the nursery's page falls back to "list"). The answer depends on
    // the signed-in user: a teacher's own requests, or the nursery's.
    static QCoro::Task<ApiResponse> list();
    // `tip` is "izin", "avans", "genel", "sikayet" or "oneri".
    static QCoro::Task<ApiResponse> olustur(QString tip, QString baslik, std::optional<QString> mesaj = {},
                                            std::optional<QString> baslangic = {},
                                            std::optional<QString> bitis = {});
    static QCoro::Task<ApiResponse> durum(int id, QString durum, std::optional<QString> yanit = {});
    static QCoro::Task<ApiResponse> iptal(int id);
};
