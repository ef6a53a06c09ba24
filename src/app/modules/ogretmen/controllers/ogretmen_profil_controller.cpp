/*
 * Sends the teacher's names, picture and password to the backend and hands the raw answer back to
 * the page, which reports it. After a successful name or picture write, the values also go into
 * the user held by the auth controller; a password change leaves that user alone.
 */
#include "app/modules/ogretmen/controllers/ogretmen_profil_controller.h"

#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/services/api_services/profil_api_service.h"
#include "platform/reactive/di.h"

#include <boost/json.hpp>

void OgretmenProfilController::kullaniciyaIsle(const UserModel::Changes &changes)
{
    auto auth = Di::findShared<OgretmenAuthController>();
    if (!auth || !auth->user.peek())
        return;
    // The shared user is const, so a changed copy replaces the pointer; whoever still holds the
    // old one keeps consistent values.
    auth->user = std::make_shared<const UserModel>(auth->user.peek()->copyWith(changes));
}

QString OgretmenProfilController::fotoAdresi(const boost::json::object &data)
{
    // A missing key and a value that is not a string both read as empty, which lets the next place
    // be tried.
    const auto metin = [](const boost::json::object &o, std::string_view k) -> QString {
        const auto *v = o.if_contains(k);
        return v && v->is_string() ? QString::fromUtf8(v->get_string().data(), qsizetype(v->get_string().size())) : QString();
    };
    QString adres = metin(data, "foto_url");
    if (adres.isEmpty())
        adres = metin(data, "url");
    if (adres.isEmpty())
        if (const auto *u = data.if_contains("user"); u && u->is_object())
            adres = metin(u->get_object(), "foto_url");
    return adres;
}

QCoro::Task<ApiResponse> OgretmenProfilController::adlariKaydet(QString ad, QString soyad)
{
    auto self = keepAlive();
    const ApiResponse r = co_await ProfilApiService::guncelle(ad, soyad);
    // There is no isClosed() check because the update touches the auth controller, not this page:
    // the names are applied even if the page closed meanwhile.
    if (r.success)
        kullaniciyaIsle({.ad = ad, .soyad = soyad});
    co_return r;
}

QCoro::Task<ApiResponse> OgretmenProfilController::fotoYukle(QString yol)
{
    auto self = keepAlive();
    const ApiResponse r = co_await ProfilApiService::fotoYukle(yol);
    if (r.success) {
        // A successful upload whose answer has no address leaves the present picture in place
        // instead of blanking it.
        if (const QString adres = fotoAdresi(r.dataMap()); !adres.isEmpty())
            kullaniciyaIsle({.fotoUrl = adres});
    }
    co_return r;
}

QCoro::Task<ApiResponse> OgretmenProfilController::sifreDegistir(QString mevcut, QString yeni)
{
    auto self = keepAlive();
    co_return co_await ProfilApiService::sifreDegistir(mevcut, yeni);
}
