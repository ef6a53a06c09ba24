#pragma once
// Sending an account's login details by SMS or e-mail: the backend composes and sends the
// message; the client names the account, the channel and the password. Each channel goes
// from ready to sending, then to sent (final) or back to ready on failure.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QString>

class KresHesapBilgiController : public PageController {
public:
    enum class Kanal { sms, email };

    // E-mail and telephone are trimmed; an empty one makes its channel unavailable.
    KresHesapBilgiController(int userId, QString rolEtiketi, QString email, QString telefon, QString sifre);

    int userId() const { return _userId; }
    const QString &rolEtiketi() const { return _rolEtiketi; }
    const QString &email() const { return _email; }
    const QString &telefon() const { return _telefon; }

    // One send per channel at a time.
    SaveAction smsGonderme;
    SaveAction epostaGonderme;
    Rx<bool> smsGonderildi{false};
    Rx<bool> epostaGonderildi{false};

    bool kullanilabilir(Kanal kanal) const;
    // Available, not sending and not yet sent.
    bool etkin(Kanal kanal) const;
    static QString kanalAdi(Kanal kanal);

    // Sends on one channel; a second call while it runs, or after it succeeded, does nothing.
    // After the dialog closed (close()), the answer is dropped without a message.
    QCoro::Task<> gonder(Kanal kanal);

protected:
    void onClose() override;

private:
    SaveAction &gonderme(Kanal kanal) { return kanal == Kanal::sms ? smsGonderme : epostaGonderme; }
    Rx<bool> &gonderildi(Kanal kanal) { return kanal == Kanal::sms ? smsGonderildi : epostaGonderildi; }

    int _userId;
    QString _rolEtiketi;
    QString _email;
    QString _telefon;
    QString _sifre;   // sent to the backend only; never shown or logged
};
