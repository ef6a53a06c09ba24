/*
 * Keeps a six-digit value in the preferences, with one pattern check applied to both reading and
 * writing.
 */
#include "app/modules/kres/services/baslangic_sifresi.h"

#include "platform/storage/preferences.h"

#include <QRegularExpression>

QString BaslangicSifresi::varsayilan()
{
    return QStringLiteral("123456");
}

bool BaslangicSifresi::gecerli(const QString &sifre)
{
    static const QRegularExpression alti(QStringLiteral("^[0-9]{6}$"));
    return alti.match(sifre).hasMatch();
}

QString BaslangicSifresi::deger()
{
    // A missing entry, or a stored one that fails the check, falls through to the default.
    if (const auto kayitli = Preferences::getString(kAnahtar); kayitli && gecerli(*kayitli)) return *kayitli;
    return varsayilan();
}

bool BaslangicSifresi::ayarla(const QString &sifre)
{
    // A rejected value leaves the stored one untouched.
    if (!gecerli(sifre)) return false;
    return Preferences::setString(kAnahtar, sifre);
}
