#pragma once
// The teacher's own account: the profile (photo, names, telephone and e-mail, the last two
// only after a confirmation code) and the password.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <QCoroTask>
#include <QLineEdit>
#include <QString>

#include <memory>

class AppActionButton;
class OgretmenProfilController;
class AppFormTextField;
class EmailFormField;
class PhoneFormField;
class TextEditingController;

// A password field with a lock in front and a show/hide button after the text.
class OgretmenPasswordField : public QWidget {
    Q_OBJECT
public:
    using Validator = std::function<std::optional<QString>(const QString &)>;
    OgretmenPasswordField(const QString &label, Validator validator, QWidget *parent = nullptr);
    QString text() const;
    bool gizli() const { return m_gizli; }
    bool validate();
    AppFormTextField *field() const { return m_field; }

private:
    TextEditingController *m_text;
    AppFormTextField *m_field;
    bool m_gizli = true;
};

class OgretmenProfilDuzenleView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit OgretmenProfilDuzenleView(QWidget *parent = nullptr);
    ~OgretmenProfilDuzenleView() override;

    QCoro::Task<> kaydet();
    QCoro::Task<> fotoSec();

private:
    std::shared_ptr<OgretmenProfilController> m_c;
    TextEditingController *m_ad, *m_soyad, *m_email;
    PhoneFormField *m_phone;
    QString m_origAd, m_origSoyad, m_origPhone, m_origEmail;
    AppActionButton *m_kaydet = nullptr;
    QWidget *m_fotoButon = nullptr;
    QWidget *m_form = nullptr;
};

class OgretmenSifreDegistirView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit OgretmenSifreDegistirView(QWidget *parent = nullptr);
    ~OgretmenSifreDegistirView() override;
    QCoro::Task<> kaydet();

private:
    std::shared_ptr<OgretmenProfilController> m_c;
    OgretmenPasswordField *m_mevcut, *m_yeni, *m_tekrar;
    AppActionButton *m_kaydet;
};
