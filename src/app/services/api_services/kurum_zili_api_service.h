#pragma once
// The arrival bell: a parent tells the institution that a child is being brought or collected.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class KurumZiliApiService {
public:
    KurumZiliApiService() = delete;

    struct OlusturArgs {
        int cocukId = 0;
        QString yon;          // "teslim" or "alma"
        int etaDakika = 0;
        std::optional<QString> aciklama;
        QString fotoPath;     // empty: a JSON request without photo
    };

    // Callers read "kayitlar".
    static QCoro::Task<ApiResponse> list(int limit = 30);
    static QCoro::Task<ApiResponse> olustur(OlusturArgs args);
    // `durum` is "beklemede", "goruldu" or "tamamlandi".
    static QCoro::Task<ApiResponse> durumGuncelle(int id, QString durum);
};
