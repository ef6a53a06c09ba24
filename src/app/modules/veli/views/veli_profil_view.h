#pragma once
// The parent's account pages: name, telephone, e-mail and photo ("/veli/profil-duzenle"), and
// the password ("/veli/sifre-degistir"). Both keep the signed-in user up to date.
#include <QPointer>
#include <QWidget>

class EmailFormField;
class PhoneFormField;
class QLineEdit;
class TextEditingController;
class VeliField;
class VeliPrimaryButton;
class AppIconButton;

class VeliProfilDuzenleView : public QWidget {
    Q_OBJECT
public:
    explicit VeliProfilDuzenleView(QWidget *parent = nullptr);
    void kaydet();
    void fotoSec();
    bool isBusy() const { return m_busy; }

private:
    void setBusy(bool busy);
    static void applyCurrentUser(std::optional<QString> ad, std::optional<QString> soyad, std::optional<QString> phone,
                                 std::optional<QString> email, std::optional<QString> foto = std::nullopt);

    VeliField *m_ad;
    VeliField *m_soyad;
    TextEditingController *m_phoneText;
    TextEditingController *m_emailText;
    PhoneFormField *m_phone;
    EmailFormField *m_email;
    VeliPrimaryButton *m_kaydet;
    AppIconButton *m_kamera;
    QString m_origAd, m_origSoyad, m_origPhone, m_origEmail;
    bool m_busy = false;
};

class VeliSifreDegistirView : public QWidget {
    Q_OBJECT
public:
    explicit VeliSifreDegistirView(QWidget *parent = nullptr);
    void kaydet();

private:
    VeliField *m_mevcut;
    VeliField *m_yeni;
    VeliField *m_tekrar;
    VeliPrimaryButton *m_kaydet;
};
