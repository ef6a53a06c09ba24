#pragma once
// The signed-in user's own account, any role.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

class ProfilApiService {
public:
    ProfilApiService() = delete;

    static QCoro::Task<ApiResponse> guncelle(QString ad, QString soyad);
    static QCoro::Task<ApiResponse> sifreDegistir(QString mevcut, QString yeni);
    // `kanal` is "phone" or "email".
    static QCoro::Task<ApiResponse> iletisimKodGonder(QString kanal, QString yeniDeger);
    static QCoro::Task<ApiResponse> iletisimDogrula(QString kanal, QString kod);
    // Callers take the new address from data "foto_url", else "url", else user.foto_url.
    static QCoro::Task<ApiResponse> fotoYukle(QString filePath);
};
