/*
 * Sends the parent's name, photo and password changes and carries accepted values into the
 * signed-in user. Each write awaits its request, shows the server's message on a refusal and
 * returns true only on success. Name and photo then go through kullaniciyiGuncelle, which replaces
 * the user object held by VeliAuthController; a password change leaves that object alone.
 */
#include "app/modules/veli/controllers/veli_profil_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/services/api_services/profil_api_service.h"
#include "platform/reactive/di.h"

#include <boost/json.hpp>

namespace {

// Takes the first non-empty text among "foto_url", "url" and "user.foto_url"; a value of another
// type counts as missing. {"url": "a", "user": {"foto_url": "b"}} gives "a". An empty result means
// that no address was found.
QString fotoAdresiOf(const boost::json::object &data)
{
    const auto text = [](const boost::json::object &o, const char *k) -> QString {
        const auto it = o.find(k);
        return it != o.end() && it->value().is_string() ? QString::fromUtf8(it->value().get_string().c_str()) : QString();
    };
    QString f = text(data, "foto_url");
    if (f.isEmpty()) f = text(data, "url");
    if (f.isEmpty()) {
        const auto it = data.find("user");
        if (it != data.end() && it->value().is_object()) f = text(it->value().get_object(), "foto_url");
    }
    return f;
}

} // namespace

void VeliProfilController::kullaniciyiGuncelle(std::optional<QString> ad, std::optional<QString> soyad,
                                                std::optional<QString> phone, std::optional<QString> email,
                                                std::optional<QString> foto)
{
    auto auth = Di::findShared<VeliAuthController>();
    // With no auth controller or no signed-in user there is nothing to update.
    if (!auth || !auth->user.peek()) return;
    // The user is shared as a const object, so a changed copy takes its place and holders of the
    // old pointer keep the old values.
    auth->user = std::make_shared<const UserModel>(
        auth->user.peek()->copyWith({.ad = ad, .email = email, .fotoUrl = foto, .phone = phone, .soyad = soyad}));
}

QCoro::Task<bool> VeliProfilController::adSoyadKaydet(QString ad, QString soyad)
{
    // Takes no guard here, because the form already holds kaydetme around this call.
    auto self = keepAlive();
    const ApiResponse r = co_await ProfilApiService::guncelle(ad, soyad);
    // The page may have closed during the request; then neither a message nor a user update
    // follows.
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Profil kaydedilemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    kullaniciyiGuncelle(ad, soyad, std::nullopt, std::nullopt);
    co_return true;
}

QCoro::Task<bool> VeliProfilController::fotoYukle(QString path)
{
    auto self = keepAlive();
    auto running = fotoYukleme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await ProfilApiService::fotoYukle(path);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Yüklenemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    const QString adres = fotoAdresiOf(r.dataMap());
    // An accepted upload whose answer has no address is still a success; the user keeps the
    // earlier photo address.
    if (!adres.isEmpty()) kullaniciyiGuncelle(std::nullopt, std::nullopt, std::nullopt, std::nullopt, adres);
    AppToast::success(QStringLiteral("Profil fotoğrafı güncellendi"));
    co_return true;
}

QCoro::Task<bool> VeliProfilController::sifreDegistir(QString mevcut, QString yeni)
{
    auto self = keepAlive();
    auto running = sifreKaydetme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await ProfilApiService::sifreDegistir(mevcut, yeni);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Şifre değiştirilemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    AppToast::success(QStringLiteral("Şifreniz güncellendi"), {.title = QStringLiteral("Başarılı")});
    co_return true;
}
