#pragma once
// The initial password of new teacher and parent accounts: a setting of six digits, kept in
// the preferences store under "kres_baslangic_sifresi". Until the setting is made the default
// below stands; a stored value that is not six digits is passed over for the default.
// The forms that use it show it masked and never write it to the log.
#include <QString>

class BaslangicSifresi {
public:
    BaslangicSifresi() = delete;

    static inline const QString kAnahtar = QStringLiteral("kres_baslangic_sifresi");

    static QString deger();
    // False for a value that is not six digits (nothing is stored then).
    static bool ayarla(const QString &sifre);
    static bool gecerli(const QString &sifre);

private:
    static QString varsayilan();
};
