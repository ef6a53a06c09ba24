#pragma once
// The dialog that has the backend send a new or changed account's login details to the person
// by SMS and/or e-mail, with one button per channel.
#include "app/modules/kres/controllers/kres_hesap_bilgi_controller.h"
#include "app/modules/kres/widgets/kres_components.h"

#include <QCoroTask>

#include <memory>

class QAbstractButton;

// Trims the e-mail and the telephone, opens the dialog and completes when it is closed.
QCoro::Task<> kresGirisBilgilendirDialog(QWidget *context, QString email, QString rolEtiketi, QString sifre,
                                         QString telefon, int userId);

class KresHesapBilgiDialog : public KresDialogSurface {
    Q_OBJECT
public:
    // Its controller is registered while the dialog lives.
    KresHesapBilgiDialog(int userId, QString rolEtiketi, QString email, QString telefon, QString sifre,
                         QWidget *parent = nullptr);
    ~KresHesapBilgiDialog() override;

    KresHesapBilgiController &controller() const { return *m_controller; }
    QAbstractButton *kanalButonu(KresHesapBilgiController::Kanal kanal) const;
    QAbstractButton *kapatButonu() const { return m_kapat; }

private:
    std::shared_ptr<KresHesapBilgiController> m_controller;
    QAbstractButton *m_sms;
    QAbstractButton *m_eposta;
    QAbstractButton *m_kapat;
};
