/*
 * Sends an account's login details over a chosen channel and tracks each channel on its own.
 * etkin() answers whether a send may be offered, while gonder() checks the conditions again
 * itself, so it does not depend on the caller having asked. The contact details are fixed at
 * construction.
 */
#include "app/modules/kres/controllers/kres_hesap_bilgi_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/services/api_services/kres_yonetim_api_service.h"

KresHesapBilgiController::KresHesapBilgiController(int userId, QString rolEtiketi, QString email, QString telefon,
                                                   QString sifre)
    : _userId(userId), _rolEtiketi(std::move(rolEtiketi)), _email(email.trimmed()), _telefon(telefon.trimmed()),
      _sifre(std::move(sifre))
{
}

bool KresHesapBilgiController::kullanilabilir(Kanal kanal) const
{
    // A telephone of blanks only was trimmed to nothing by the constructor, so sms is unavailable
    // while e-mail may still work.
    return !(kanal == Kanal::sms ? _telefon : _email).isEmpty();
}

bool KresHesapBilgiController::etkin(Kanal kanal) const
{
    // The members are picked directly because gonderme() and gonderildi() are not const.
    const bool sending = kanal == Kanal::sms ? smsGonderme.busy() : epostaGonderme.busy();
    const bool sent = kanal == Kanal::sms ? smsGonderildi() : epostaGonderildi();
    return kullanilabilir(kanal) && !sending && !sent;
}

QString KresHesapBilgiController::kanalAdi(Kanal kanal)
{
    return kanal == Kanal::sms ? QStringLiteral("sms") : QStringLiteral("email");
}

QCoro::Task<> KresHesapBilgiController::gonder(Kanal kanal)
{
    auto self = keepAlive();
    if (isClosed() || !kullanilabilir(kanal) || gonderildi(kanal).peek()) co_return;
    auto running = gonderme(kanal).begin();
    if (!running) co_return;
    const ApiResponse r = co_await KresYonetimApiService::kullaniciBilgilendir(_userId, kanalAdi(kanal), _sifre);
    if (isClosed()) co_return;
    running.finish();
    // A failure leaves this false, so the same channel can be tried again.
    gonderildi(kanal) = r.success;
    if (r.success)
        AppToast::success(kanal == Kanal::sms ? QStringLiteral("SMS gönderildi") : QStringLiteral("E-posta gönderildi"));
    else
        AppToast::error(r.messageOr(QStringLiteral("Gönderilemedi")));
}

void KresHesapBilgiController::onClose()
{
    // The password is not kept past the dialog.
    _sifre.clear();
}
