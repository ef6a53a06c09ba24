#pragma once
// The driver's profile: who is signed in (with the logout), the shortcut to the messages, the
// route cards and the vehicle status log with its record form.
#include <QWidget>

#include <memory>

class SoforProfilController;

class SoforProfilView : public QWidget {
    Q_OBJECT
public:
    explicit SoforProfilView(QWidget *parent = nullptr);

    // Opens the record form ("Kayıt Ekle").
    void durumForm();
    // "87655 km · 45.5 L · 1520 ₺ · note" of a record's values (the kind label first).
    static QString durumMetni(const class ServisAracDurum &kayit);
    // "—" for none, the first five characters of a longer time, else the text.
    static QString saat(const std::optional<QString> &text);

private:
    std::shared_ptr<SoforProfilController> m_c;
};
