#include "app/modules/kres/services/baslangic_sifresi.h"

#include "platform/storage/preferences.h"

QString BaslangicSifresi::varsayilan() { return QStringLiteral("123456"); }

QString BaslangicSifresi::deger()
{
    const std::optional<QString> stored = Preferences::getString(kAnahtar);
    if (stored && !stored->trimmed().isEmpty()) return *stored;
    return varsayilan();
}

void BaslangicSifresi::ayarla(const QString &sifre) { Preferences::setString(kAnahtar, sifre); }
