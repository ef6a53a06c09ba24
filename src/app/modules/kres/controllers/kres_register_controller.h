#pragma once
// The public sign-up of a new nursery: the form's texts, the province and district pickers,
// the e-mail and telephone confirmation codes and the application itself.
//
// A channel counts as verified only for the address the backend confirmed: a code request or a
// check that answers after the address was edited is dropped, and any later edit of the text (not a
// cursor move) takes the channel back to its first state.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/services/api_services/diyanet_api_service.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class KresRegisterController : public PageController {
public:
    // One confirmation channel (e-mail or SMS).
    struct Kanal {
        Rx<bool> sending{false};
        Rx<bool> sent{false};
        Rx<bool> verifying{false};
        Rx<bool> verified{false};
        Rx<int> secondsLeft{0};
        QPointer<QTimer> timer;
        // Counts every change of the address's text; a check answered under another count
        // belongs to an address that is no longer there.
        int addressRevision = 0;

        // One second of the countdown (the timer calls it).
        void tick();
        void stopTimer();
    };

    static constexpr int kKodUzunlugu = 4;
    static constexpr int kBeklemeSn = 60;

    KresRegisterController();

    // The nine inputs, in the form's order.
    TextEditingController kresAdi, yetkiliAdi, email, telefon, adres, sifre, sifreTekrar, mailKod, smsKod;

    SaveAction submitting;
    Rx<bool> passwordVisible{false};
    Kanal mail, sms;

    // The pickers' lists. A lookup that fails (the service gives no province or district) is
    // an error with a retry, never an empty list to pick from.
    LoadState<QList<Sehir>> iller;
    LoadState<QList<Ilce>> ilceler;
    Rx<std::optional<Sehir>> seciliIl;
    Rx<std::optional<Ilce>> seciliIlce;

    // The form key: validates every field at once and shows their messages. The view sets it;
    // without a view the controller applies the same rules to its texts.
    std::function<bool()> formKey;

    bool tumDogrulamalarTamam() const { return mail.verified() && sms.verified(); }

    void ilSecildi(std::optional<Sehir> il);
    // The pickers' retries: the provinces, and the districts of the chosen province.
    void illeriYenile() { spawn(_illeriYukle()); }
    void ilceleriYenile();
    void ilceSecildi(std::optional<Ilce> ilce);
    void togglePasswordVisible() { passwordVisible = !passwordVisible.peek(); }

    QCoro::Task<> mailKoduGonder();
    QCoro::Task<> smsKoduGonder();
    QCoro::Task<> mailKoduDogrula();
    QCoro::Task<> smsKoduDogrula();
    // Validates and sends the application; true when the backend took it.
    QCoro::Task<bool> tamamla();
    // The reminder of the grey submit button.
    void _hatirlat();

    // Field rules, shared by the view's fields and the controller's own check.
    static std::optional<QString> zorunlu(const QString &value);
    static std::optional<QString> emailKurali(const QString &value);
    static std::optional<QString> sifreKurali(const QString &value);
    static std::optional<QString> sifreTekrarKurali(const QString &value, const QString &sifre);
    // The rules of every field against the current texts and choices.
    bool kurallarGecer() const;

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<> _illeriYukle();
    QCoro::Task<> _ilceleriYukle(int sehirId);
    QCoro::Task<> _kodGonder(Kanal &kanal, QString adres, bool telefonKanali);
    QCoro::Task<> _kodDogrula(Kanal &kanal, bool telefonKanali);
    // The resend countdown of a channel: 60 s, one tick a second, its one timer.
    void _baslatTimer(Kanal &kanal);
    void _adresDegisti(Kanal &kanal, TextEditingController &kod);
    QString kodMetni(bool telefonKanali) const;
    QString adresMetni(bool telefonKanali) const;
    void _emailDegisti() { _adresDegisti(mail, mailKod); }
    void _telefonDegisti() { _adresDegisti(sms, smsKod); }

    QMetaObject::Connection _emailListener, _telefonListener;
};
