/*
 * Sends changes to the signed-in account through ApiBase, the fields by POST and the photo as an
 * upload. Changing a phone or email takes two calls in order: iletisimKodGonder with the new
 * value, then iletisimDogrula with the code.
 */
#include "app/services/api_services/profil_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> ProfilApiService::guncelle(QString ad, QString soyad)
{
    return ApiBase::post(QStringLiteral("profil/guncelle"), Keys().put("ad", ad).put("soyad", soyad));
}

QCoro::Task<ApiResponse> ProfilApiService::sifreDegistir(QString mevcut, QString yeni)
{
    return ApiBase::post(QStringLiteral("profil/sifre_degistir"), Keys().put("mevcut", mevcut).put("yeni", yeni));
}

QCoro::Task<ApiResponse> ProfilApiService::iletisimKodGonder(QString kanal, QString yeniDeger)
{
    return ApiBase::post(QStringLiteral("profil/iletisim_kod_gonder"),
                         Keys().put("kanal", kanal).put("yeni_deger", yeniDeger));
}

QCoro::Task<ApiResponse> ProfilApiService::iletisimDogrula(QString kanal, QString kod)
{
    // The new value is not repeated here, so `kanal` has to be the one given to the earlier
    // iletisimKodGonder.
    return ApiBase::post(QStringLiteral("profil/iletisim_dogrula"), Keys().put("kanal", kanal).put("kod", kod));
}

QCoro::Task<ApiResponse> ProfilApiService::fotoYukle(QString filePath)
{
    return ApiBase::upload(QStringLiteral("profil/foto"), QStringLiteral("foto"), filePath);
}
