#pragma once
// The sign-up of a new nursery (verification codes, the application) and the platform
// administrators' handling of applications.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

class KresBasvuruApiService {
public:
    KresBasvuruApiService() = delete;

    struct Basvuru {
        QString kresAdi;
        QString yetkiliAdi;
        QString email;
        QString telefon;
        QString sehir;
        QString ilce;
        QString adres;
        QString password;   // of the management account to be created
    };

    static QCoro::Task<ApiResponse> kodGonderEmail(QString email);
    static QCoro::Task<ApiResponse> dogrulaEmail(QString email, QString kod);
    static QCoro::Task<ApiResponse> kodGonderPhone(QString phone);
    static QCoro::Task<ApiResponse> dogrulaPhone(QString kod, QString phone);
    static QCoro::Task<ApiResponse> create(Basvuru basvuru);
    // Callers read "items" of the data object as KresBasvuru records.
    static QCoro::Task<ApiResponse> list();
    static QCoro::Task<ApiResponse> onayla(int id);
    // `redNedeni` is sent only when not empty.
    static QCoro::Task<ApiResponse> reddet(int id, QString redNedeni = {});
    static QCoro::Task<ApiResponse> geriAl(int id);
};
