#pragma once
// The pages of the driver shell, in their fixed order: the home's page stack follows it. A
// value's name is its navigator's label and the suffix of its usage-tracking route
// ("sofor:profil").
#include <QList>
#include <QString>

enum class SoforPage { bugun, gecmis, mesajlar, profil, bildirimler };

namespace SoforPages {
const QList<SoforPage> &all();
// The pages of the shell's destinations, in menu order (the notification centre has none).
const QList<SoforPage> &menu();
QString name(SoforPage page);
// The header title: "Bugünkü Sefer", "Geçmiş Seferler", "Mesajlar", "Profil & Araç", "Bildirimler".
QString title(SoforPage page);
// The destination's label: "Bugün", "Geçmiş", "Mesajlar", "Profil".
QString label(SoforPage page);
char32_t icon(SoforPage page);
} // namespace SoforPages
