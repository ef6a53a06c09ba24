/*
 * Two pages for the parent's account, each with a shared controller that does the saving and plain
 * pointers to input widgets that the Qt parent tree owns. In both, kaydet may be called directly:
 * it checks the fields and ignores the call while a save is running.
 */
#pragma once
// The parent's account pages: name, telephone, e-mail and photo (`AppRoutes::veliProfilDuzenle`), and
// the password (`AppRoutes::veliSifreDegistir`). Both keep the signed-in user up to date.
#include "app/core/ui/kit/app_detail_page.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class EmailFormField;
class PhoneFormField;
class QLineEdit;
class TextEditingController;
class VeliField;
class AppPrimaryButton;
class AppIconButton;
class VeliProfilController;

class VeliProfilDuzenleView : public AppDetailPage {
    Q_OBJECT
public:
    explicit VeliProfilDuzenleView(QWidget *parent = nullptr);
    void kaydet();
    void fotoSec();
    bool isBusy() const;

private:
    std::shared_ptr<VeliProfilController> m_c;
    VeliField *m_ad;
    VeliField *m_soyad;
    TextEditingController *m_phoneText;
    TextEditingController *m_emailText;
    PhoneFormField *m_phone;
    EmailFormField *m_email;
    AppPrimaryButton *m_kaydet;
    AppIconButton *m_kamera;
    // The last saved or verified values, names trimmed and contacts normalised; kaydet sends only
    // what differs from them.
    QString m_origAd, m_origSoyad, m_origPhone, m_origEmail;
};

class VeliSifreDegistirView : public AppDetailPage {
    Q_OBJECT
public:
    explicit VeliSifreDegistirView(QWidget *parent = nullptr);
    void kaydet();

private:
    std::shared_ptr<VeliProfilController> m_c;
    VeliField *m_mevcut;
    VeliField *m_yeni;
    VeliField *m_tekrar;
    AppPrimaryButton *m_kaydet;
};
