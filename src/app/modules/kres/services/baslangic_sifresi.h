#pragma once
// The initial password of new teacher and parent accounts: a setting of this installation
// (preference "kres_baslangic_sifresi"), six digits by default. It pre-fills the password field
// of a new account (shown masked) and is sent when that field is left empty.
#include <QString>

class BaslangicSifresi {
public:
    BaslangicSifresi() = delete;

    static inline const QString kAnahtar = QStringLiteral("kres_baslangic_sifresi");

    // The configured password, or the default when none (or an empty one) is stored.
    static QString deger();
    static void ayarla(const QString &sifre);
    static QString varsayilan();
};
