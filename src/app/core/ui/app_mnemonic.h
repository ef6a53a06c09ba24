#pragma once
// Outside text on a menu entry, check box or radio button: those take "&" for a mnemonic, so
// "Maaş & Bordro" would lose its "&" and underline the next letter. Painted kit buttons draw
// their text as it is and need none of this.
#include <QString>

class AppMnemonic {
public:
    AppMnemonic() = delete;
    // Every "&" shown as written.
    static QString literal(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }
};
